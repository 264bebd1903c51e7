/*
 * Turns a customer's events into short rows of six cells: date and note, customer, articles,
 * staff, values, and a last cell for the sum or a mark. compactRows puts the name and address
 * together once and calls compactRow for each event, which picks the contents by kind and hands
 * them to calRow. The helpers before it shorten what is shown of an eye or an entry.
 */
#include "core/dates.h"
#include "core/numbers.h"
#include "core/text.h"
#include "data/tables/contactlenses/prtanpass.h"
#include "data/tables/contactlenses/prtkontrl.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/orders/auftrag.h"
#include "desktop/overview/rules/overview_rows.h"

namespace desktop {
namespace {

using enum EventKind;

/// The text up to and including that blank; nothing when it has fewer.
QString upToBlank(const QString& text, int blanks) {
  // With blanks = 2, "Soft Toric 55" gives "Soft Toric " and "Soft" gives nothing. The count is
  // needed because section alone would return the whole of a text with too few blanks.
  return text.count(' ') < blanks ? QString() : text.section(' ', 0, blanks - 1) + ' ';
}

QString lensLine(const EventSide& eye) { return eye.article + ' ' + upToBlank(eye.description, 2); }

QString dioptreLine(const EventSide& eye) {
  // An axis has no meaning without a cylinder: sphere -2 with cylinder 0 gives one number, with
  // cylinder -0.5 at 90 it gives three.
  if (eye.cylinder.isZero()) return formatNumber(eye.sphere);
  return formatNumber(eye.sphere) + ' ' + formatNumber(eye.cylinder) + ' ' + formatNumber(eye.axis, 0);
}

QString marks(const Record& entry) {
  // A value other than 1 or 2 adds no word. r_druck and l_druck are joined before their test, so
  // one filled side is enough for TONO.
  const qint64 prism = entry[Prtrefday::prisdez];
  return QString(prism == 1   ? "PRIS"
                 : prism == 2 ? "DEZENTRIERT"
                              : "") +
         (isBlank(entry[Prtrefday::r_druck] + entry[Prtrefday::l_druck]) ? "" : " TONO");
}

Row<Cal> compactRow(const HistoryEvent& event, const QStringList& customer) {
  const auto row = [&](const QString& note, const QStringList& articles, const QStringList& staff,
                       const QStringList& values, const QString& last) {
    return calRow(event.kind, {QStringList{formatDate(event.datum), note}, customer, articles, staff, values, {last}});
  };
  const Record& record = event.record;
  const QStringList groups{event.right.group, event.left.group};
  const QStringList lenses{lensLine(event.right), lensLine(event.left)};
  const QStringList dioptres{dioptreLine(event.right), dioptreLine(event.left)};
  const QStringList paid{event.datumrech.isValid() ? formatDate(event.datumrech) : ".  ."};
  // For spectacles this is the first pair alone, its frame and two lenses; a second pair shows up
  // just in the articles.
  const QString sum = formatMoney(event.firstPrices());
  switch (event.kind) {
    case Spectacles:
      return row(event.reklamatio, {joinFilled({record[Auftrag::fer_naeh], record[Auftrag::fer_naeh2]}, "-")},
                 {"MA : " + event.employ, "REF: " + event.refraktion}, paid, sum);
    case ContactLenses:
      return row(event.reklamatio + ' ' + joinFilled({event.right.supplier, event.left.supplier}, "/") +
                     (event.status ? "  Status: " + event.status->front() : QString()),
                 groups, {"ANP: " + event.employ, "REF: " + event.refraktion}, paid, sum);
    case HearingAids:
      return row(event.reklamatio, groups, {"ANP :" + event.employ, "ARZT:" + event.refraktion}, paid, sum);
    case Fitting: return row(record[Prtanpass::anpsitz], {}, {"ANP: " + event.refraktion}, {}, {});
    case TrialLenses: return row(event.right.supplier, groups, lenses, dioptres, upToBlank(event.refraktion, 1));
    case Control: return row(record[Prtkontrl::kobem], groups, lenses, dioptres, upToBlank(event.refraktion, 1));
    case Refraction:
      return row(record[Prtrefday::refart], {record[Prtrefday::fer_naeh]},
                 {"MIT :" + record[Prtrefday::refmit], "REFR:" + event.refraktion}, dioptres, marks(record));
    // Repurchases end up here.
    default: return row("NACHKAUF", groups, lenses, paid, sum);
  }
}

}  // namespace

Rows<Cal> compactRows(const std::vector<HistoryEvent>& events, const Record& customer) {
  if (events.empty()) return {placeholderRow()};
  const QStringList address{
      joinFilled({customer[Stamm::name], customer[Stamm::vorname]}),
      joinFilled({customer[Stamm::strasse], joinFilled({customer[Stamm::plz], customer[Stamm::ort]})}, ", ")};
  Rows<Cal> rows;
  // size() is read before push_back adds the row, so the first event gets position 0. As each
  // event makes one row, the position is also its index in events.
  for (const HistoryEvent& event : events)
    rows.push_back(compactRow(event, address).set(Cal::position, qint64(rows.size())));
  return rows;
}

}  // namespace desktop
