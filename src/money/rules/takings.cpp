/*
 * Adds up receipt lines into takings per day, kind of payment and VAT rate, and answers which
 * lines are open, cancelled or on account. Both forms of `takingsPerDay` first gather sums by day,
 * payment text and rate, then `daysOf` assigns each text to a payment kind. Amounts stand at the
 * index of their kind, so results must be read with the same list of kinds.
 */
#include "money/rules/takings.h"

#include "core/text.h"

namespace money {

Condition isNotCancelled() { return !Bonstati::bemerkung.beginsWith("STORNO"); }

Condition isOpenAt(qint64 branch, qint64 cashNumber) {
  return Bonstati::losung == 0 && Bonstati::filiale == branch && Bonstati::kassa_nr == cashNumber;
}

QDate firstOpenDayBefore(const Session& session, qint64 branch, qint64 cashNumber, QDate day) {
  // Lines without a date are left out, so that they cannot pass for the earliest day.
  return session.rows<Bonstati>(isOpenAt(branch, cashNumber) && Bonstati::datum < day && Bonstati::datum != QDate())
      .min(Bonstati::datum);
}

Rows<Bonstati> storedReceipt(const Session& session, const QString& bonnum) {
  return session.rows<Bonstati>(Bonstati::bonnum == bonnum.trimmed()).orderBy({Bonstati::bonnum, Bonstati::pos}).all();
}

Decimal sumOf(const Rows<Bonstati>& lines) {
  Decimal sum;
  for (const auto& line : lines) sum += line[Bonstati::betrag];
  return sum;
}

VatByRate vatByRate(const Rows<Bonstati>& lines) {
  VatByRate sums;
  for (const auto& line : lines) sums.add(line[Bonstati::p_mwst], line[Bonstati::betrag]);
  return sums;
}

Rows<Zahlart> paymentKinds(const Session& session) { return session.rows<Zahlart>(Zahlart::text.isFilled()).all(); }

// The longest name that begins the text wins: with kinds "Karte" and "Karte Plus", the text "Karte
// Plus 12" gives the second, whatever their order. Blank names never match, and of equally long
// ones the first stays.
std::optional<size_t> kindOfPayment(const Rows<Zahlart>& kinds, const QString& zahlart) {
  std::optional<size_t> best;
  qsizetype longest = 0;
  for (size_t i = 0; i < kinds.size(); ++i) {
    const QString name = kinds[i][Zahlart::text].trimmed();
    if (name.size() <= longest || !beginsWith(zahlart, name)) continue;
    best = i;
    longest = name.size();
  }
  return best;
}

bool isOnAccount(const Session& session, const QString& zahlart) { return isOnAccount(paymentKinds(session), zahlart); }

bool isOnAccount(const Rows<Zahlart>& kinds, const QString& zahlart) {
  const auto kind = kindOfPayment(kinds, zahlart);
  // A text that fits no kind counts as not on account.
  return kind && kinds[*kind][Zahlart::zsabbu];
}

namespace {

// The day must stay first in the order: `daysOf` relies on the sums of one day standing together.
struct SumKey {
  QDate day;
  QString zahlart;
  Decimal rate;
  bool operator<(const SumKey& other) const {
    return std::tie(day, zahlart, rate) < std::tie(other.day, other.zahlart, other.rate);
  }
};
using Sums = std::map<SumKey, Decimal>;

void addTo(Sums& sums, const Row<Bonstati>& line) {
  sums[{line[Bonstati::datum], line[Bonstati::zahlart], line[Bonstati::p_mwst]}] += line[Bonstati::betrag];
}

std::vector<DayTakings> daysOf(const Rows<Zahlart>& kinds, const Sums& sums) {
  std::vector<DayTakings> days;
  for (const auto& [key, sum] : sums) {
    const auto kind = kindOfPayment(kinds, key.zahlart);
    // Sums whose text fits no kind are dropped, so a day with nothing else does not appear.
    if (!kind) continue;
    // Looking at the last day alone is enough, because the map yields the days in ascending order.
    if (days.empty() || days.back().day != key.day)
      days.push_back({key.day, std::vector<Decimal>(kinds.size()), 0, std::vector<VatByRate>(kinds.size())});
    DayTakings& day = days.back();
    day.amounts[*kind] += sum;
    day.amountsByRate[*kind].add(key.rate, sum);
    // Only kinds whose remark starts so count as cash; their sum goes into both the kind's amount
    // and the day's cash.
    if (kinds[*kind][Zahlart::bemerk].startsWith("inlosung")) {
      day.cash += sum;
      day.cashByRate.add(key.rate, sum);
    }
  }
  return days;
}

}  // namespace

std::vector<DayTakings> takingsPerDay(const Session& session, const Condition& lines) {
  Sums sums;
  // Adding up line by line keeps just the sums in memory, and the kind is then sought once per
  // sum, not per line.
  session.rows<Bonstati>(lines && isNotCancelled()).forEach([&](const Row<Bonstati>& line) { addTo(sums, line); });
  return daysOf(paymentKinds(session), sums);
}

std::vector<DayTakings> takingsPerDay(const Rows<Zahlart>& kinds, const Rows<Bonstati>& lines) {
  Sums sums;
  // Applies to lines already read the same condition that the other form gives the database, so
  // both leave out the same cancellations.
  const Condition counted = isNotCancelled();
  for (const auto& line : lines) {
    if (counted.matches(line)) addTo(sums, line);
  }
  return daysOf(kinds, sums);
}

}  // namespace money
