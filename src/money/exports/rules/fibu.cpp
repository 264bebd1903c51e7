/*
 * Holds what the accounting exports share: the job with its folder, branch and period, the check
 * of target files, the writing of records and the loading and numbering of customers. An export
 * typically asks the job for its file first, which throws if it cannot be made, then collects its
 * records as string lists and hands them to writeBookings.
 */
#include "money/exports/rules/fibu.h"

#include <QDir>

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/counters.h"
#include "data/tables/customers/stamm.h"
#include "formats/outgoing_text.h"
#include "formats/separated_text.h"

namespace money {

// No closing is set here; a caller that exports one sets LosId afterwards.
Fibu Fibu::of(Period period, qint64 branch) {
  return {.ExportPath = resolveFolder(oSettings.FibuExportSavepfad),
          .ShopId = branch,
          .period = period,
          .Zahlungsziel = oSettings.FibuZahlungsziel,
          .DatenbesitzerFuerAnsehen = oSettings.FibuDatenbesitzerFuerAnsehen,
          .rates = vatRatesOfSettings()};
}

// Branch 0 stands for all branches. LosId is not part of the condition, so an export that keeps to
// a closing adds it.
Condition Fibu::lines() const {
  return (ShopId ? Bonstati::filiale == ShopId : Condition()) && Bonstati::datum.within(period);
}

QString Fibu::file(const QString& name) const {
  // Called for its check alone: it throws a Refusal if the file cannot be made.
  entry(name);
  return ExportPath + name;
}

Folder::Entry Fibu::entry(const QString& name) const {
  // Joined without a separator, so ExportPath has to end with one.
  const QString path = ExportPath + name;
  const auto target = [&]() -> std::optional<Folder::Entry> {
    try {
      if (!chosenFolder(ExportPath, true)) return std::nullopt;
      // An Error from either choice is turned into "no target", so that the user gets the same
      // refusal with the path for each cause.
      return chosenFile(path, true);
    } catch (const Error&) {
      return std::nullopt;
    }
  };
  const std::optional<Folder::Entry> file = ExportPath.isEmpty() ? std::nullopt : target();
  if (!file || !file->folder.canMakeFile() || !file->folder.isFree(file->name)) {
    throw Refusal("Datei konnte nicht erstellt werden!\n" + QDir::toNativeSeparators(path));
  }
  return *file;
}

QString bookingLine(QStringList values, Formulas formulas) {
  // The accounting programs know no quotes: a ";" or a line break in a value would add a field or a record.
  const OutgoingFormat unquoted{.reserved = ";", .formulas = formulas};
  for (QString& value : values) value = outgoingText(value, unquoted);
  return separatedLine(values, ';', Quoting::Never);
}

void writeBookings(const QString& path, const QList<QStringList>& records) {
  // The whole text is put together before the file is written, so an error while building it
  // leaves no half file.
  QString text;
  for (const QStringList& record : records) text += bookingLine(record);
  const std::optional<Folder::Entry> file = chosenFile(path, true);
  file->folder.write(file->name, toWindows1252(text));
}

// Starts with an underscore, so it can follow a name directly, and is exact to the second.
QString timeStamp() { return now().toString("_yyyyMMdd_HHmmss"); }
// Two decimals: 1234.5 with ',' becomes "1234,50".
QString exportAmount(Decimal amount, QChar separator) { return amount.toString(2).replace('.', separator); }

// Numbers without a customer are simply absent from the result, so callers must expect a failed
// find.
Debtors debtorsOf(const Session& session, const std::vector<qint64>& kd_nrs) {
  const std::set<qint64> distinct(kd_nrs.begin(), kd_nrs.end());
  const std::vector<qint64> numbers(distinct.begin(), distinct.end());
  // Keeps the list in each query bounded: 2500 numbers are read as 1000, 1000 and 500.
  constexpr size_t portion = 1000;
  Debtors debtors;
  for (size_t first = 0; first < numbers.size(); first += portion) {
    const auto end = numbers.begin() + qint64(std::min(numbers.size(), first + portion));
    for (const auto& customer : session.rows<Stamm>(Stamm::kd_nr.in({numbers.begin() + qint64(first), end})).all())
      debtors.emplace(customer[Stamm::kd_nr], customer);
  }
  return debtors;
}

void numberDebtors(Session& session, Debtors& debtors, const std::vector<qint64>& kd_nrs) {
  Transaction transaction{session};
  for (const qint64 kd_nr : kd_nrs) {
    const auto debtor = debtors.find(kd_nr);
    // Also covers a number that occurs twice: after the first pass the copy in `debtors` already
    // has its debit number.
    if (debtor == debtors.end() || debtor->second[Stamm::cspkd_nr] != 0) continue;
    // Read again inside the transaction and held: another workstation may have numbered the customer meanwhile.
    auto customer = session.rows<Stamm>(Stamm::kd_nr == kd_nr).firstHeld();
    if (!customer) continue;
    if ((*customer)[Stamm::cspkd_nr] == 0)
      session.update(customer->set(Stamm::cspkd_nr, newDebitCustomerNumber(session)));
    // The caller's copy takes over the row just read, whether the number was given here or by
    // another workstation.
    debtor->second = *customer;
  }
  transaction.commit();
}

}  // namespace money
