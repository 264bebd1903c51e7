/*
 * Hands a customer over to the ZIZO 4 database and its status file, and reads measured actions
 * back from that database. Both database methods pass their work to withConnection, which opens a
 * connection for that one call and removes it afterwards. Within it, run prepares, binds and
 * executes a statement and turns a failure into an Error. The handover writes the status file only
 * after the database work has succeeded.
 */
#include "hearing/audiograms/rules/zizo4_link.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "core/error.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/database.h"
#include "data/installation/open_shop.h"

namespace hearing {
namespace {

// The tables of the ZIZO 4 database as far as this link uses them, in the shape of the shop's own ZIZO tables. Only
// `public.action` with its columns is known for certain; the patient and session tables are assumed and must be
// checked against a ZIZO 4 installation.
constexpr char clientTable[] = "public.client";
constexpr char sessionsTable[] = "public.sessions";
constexpr char actionTable[] = "public.action";

// A count of 3 gives "?, ?, ?"; 0 gives an empty text.
QString placeholders(int count) {
  QStringList marks;
  for (int i = 0; i < count; ++i) marks << "?";
  return marks.join(", ");
}

// Values are bound by position, so their order must follow the question marks in the text. Table
// names cannot be bound and are put into the text from the constants above.
void run(QSqlQuery& query, const QString& sql, const QVariantList& values) {
  if (!query.prepare(sql)) throw Error("Die ZIZO-4-Datenbank versteht die Abfrage nicht: " + query.lastError().text());
  for (const QVariant& value : values) query.addBindValue(value);
  if (!query.exec()) throw Error("Die ZIZO-4-Datenbank hat einen Fehler gemeldet: " + query.lastError().text());
}

}  // namespace

// Copies the settings as they are now; a later change does not reach a control that already
// exists.
Zizo4Control Zizo4Control::fromSettings() {
  Zizo4Control control;
  control.Provider = oSettings.pgProvider;
  control.ServerName = oSettings.pgServer;
  control.Port = oSettings.pgPort;
  control.DatabaseName = oSettings.pgZizoDatabase;
  control.UserName = oSettings.pgZizoUserName;
  control.Password = oSettings.pgZizoPassword;
  const ServerLogin shop = serverLoginOfSettings();
  control.Check = shop.check;
  control.RootCertificate = shop.rootCertificate;
  control.YolZizo4path = oSettings.YolZizo4path;
  return control;
}

IniFile Zizo4Control::statusFile() const {
  return IniFile(*chosenFile(resolvePath(YolZizo4path) + "/Status.ini", true));
}

template <class Work>
auto Zizo4Control::withConnection(const Work& work) const {
  // Qt keeps connections by name for the whole process, and adding a name again replaces the older
  // connection. A new name for each call keeps calls apart.
  const QString name = "zizo4-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
  // Declared before the database and the query, so it runs after both are destroyed, also when an
  // exception leaves the method. Qt warns about a connection that is still in use when it is
  // removed.
  const auto cleanup = qScopeGuard([&name] { QSqlDatabase::removeDatabase(name); });
  // An empty text, one that is no number, 0 and negative values all give 5432, the usual
  // PostgreSQL port.
  const int port = Port.toInt() > 0 ? Port.toInt() : 5432;
  // Through the ODBC driver of the settings when one is named, else directly. The desktop asks on every customer it
  // shows, so a server that is away must not hold it up for long.
  const ServerLogin login{.host = ServerName,
                          .port = port,
                          .database = DatabaseName,
                          .user = UserName,
                          .password = Password,
                          .provider = Provider,
                          .check = Check,
                          .rootCertificate = RootCertificate};
  // A provider of blanks alone counts as none and leads to the direct driver.
  const bool odbc = !Provider.trimmed().isEmpty();
  QSqlDatabase database = QSqlDatabase::addDatabase(odbc ? "QODBC" : "QPSQL", name);
  try {
    if (odbc) {
      database.setDatabaseName(odbcConnectionString(login));
      database.setConnectOptions("SQL_ATTR_LOGIN_TIMEOUT=3");
    } else {
      database.setHostName(ServerName);
      database.setPort(port);
      database.setDatabaseName(DatabaseName);
      database.setUserName(UserName);
      database.setPassword(Password);
      database.setConnectOptions("connect_timeout=3;" + serverSafetyOptions(login));
    }
  } catch (const DataError& error) {
    // A DataError raised while the login is turned into options becomes an Error that adds the
    // database and server and keeps the reason.
    throw Error(QString("Die ZIZO-4-Datenbank \"%1\" auf \"%2\" ist nicht erreichbar: %3")
                    .arg(DatabaseName, ServerName, error.message()));
  }
  // A blank name is refused before opening, because the PostgreSQL client library would otherwise
  // fall back to a database named like the user.
  if (DatabaseName.trimmed().isEmpty() || !database.open()) {
    throw Error(QString("Die ZIZO-4-Datenbank \"%1\" auf \"%2\" ist nicht erreichbar.").arg(DatabaseName, ServerName));
  }
  QSqlQuery query(database);
  return work(query);
}

void Zizo4Control::ODBCSetPatientId(const Zizo4Patient& patient, int userid, bool visible) const {
  // The order serves both statements below: ten values in the order of their columns, with the
  // clientid appended last, as the condition of the UPDATE and the last column of the INSERT. The
  // customer number goes in twice, as text for clientno and as a number for clientid. An invalid
  // birth date becomes a typed null.
  const QVariantList values{QString::number(patient.kd_nr),
                            patient.vorname.trimmed(),
                            patient.name.trimmed(),
                            patient.gebdat.isValid() ? QVariant(patient.gebdat) : QVariant(QMetaType(QMetaType::QDate)),
                            patient.gesch,
                            patient.strasse.trimmed(),
                            patient.plz.trimmed(),
                            patient.ort.trimmed(),
                            patient.telefon.trimmed(),
                            patient.telefon1.trimmed()};
  withConnection([&](QSqlQuery& query) {
    run(query, QString("SELECT count(*) FROM %1 WHERE clientid = ?").arg(clientTable), {patient.kd_nr});
    // count(*) gives a row even when no client matches, so the value decides and not the presence
    // of a row.
    const bool known = query.next() && query.value(0).toLongLong() > 0;
    if (known) {
      run(query,
          QString("UPDATE %1 SET clientno = ?, firstname = ?, lastname = ?, birthdate = ?, gender = ?, address1 = ?, "
                  "postalcode = ?, city = ?, homephone = ?, workphone = ? WHERE clientid = ?")
              .arg(clientTable),
          values + QVariantList{patient.kd_nr});
    } else {
      // Eleven marks: the ten shared values and the clientid. A new column needs its place in the
      // list, in both statements and in this count.
      run(query,
          QString("INSERT INTO %1 (clientno, firstname, lastname, birthdate, gender, address1, postalcode, city, "
                  "homephone, workphone, clientid) VALUES (%2)")
              .arg(clientTable, placeholders(11)),
          values + QVariantList{patient.kd_nr});
    }
    return 0;
  });
  // Reached only when the row is stored; an Error from the database leaves the status file naming
  // the patient it named before.
  const IniFile status = statusFile();
  status.write(zizo4Section, "PatientID", patient.kd_nr);
  status.write(zizo4Section, "UserID", qint64(userid));
  status.write(zizo4Section, "Visible", visible ? "1" : "0");
}

std::vector<MeasuredAction> Zizo4Control::ODBCGetPatientData(qint64 kd_nr) const {
  return withConnection([&](QSqlQuery& query) {
    // The loop below reads the columns by position, so a change to this list must be made there
    // too. The join leaves out actions without a session row, and the actionid orders actions of
    // the same moment, the higher id first.
    run(query,
        QString("SELECT a.actionid, a.createdate, a.description, a.datafmtcodestd, a.moduleid, a.publicdata "
                "FROM %1 a JOIN %2 s ON s.sessionid = a.sessionid WHERE s.clientid = ? "
                "ORDER BY a.createdate DESC, a.actionid DESC")
            .arg(actionTable, sessionsTable),
        {kd_nr});
    // Filled completely before the connection goes away; a patient without actions gives an empty
    // list.
    std::vector<MeasuredAction> actions;
    while (query.next()) {
      // A null column reads as an empty text, 0 or empty bytes and does not stop the loop.
      actions.push_back({.createdate = query.value(1).toDateTime(),
                         .description = query.value(2).toString().trimmed(),
                         .actionid = query.value(0).toLongLong(),
                         .formatCode = query.value(3).toInt(),
                         .moduleId = query.value(4).toLongLong(),
                         .publicData = query.value(5).toByteArray(),
                         .readOnly = true});
    }
    return actions;
  });
}

}  // namespace hearing
