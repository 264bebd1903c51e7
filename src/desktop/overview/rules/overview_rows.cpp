/*
 * Lays out events as tall rows whose cells hold several lines. overviewRows gets the rows of an
 * event from rowsFor, which goes by kind to builders such as pairRow or refractionRow; these pass
 * their lists of lines to calRow, which the compact rows use too. Lines of neighbouring cells
 * belong together, so several builders keep an empty line as a filler. The letter in kennung and
 * the position lead from a row back to its event.
 */
#include "desktop/overview/rules/overview_rows.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "core/text.h"
#include "data/tables/contactlenses/prtanpass.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/orders/spectacle_fields.h"
#include "optics/refraction/rules/entry_fields.h"

namespace desktop {
namespace {

using enum EventKind;

QString amount(Decimal value) { return formatMoney(value); }
// Three digits, as is usual for an axis: 5 becomes "005" and 90 becomes "090".
QString axisForm(Decimal axis) { return zeroPadded(axis.rounded(0).toInt(), 3).right(3); }
QString spaced(const QStringList& parts) { return parts.join(' '); }
QString dateLine(const HistoryEvent& event) { return formatDate(event.datum) + '-' + event.zeit; }

// The fixed widths keep the numbers of the right and left eye under one another.
QString power(const EventSide& eye, int width = 6) {
  return spaced({formatFixed(eye.sphere, width, 2), formatFixed(eye.cylinder, width, 2), axisForm(eye.axis)});
}

/// The text of the left side is left out where it says nothing new.
QString both(const QString& right, const QString& left, const QString& separator = " ") {
  // An empty left text is left out too, and so is one that is just the beginning of the right:
  // "Soft 55" and "Soft" give "Soft 55".
  return right.startsWith(left) ? right : right + separator + left;
}

QString paymentLine(const HistoryEvent& event) {
  const QString separator = event.kind == HearingAids ? "-" : " ";
  const QString sum = event.zahlart + separator + amount(event.amount);
  // The date of payment is tested first, so a paid order with a rest of 0 does not turn into
  // "NULLBETRAG".
  if (event.datumrech.isValid()) return "Bez.: " + formatDate(event.datumrech) + separator + sum;
  // A repurchase counts as open even with an amount of 0; an order needs more than 0 for that.
  return event.amount > 0 || event.kind == Repurchase ? "OFFEN " + sum : "NULLBETRAG";
}

QString status(const HistoryEvent& event, const QString& lead, Pair pair = Pair::First) {
  // The lead belongs to the status and vanishes with it. Pairs count from 1, the array from 0.
  return event.status ? lead + "Status: " + (*event.status)[int(pair) - 1] : QString();
}

// The lines match across the cells: articles has the frame and the two lenses, the prices follow
// the same order with the sum below, and eyes puts the employee beside the frame.
Row<Cal> pairRow(const HistoryEvent& event, Pair pair, const QStringList& head) {
  const Record& order = event.record;
  QStringList articles{order[frameFields(pair).text].simplified()};
  std::vector prices{event.prices[frameFields(pair).price]};
  QStringList eyes{event.employ};
  for (const Side side : bothSides) {
    const EyeFields& eye = eyeFields(pair, side);
    articles << order[lensFields(pair, side).text];
    prices.push_back(event.prices[lensFields(pair, side).price]);
    eyes << spaced({power({.sphere = order[eye.sphere], .cylinder = order[eye.cylinder], .axis = order[eye.axis]}),
                    formatFixed(order[eye.pd], 4, 2), formatFixed(order[eye.addition], 4, 2)});
  }
  // Has to follow the loop, which adds the two lens prices after that of the frame: 200, 225 and
  // 225 give a fourth line of 650.
  prices.push_back(prices[0] + prices[1] + prices[2]);
  QStringList priceLines;
  // A zero price becomes a blank line instead of being skipped, so the sum stays in the fourth
  // line.
  for (const Decimal price : prices)
    priceLines << ' ' + (price.isZero() ? QString() : formatMoney(price).rightJustified(10));
  return calRow(Spectacles, {head, articles, priceLines, eyes});
}

Rows<Cal> spectacleRows(const HistoryEvent& event) {
  const QString second = event.record[Auftrag::fer_naeh2];
  // The status goes into the last row of the order. With a second pair it is the status of that
  // pair, and the first row shows reklamatio alone.
  const QString lastLine = event.reklamatio + status(event, " / ", second.isEmpty() ? Pair::First : Pair::Second);
  Rows<Cal> rows{pairRow(event, Pair::First,
                         {dateLine(event), "BRILLE : " + event.record[Auftrag::fer_naeh], paymentLine(event),
                          second.isEmpty() ? lastLine : event.reklamatio})};
  if (!second.isEmpty()) rows.push_back(pairRow(event, Pair::Second, {"BRILLE 2 -" + second, lastLine}));
  return rows;
}

QString lensGroup(const HistoryEvent& event) {
  const QString& group = event.right.group;
  return joinFilled({group, group.mid(group.indexOf(' ') + 1)}, "/");
}

QStringList lensArticles(const HistoryEvent& event) {
  return {both(event.right.supplier, event.left.supplier) + "  " + both(event.right.article, event.left.article),
          event.right.description, event.left.description};
}

QStringList lensPrices(const HistoryEvent& event, const QString& firstLine = {}) {
  // The first line, even when empty, moves the prices down beside the descriptions of the right
  // and left lens. The sum comes last.
  QStringList lines{firstLine};
  for (const Decimal price : {event.right.price, event.left.price, event.firstPrices()})
    lines << ' ' + (price > 0 ? amount(price) : QString());
  return lines;
}

QStringList soldLenses(const HistoryEvent& event) {
  QStringList lines{event.employ};
  for (const EventSide& eye : {event.right, event.left}) {
    // A repurchase shows its axis four wide without leading zeros, other sales with three digits.
    const QString axis = event.kind == Repurchase ? formatFixed(eye.axis, 4) : axisForm(eye.axis);
    lines << spaced(
        {formatFixed(eye.sphere, 6, 2), formatFixed(eye.cylinder, 6, 2), axis, eye.baseCurve, eye.diameter});
  }
  return lines;
}

QStringList triedLenses(const HistoryEvent& event) {
  // Collected apart so that the over-refraction of both eyes comes below the lenses of both eyes.
  QStringList lines, overRefraction;
  bool hasOverRefraction = false;
  for (const Side side : bothSides) {
    const EventSide& eye = side == Side::Right ? event.right : event.left;
    const auto fit = [&eye](int part, int width, QChar fill) {
      // Pads short texts and cuts long ones at the front, so the columns hold for free text: "5"
      // as an axis becomes "005".
      return eye.over[part].trimmed().rightJustified(width, fill).right(width);
    };
    lines << spaced({power(eye, 7), formatFixed(eye.addition, 4, 2), eye.acuity, '-' + sideLetter(side)});
    overRefraction << spaced({fit(0, 7, ' '), fit(1, 7, ' '), fit(2, 3, '0'), '-' + sideLetter(side) + "ÜRef"});
    // The axis does not count here: without sphere and cylinder it adds no lines. One eye with
    // values is enough to show the lines of both.
    hasOverRefraction |= !isBlank(eye.over[0] + eye.over[1]);
  }
  return hasOverRefraction ? lines + overRefraction : lines;
}

// The status has a line of its own at the end of the first cell; when there is none, calRow
// removes the empty line.
Row<Cal> hearingAidRow(const HistoryEvent& event) {
  const Record& order = event.record;
  return calRow(
      HearingAids,
      {{dateLine(event),
        "Hörgerät : " + joinFilled({event.right.group, both(event.right.group, event.left.group)}, "/"),
        paymentLine(event), event.reklamatio, status(event, "")},
       {event.employ},
       {formatNumber(event.right.price, 0), amount(event.left.price),
        amount(event.furtherPrice) + "   " + amount(event.amount)},
       {event.right.description, event.left.description, both(order[Hgauftr::oto_re], order[Hgauftr::oto_li], " / ")}});
}

Row<Cal> refractionRow(const HistoryEvent& event) {
  const Record& entry = event.record;
  QStringList powers, prisms;
  QStringList texts{
      joinFilled({entry[Prtrefday::fer_naeh], entry[Prtrefday::refmit], entry[Prtrefday::einheit]}, " / ")};
  for (const Side side : bothSides) {
    const optics::EntryEye& eye = optics::entryEye(side);
    const QString letter = sideLetter(side);
    const QString remark = entry[side == Side::Right ? Prtrefday::r_anm : Prtrefday::l_anm];
    // The empty line for a missing right remark keeps the left one in the third line.
    texts << (isBlank(remark) ? QString() : "Anmerk.: " + letter + ": " + remark);
    powers << spaced({power(side == Side::Right ? event.right : event.left), formatFixed(entry[eye.addition], 5, 2),
                      formatFixed(entry[eye.acuity], 5, 2), '-' + letter});
    prisms << spaced({formatFixed(entry[eye.horizontalPrism], 6, 2), padded(entry[eye.horizontalBase], 2),
                      formatFixed(entry[eye.verticalPrism], 5, 2), padded(entry[eye.verticalBase], 2),
                      formatFixed(entry[eye.resultingPrism], 5, 2), formatFixed(entry[eye.prismAngle], 3),
                      '-' + letter + "Pris"});
  }
  return calRow(
      Refraction,
      {{dateLine(event), "REFRAKTION : " + entry[Prtrefday::refart], event.refraktion}, texts, {}, powers + prisms});
}

// The switch has no default, so compilers that check enum switches can point out a kind without a
// layout. None gives no rows.
Rows<Cal> rowsFor(const HistoryEvent& event) {
  const QString date = dateLine(event);
  const EventSide &right = event.right, &left = event.left;
  switch (event.kind) {
    case Spectacles: return spectacleRows(event);
    case HearingAids: return {hearingAidRow(event)};
    case Refraction: return {refractionRow(event)};
    case ContactLenses:
      return {calRow(event.kind,
                     {{date, "LINSE : " + lensGroup(event), paymentLine(event), event.reklamatio + status(event, "  ")},
                      lensArticles(event),
                      lensPrices(event, "-"),
                      soldLenses(event)})};
    case Fitting:
      return {calRow(event.kind, {QStringList{date, "ANPASSUNG : " + event.record[Prtanpass::anpsitz], event.employ}})};
    case TrialLenses:
      return {calRow(event.kind, {QStringList{date, "PROBE - Kontaktlinse(n)"}, lensArticles(event), lensPrices(event),
                                  triedLenses(event)})};
    case Control:
      return {calRow(event.kind, {{date, "KONTROLLE - Kontaktlinse(n)", both(right.supplier, left.supplier, " / ")},
                                  {both(right.article, left.article, " / "), right.description, left.description},
                                  {},
                                  triedLenses(event)})};
    case Repurchase:
      return {
          calRow(event.kind, {{date, "NACHKAUF : " + lensGroup(event), paymentLine(event)},
                              {joinFilled({right.article, left.article}, " / "), right.description, left.description},
                              lensPrices(event),
                              soldLenses(event)})};
    case None: break;
  }
  return {};
}

}  // namespace

Rows<Cal> overviewRows(const std::vector<HistoryEvent>& events) {
  if (events.empty()) return {placeholderRow()};
  Rows<Cal> rows;
  // Counts events, not rows: spectacles with two pairs followed by a refraction get the positions
  // 0, 0 and 1, so both rows of the pairs lead to the same event.
  for (qint64 position = 0; const HistoryEvent& event : events) {
    for (Row<Cal>& row : rowsFor(event)) rows.push_back(row.set(Cal::position, position).set(Cal::feld03m, event.bem));
    // Goes to the last row of the event, which is that of the second pair if there is one. An
    // event with achtung must have made at least one row, or back() would change the row of
    // another event or fail on an empty list.
    if (event.achtung) rows.back().set(Cal::feld01, rows.back()[Cal::feld01] + "\n      !!!ACHTUNG!!!");
    ++position;
  }
  return rows;
}

// Padding gives an empty kennung one blank, which is the letter of None; without it, [0] would
// reach past the end of the text.
EventKind kindOf(const Record& cal) { return EventKind(padded(cal[Cal::kennung], 1)[0].toLatin1()); }

QColor colourOf(EventKind kind) {
  switch (kind) {
    case Spectacles: return {215, 235, 255};
    case ContactLenses: return {254, 203, 1};
    case HearingAids: return {210, 255, 210};
    case Fitting: return {128, 128, 128};
    case TrialLenses: return {192, 192, 192};
    case Control: return {225, 225, 225};
    case Refraction: return {125, 225, 125};
    case Repurchase: return {255, 255, 210};
    case None: break;
  }
  return {};
}

// Cells fill feld01 to feld06 in turn, and the index is not checked, so there may be at most six.
// Fields beyond the given cells are not set.
Row<Cal> calRow(EventKind kind, const std::vector<QStringList>& cells) {
  constexpr std::array fields{Cal::feld01, Cal::feld02, Cal::feld03, Cal::feld04, Cal::feld05, Cal::feld06};
  Row<Cal> row({Cal::kennung.to(QString(QChar(char(kind))))});
  for (size_t index = 0; index < cells.size(); ++index) {
    // Empty lines at the end are dropped, those before a text stay: "a", "", "b", "" becomes three
    // lines with the middle one empty.
    QString text = cells[index].join('\n');
    while (text.endsWith('\n')) text.chop(1);
    row.set(fields[index], text);
  }
  return row;
}

// Its kind is None and its position is never set, so check kindOf before taking the position as an
// index; the list of events is empty in this case.
Row<Cal> placeholderRow() { return calRow(None, {{"keine Aufträge"}, {"__________"}, {"__________"}}); }

}  // namespace desktop
