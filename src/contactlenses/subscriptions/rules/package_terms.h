#pragma once

#include <QDate>
#include <QStringList>

#include "core/decimal.h"
#include "data/row.h"
#include "data/tables/subscriptions/abo.h"
#include "data/tables/subscriptions/abopos.h"

// What the head of a package shows: its totals, its dates and its state.

namespace contactlenses {

struct PackageTotals {
  Decimal amount, normal;
  Decimal saving() const { return normal - amount; }
  bool operator==(const PackageTotals&) const = default;
};
/// Quantity × package price and quantity × normal price over the positions.
PackageTotals totalsOf(const std::vector<Record>& positions);
/// What is left to pay by the schedule; the deposit is no part of it.
Decimal restOf(const Row<Abo>& package, Decimal amount);

/// "01.Januar", "15.Januar" … "15.Dezember", the months as the shop's country writes them ("01.Jänner" in Austria):
/// entry 2m − 1 is the first, 2m the fifteenth of month m.
QStringList beginningEntries();
/// The entry for the fifteenth of the date's month.
int beginningOf(QDate date);
/// The chosen first or fifteenth in the first year in which it is not before the package's date.
QDate firstDateOf(int beginningEntry, QDate packageDate);

/// "Standard", "+1 Monate" … "+6 Monate", "-1 Monate" … "-5 Monate", stored as "1" to "12".
QStringList wearMonthEntries();
/// The months by which a wear-month position shifts the deliveries.
int wearShift(const QString& tragmon);
/// The due dates of the positions in their order: spread evenly over the term from the first date; a longer or
/// shorter wearing time moves each delivery after the first by that many months more than the one before.
std::vector<QDate> dueDates(QDate first, int termMonths, int positions, int shift);

enum class SupplyStatus { NotActive = 1, Active = 2, Cancelled = 3 };
/// The state as the package shows it; a completed one keeps its state number.
struct PackageState {
  QString text;
  SupplyStatus status;
};
PackageState stateOf(const Row<Abo>& package);
/// The word of the state button.
QString stateWord(const Row<Abo>& package);

}  // namespace contactlenses
