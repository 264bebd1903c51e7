#include "data/procedures/invoice_number.h"

#include "core/numbers.h"
#include "data/tables/insurers/ka_ab.h"

namespace {

QString textOf(NumberPart part, qint64 branchNumber) {
  switch (part) {
    case NumberPart::Year: return today().toString("yy");
    case NumberPart::Month: return today().toString("MM");
    case NumberPart::Branch: return zeroPadded(branchNumber, 2).right(2);
    case NumberPart::Marker: return "S";
    default: return {};
  }
}

bool isBilled(const Session& session, const QString& prefix) {
  return session.rows<KaAb>(KaAb::rechnr.isFilled() && KaAb::rechnr.beginsWith(prefix)).exists();
}

/// The latest first part, going back by its leading year and month, under which something was billed.
std::optional<QString> latestBilledPrefix(const Session& session, const QString& prefix) {
  QDate month(2000 + prefix.left(2).toInt(), prefix.mid(2, 2).toInt(), 1);
  for (; month.year() >= 2000; month = month.addMonths(-1)) {
    const QString earlier = month.toString("yyMM") + prefix.mid(4);
    if (isBilled(session, earlier)) return earlier;
  }
  return std::nullopt;
}

}  // namespace

Field<Filialen, bool> switchOf(NumberPart part) {
  constexpr std::array switches{Filialen::rechyear, Filialen::rechmonth, Filialen::rechfilnr, Filialen::rechchr,
                                Filialen::rechnum};
  return switches.at(int(part) - 1);
}

InvoiceNumberFormat InvoiceNumberFormat::of(const Row<Filialen>& branch, qint64 branchNumber) {
  InvoiceNumberFormat format;
  // The order ends at its first blank: "41 53" is the marker and the year, without a running number.
  for (const QChar digit : branch[Filialen::rechfosort]) {
    if (digit == ' ') break;
    if (digit < '1' || digit > '5') continue;
    const auto part = NumberPart(digit.digitValue());
    if (!branch[switchOf(part)]) continue;
    (format.hasRunningNumber ? format.cteil2 : format.cteil1) += textOf(part, branchNumber);
    format.hasRunningNumber |= part == NumberPart::RunningNumber;
  }
  return format;
}

QString InvoiceNumberFormat::number(qint64 counter) const {
  // A counter that has outgrown its width keeps its last digits, so that the number stays ten characters long.
  return hasRunningNumber ? cteil1 + zeroPadded(counter, nnullanzahl()).right(nnullanzahl()) + cteil2 : cteil1;
}

bool isResetDue(const Session& session, const Row<Filialen>& branch, const InvoiceNumberFormat& format) {
  if (branch[Filialen::rechteil1] == format.cteil1) return false;
  switch (CounterReset(branch[Filialen::restorenum])) {
    case CounterReset::Yearly: return !isBilled(session, format.cteil1.left(2));
    case CounterReset::Monthly: return !isBilled(session, format.cteil1);
    case CounterReset::InOneMonth:
      return today().month() == branch[Filialen::resmonth] && !isBilled(session, format.cteil1);
    default: return false;
  }
}

qint64 highestCounterUsed(const Session& session, const InvoiceNumberFormat& format, CounterReset reset) {
  QString prefix = format.cteil1;
  if (reset == CounterReset::Never && !isBilled(session, prefix))
    prefix = latestBilledPrefix(session, prefix).value_or(prefix);
  qint64 highest = 0;
  for (const QString& number : session.rows<KaAb>(KaAb::rechnr.beginsWith(prefix)).distinct(KaAb::rechnr)) {
    if (number.endsWith(format.cteil2))
      highest = std::max(highest, number.mid(prefix.size(), format.nnullanzahl()).toLongLong());
  }
  return highest;
}
