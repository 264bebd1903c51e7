/*
 * Computes what the head of a package shows from its rows. The choices of beginning and wearing
 * time travel as list positions counted from 1, so the functions that build the lists and those
 * that read a position back must change together. firstDateOf and wearShift yield the date and the
 * shift from which dueDates places the deliveries.
 */
#include "contactlenses/subscriptions/rules/package_terms.h"

#include "core/clock.h"
#include "core/dates.h"

namespace contactlenses {

PackageTotals totalsOf(const std::vector<Record>& positions) {
  PackageTotals totals;
  for (const Record& position : positions) {
    const Decimal quantity(position[Abopos::menge]);
    totals.amount += quantity * position[Abopos::preis];
    totals.normal += quantity * position[Abopos::preisn];
  }
  return totals;
}

Decimal restOf(const Row<Abo>& package, Decimal amount) {
  return amount - package[Abo::anzahlung] - package[Abo::kkzahlg] - package[Abo::nachl];
}

QStringList beginningEntries() {
  QStringList entries;
  for (int month = 1; month <= 12; ++month) entries << "01." + shopMonthName(month) << "15." + shopMonthName(month);
  return entries;
}

int beginningOf(QDate date) { return date.month() * 2; }

QDate firstDateOf(int beginningEntry, QDate packageDate) {
  if (beginningEntry < 1 || beginningEntry > 24) return {};
  const int month = (beginningEntry + 1) / 2;
  const int day = beginningEntry % 2 == 1 ? 1 : 15;
  const QDate from = packageDate.isValid() ? packageDate : today();
  QDate date(from.year(), month, day);
  // Entry 9 is 1 May: for a package of 3 May 2026 that day has passed, so the date becomes 1 May
  // 2027.
  if (date < from) date = date.addYears(1);
  return date;
}

QStringList wearMonthEntries() {
  QStringList entries{"Standard"};
  for (int months = 1; months <= 6; ++months) entries << QString("+%1 Monate").arg(months);
  for (int months = 1; months <= 5; ++months) entries << QString("-%1 Monate").arg(months);
  return entries;
}

// Position 3 gives 2 and position 8 gives -1; "1", blank and unreadable text give 0.
int wearShift(const QString& tragmon) {
  const int position = tragmon.trimmed().toInt();
  if (position >= 2 && position <= 7) return position - 1;
  if (position >= 8 && position <= 12) return -(position - 7);
  return 0;
}

std::vector<QDate> dueDates(QDate first, int termMonths, int positions, int shift) {
  std::vector<QDate> dates;
  // Without a first date the result still has one null date per position, so it can be paired with
  // the positions by index.
  if (!first.isValid()) return std::vector<QDate>(positions);
  for (int position = 0; position < positions; ++position) {
    const int offset = positions > 0 ? position * termMonths / positions : 0;
    // Each date counts from the first, not from the one before. Term 12, two positions and shift 1
    // give 6 + 1 = 7 months for the second; a negative shift can't move a delivery before the
    // first.
    const int shifted = position == 0 ? offset : offset + shift * position;
    dates.push_back(first.addMonths(std::max(0, shifted)));
  }
  return dates;
}

PackageState stateOf(const Row<Abo>& package) {
  const QString code = package[Abo::agreed].trimmed().toUpper();
  const SupplyStatus status = code == "X"   ? SupplyStatus::Active
                              : code == "S" ? SupplyStatus::Cancelled
                                            : SupplyStatus::NotActive;
  if (package[Abo::fertig]) return {"ABGESCHLOSSEN", status};
  return {status == SupplyStatus::Active      ? "AKTIV"
          : status == SupplyStatus::Cancelled ? "STORNO"
                                              : "NOCH NICHT AKTIV",
          status};
}

QString stateWord(const Row<Abo>& package) {
  const QString code = package[Abo::agreed].trimmed().toUpper();
  QString word = "aktivieren";
  if (code == "X") word = "beenden";
  if (code == "S") word = "storniert";
  // Checked last, so that completion overrides the word of any code.
  if (package[Abo::fertig]) word = "abgeschlossen";
  return word;
}

}  // namespace contactlenses
