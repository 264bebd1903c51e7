#include "money/exports/rules/fibu.h"

#include <QDir>
#include <QTemporaryFile>

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/counters.h"
#include "data/tables/customers/stamm.h"
#include "formats/separated_text.h"

namespace money {

Fibu Fibu::of(Period period, qint64 branch) {
  return {.ExportPath = resolveFolder(oSettings.FibuExportSavepfad),
          .ShopId = branch,
          .period = period,
          .Zahlungsziel = oSettings.FibuZahlungsziel,
          .DatenbesitzerFuerAnsehen = oSettings.FibuDatenbesitzerFuerAnsehen};
}

Condition Fibu::lines() const {
  return (ShopId ? Bonstati::filiale == ShopId : Condition()) && Bonstati::datum.within(period);
}

QString Fibu::file(const QString& name) const {
  const QString path = ExportPath + name;
  if (ExportPath.isEmpty() || !QDir().mkpath(ExportPath) || !QTemporaryFile(path).open() || !isFileFree(path)) {
    throw Refusal("Datei konnte nicht erstellt werden!\n" + QDir::toNativeSeparators(path));
  }
  return path;
}

void writeBookings(const QString& path, const QList<QStringList>& records) {
  writeFileWhole(path, toWindows1252(separatedText(records, ';', Quoting::Never)));
}

QString timeStamp() { return now().toString("_yyyyMMdd_HHmmss"); }
QString exportAmount(Decimal amount, QChar separator) { return amount.toString(2).replace('.', separator); }

qint64 debitNumberOf(Session& session, qint64 kd_nr) {
  Transaction transaction{session};
  auto customer = session.find<Stamm>(Stamm::kd_nr == kd_nr);
  if (!customer) return 0;
  if ((*customer)[Stamm::cspkd_nr] == 0)
    session.update(customer->set(Stamm::cspkd_nr, newDebitCustomerNumber(session)));
  transaction.commit();
  return (*customer)[Stamm::cspkd_nr];
}

}  // namespace money
