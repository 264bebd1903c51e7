/*
 * Builds the condition that lists the desk's lines and the sets of fields that move lines from one
 * page to another. No page is stored on a line: it follows from status, channel number and
 * delivered flag, so the values that `reopened` and `sent` write must stay in step with those that
 * `pageCondition` reads. Moving marked lines by hand and stamping lines that went out both start
 * from `sent`. The remaining functions derive tab names, the frame's outline, the mail text and
 * the PDF name from stored values.
 */
#include "suppliers/desk/rules/desk_lines.h"

#include "core/clock.h"
#include "core/files.h"
#include "data/assignments.h"

namespace suppliers {
namespace {

using B = Bestell;

Condition pageCondition(DeskPage page) {
  switch (page) {
    // A delivered line is listed as delivered only, whatever its status, and is never offered for ordering again.
    case DeskPage::Electronic: return B::status == "O" && B::bestart == 1 && B::liefern == false;
    case DeskPage::Fax: return B::status == "O" && B::bestart.in({2, 3}) && B::liefern == false;
    case DeskPage::Other: return B::status == "O" && B::bestart > 3 && B::liefern == false;
    case DeskPage::Sent: return B::status == "S" && B::liefern == false;
    case DeskPage::Delivered: return B::liefern == true;
  }
  // A value outside the enumeration lists nothing; an empty condition here could list every line.
  return Condition::never();
}

// Stock lines get channel 0 and status "LG", which none of the open or sent pages selects; the
// other channels get "O" and their own number, so they turn up on the page of that number.
std::vector<Assignment> reopened(OrderChannel channel) {
  const bool fromStock = channel == OrderChannel::Stock;
  std::vector<Assignment> fields{B::bestart.to(fromStock ? 0 : int(channel)),
                                 B::bestartxt.to(fromStock ? QString() : channelWord(channel)),
                                 B::status.to(fromStock ? "LG" : "O"), B::bestell.to(false)};
  // The stamp of an earlier sending goes too, so that an open line carries no order date, expected
  // date or time.
  for (const Assignment& empty : emptied({B::bestdat, B::erwdat, B::besttime})) fields.push_back(empty);
  return fields;
}

// Leaves the channel as it is: `stampSent` adds it, while a line moved by hand as ordered keeps
// the one it had.
std::vector<Assignment> sent() {
  return {B::status.to("S"), B::bestdat.to(today()), B::besttime.to(timeText()), B::erwdat.to(today()),
          B::bestell.to(false)};
}

}  // namespace

Condition deskCondition(const DeskFilter& filter) {
  Condition condition = pageCondition(filter.page);
  if (!filter.supplier.isEmpty()) condition &= B::rlieferant.is(filter.supplier);
  if (filter.period.from.isValid() && filter.period.to.isValid()) {
    condition &= (filter.byOrderDate ? B::bestdat : B::datum).within(filter.period);
  }
  if (filter.branch != 0) condition &= B::filiale == filter.branch;
  return condition;
}

QStringList deskSuppliers(const Session& session) {
  // A shop has a few dozen suppliers and years of lines of each. Each step is one seek in the index of supplier and
  // date: the newest line of the next supplier after the last one found.
  const QDate since = today().addDays(-365);
  QStringList names;
  for (QString after;;) {
    const auto newest = session.rows<B>(B::rlieferant > after).orderBy({B::rlieferant, B::datum.descending()}).first();
    if (!newest) break;
    // The name as stored drives the next seek, since the loop ends only if each step passes the
    // last name found; the trimmed capitals serve the list alone.
    after = (*newest)[B::rlieferant];
    const QString upper = after.trimmed().toUpper();
    if ((*newest)[B::datum] > since && !names.contains(upper)) names << upper;
  }
  names.sort();
  return names;
}

QString tabCaption(const QString& supplier) {
  QStringList words = supplier.toLower().split(' ');
  for (QString& word : words) {
    // Doubled blanks split into empty words, which have no first letter to raise.
    if (!word.isEmpty()) word[0] = word[0].toUpper();
  }
  return words.join(' ');
}

qint64 moveMarkedLines(Session& session, const Condition& list, qint64 branch, LineMove move) {
  if (branch == 0) return 0;
  Transaction transaction{session};
  const auto lines = session.rows<B>(list && B::bestell == true && B::filiale == branch);
  qint64 changed = 0;
  switch (move) {
    case LineMove::ToFax: changed = lines.update(reopened(OrderChannel::Fax)); break;
    case LineMove::ToElectronic: changed = lines.update(reopened(OrderChannel::Electronic)); break;
    case LineMove::ToStock: changed = lines.update(reopened(OrderChannel::Stock)); break;
    case LineMove::Ordered: changed = lines.update(sent()); break;
    case LineMove::Delete: changed = lines.remove(); break;
  }
  transaction.commit();
  return changed;
}

SentStamp stampSent(Session& session, const Rows<Bestell>& lines, OrderChannel channel) {
  std::vector<Assignment> fields = sent();
  fields.push_back(B::bestart.to(int(channel)));
  fields.push_back(B::bestartxt.to(channelWord(channel)));
  return stampAsSent(session, {lines.begin(), lines.end()}, [&fields](Record& line) { line.assign(fields); });
}

QPolygonF frameShape(const QString& formdaten) {
  if (formdaten.trimmed().size() <= 15) return {};
  const QString& shape = formdaten;
  QPolygonF points;
  const int count = shape.left(4).trimmed().toInt();
  // Four characters hold the number of points, then each point takes 20, ten for x and ten for y:
  // point 2 starts at 4 + 20 * 2 = 44. A stored 525000 reads as 52.5. A text shorter than its
  // count promises ends the outline at the last whole point.
  for (int index = 0; index < count; ++index) {
    const qsizetype at = 4 + 20 * qsizetype(index);
    if (at + 20 > shape.size()) break;
    points << QPointF(shape.mid(at, 10).trimmed().toDouble() / 10000,
                      shape.mid(at + 10, 10).trimmed().toDouble() / 10000);
  }
  return points;
}

QString orderMailText(const Record& branch, const QString& kdnum, QDate day, const QString& heading) {
  using F = Filialen;
  QStringList lines;
  for (const auto& field : {F::titel, F::name1, F::name2}) {
    if (!branch.value(field).toText().trimmed().isEmpty()) lines << branch.value(field).toText().trimmed();
  }
  lines << branch.value(F::strasse).toText().trimmed()
        << branch.value(F::plz).toText().trimmed() + " " + branch.value(F::ort).toText().trimmed()
        << "Tel.: " + branch.value(F::telefon).toText().trimmed();
  if (!kdnum.trimmed().isEmpty()) lines << "Kd.Nr.: " + kdnum.trimmed();
  lines << "" << heading + " vom " + day.toString("dd.MM.yyyy") << "";
  return lines.join("\r\n") + "\r\n";
}

QString orderListPdfName(const QString& supplier, const QDateTime& moment) {
  QString name = supplier;
  // Blanks go before the capitals are set, so "CARL ZEISS" gives "Carlzeiss". Only the name passes
  // through `safeFileName`, because the folder in front needs its backslashes.
  name.remove(' ');
  name = name.left(1).toUpper() + name.mid(1).toLower();
  return "Pdf\\Fax\\" + safeFileName(name + "_" + moment.toString("yyyyMMdd_HHmmss")) + ".PDF";
}

}  // namespace suppliers
