#include "money/exports/rules/fibu.h"

#include <QDir>
#include <QTemporaryFile>

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/counters.h"
#include "data/tables/customers/stamm.h"
#include "formats/outgoing_text.h"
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

QString bookingLine(QStringList values) {
  // The accounting programs know no quotes: a ";" or a line break in a value would add a field or a record.
  static const OutgoingFormat unquoted{.reserved = ";"};
  for (QString& value : values) value = outgoingText(value, unquoted);
  return separatedLine(values, ';', Quoting::Never);
}

void writeBookings(const QString& path, const QList<QStringList>& records) {
  QString text;
  for (const QStringList& record : records) text += bookingLine(record);
  writeFileWhole(path, toWindows1252(text));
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
