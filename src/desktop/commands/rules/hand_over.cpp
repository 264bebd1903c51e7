/*
 * Customer and order data are turned into what outside programs read: an INI file passed on
 * through a `Handshake`, or a dBase file with a single row. The job number goes the other way and
 * is looked up for an order. None of the functions changes the session's tables.
 */
#include "desktop/commands/rules/hand_over.h"

#include "core/paths.h"
#include "data/database.h"
#include "data/dbase_rows.h"
#include "data/tables/orders/sonparam.h"
#include "platform/handshake.h"

namespace desktop {

void writeHandOverFile(const QString& storedFolder, const Row<Stamm>& customer, HandOverRequest request) {
  // Trims each text, so that padding in the table does not reach the file.
  const auto text = [&](Field<Stamm, QString> field) { return customer[field].trimmed(); };
  const QDate birth = customer[Stamm::gebdat];
  // `gesch` is an index into the list of genders below: 1 gives "Herr", 2 "Frau", and 0 or a
  // number outside the list "Other". A missing birth date is written as a blank pattern with its
  // dashes, not as an empty text.
  const qint64 sex = customer[Stamm::gesch];
  // Keys and fixed values are what the devices' programs expect, spelling included.
  const IniEntries values{{"Value_Patient", QString::number(customer[Stamm::kd_nr])},
                          {"Family", text(Stamm::name)},
                          {"Given", text(Stamm::vorname)},
                          {"Prefix", text(Stamm::anrede)},
                          {"Suffix", text(Stamm::titel)},
                          {"DateOfBirth", birth.isValid() ? birth.toString(Qt::ISODate) : "    -  -  "},
                          {"Gender", QStringList{"Other", "Herr", "Frau"}.value(sex, "Other")},
                          {"PhoneNumber", text(Stamm::telefon)},
                          {"CellularPhone", text(Stamm::telefon1)},
                          {"Fax", text(Stamm::telefon2)},
                          {"Email", text(Stamm::telefon4)},
                          {"Street", text(Stamm::strasse)},
                          {"ZipOrPostalCode", text(Stamm::plz)},
                          {"City", text(Stamm::ort)},
                          {"CountryCode", "AT"},
                          {"Country", ""},
                          {"StateOrProvice", ""}};
  // The request is passed apart from the values, as its number: `DeliverMeasurement` goes out as
  // "2".
  Handshake(storedFolder, "iComMobile", "Einstellungen.ini").request(values, QString::number(int(request)));
}

void exportbasic(const Record& row, const Folder& folder) {
  writeDbase({folder, row.table().name + ".dbf"}, row.table(), {row});
}

QString umsjobholen(const Session& session, qint64 lf_nr) {
  // The table may be absent from a database, so this is asked before the query; the caller gets
  // the same empty text as for an order without a row.
  if (!session.database().hasTable("sonparam")) return {};
  const auto job = session.find<Sonparam>(Sonparam::lf_nr == lf_nr);
  return job ? (*job)[Sonparam::umsjob].trimmed() : QString();
}

}  // namespace desktop
