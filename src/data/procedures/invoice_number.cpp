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

bool isBilled(const Session& session, const QString& prefix, const Condition& claims = {}) {
  return session.rows<KaAb>(KaAb::rechnr.isFilled() && KaAb::rechnr.beginsWith(prefix) && claims).exists();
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

/// Whether the stored counter belongs to an earlier period: the one that continues it is a new one, numbered from what
/// was billed in it. A year counts as new while the claims that `claims` selects were billed nothing in it.
bool isResetDue(const Session& session, const Row<Filialen>& branch, const InvoiceNumberFormat& format,
                const Condition& claims) {
  if (branch[Filialen::rechteil1] == format.cteil1) return false;
  switch (CounterReset(branch[Filialen::restorenum])) {
    case CounterReset::Yearly: return !isBilled(session, format.cteil1.left(2), claims);
    case CounterReset::Monthly: return true;
    case CounterReset::InOneMonth: return today().month() == branch[Filialen::resmonth];
    default: return false;
  }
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

qint64 highestCounterUsed(const Session& session, const InvoiceNumberFormat& format, CounterReset reset) {
  InvoiceNumberFormat billed = format;
  if (reset == CounterReset::Never && !isBilled(session, format.cteil1))
    billed.cteil1 = latestBilledPrefix(session, format.cteil1).value_or(format.cteil1);
  return highestBilled(session, billed, Condition());
}

qint64 highestBilled(const Session& session, const InvoiceNumberFormat& format, const Condition& claims) {
  if (!format.hasRunningNumber) return 0;
  const int width = format.nnullanzahl();
  qint64 highest = 0;
  for (const QString& number :
       session.rows<KaAb>(KaAb::rechnr.beginsWith(format.cteil1) && claims).distinct(KaAb::rechnr)) {
    const QString counter = number.mid(format.cteil1.size(), width);
    // Only a number of this layout: its counter all digits and followed by exactly what follows it here.
    if (counter.size() != width || number.mid(format.cteil1.size() + width) != format.cteil2) continue;
    bool digits = false;
    const qint64 value = counter.toLongLong(&digits);
    if (digits) highest = std::max(highest, value);
  }
  return highest;
}

std::vector<int> branchesBilledBy(const Session& session, qint64 billingBranch) {
  std::vector<int> branches;
  if (billingBranch == 0) return branches;
  for (const qint64 branch : session.rows<Filialen>(Filialen::abmit_nr == billingBranch).distinct(Filialen::fil_nr))
    branches.push_back(int(branch));
  return branches;
}

qint64 continuedCounter(const Session& session, const Row<Filialen>& branch, const InvoiceNumberFormat& format,
                        qint64 billingBranch) {
  const qint64 stored = branch[Filialen::rechvalue].toLongLong();
  if (!format.hasRunningNumber) return stored;
  std::vector<qint64> branches;
  for (const int member : branchesBilledBy(session, billingBranch)) branches.push_back(member);
  const Condition ofBranches = KaAb::filiale.in(branches);
  const bool restarts = !format.cteil1.isEmpty() && isResetDue(session, branch, format, ofBranches);
  return std::max(restarts ? 0 : stored, highestBilled(session, format, ofBranches));
}
