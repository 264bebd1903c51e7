/*
 * Runs the link to the ZIZO 4 database against a real PostgreSQL server, with a new database for
 * each test. A second connection plays the other program: it puts in the measurements that the
 * link has to read and looks at the patient that the link has written. The same reading is tried
 * directly and through an ODBC driver, and the failures check that the password reaches neither an
 * error message nor a foreign server.
 */
#include "hearing/audiograms/rules/zizo4_link.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "core/error.h"
#include "core/ini_file.h"
#include "support/folders.h"
#include "support/posing_server.h"
#include "support/postgres_server.h"
#include "support/test.h"
#include "support/zizo4_database.h"

namespace hearing {
namespace {

/// The ZIZO 4 side: its database with a patient's session and two actions.
class Zizo4Link : public testing::Test {
 protected:
  Zizo4Link() {
    control = {.ServerName = login.host,
               .Port = QString::number(login.port),
               .DatabaseName = login.database,
               .UserName = login.user,
               .Password = login.password,
               .RootCertificate = login.rootCertificate,
               .YolZizo4path = folder.path()};
    // The query ends with the constructor, which matters because the destructor removes this
    // connection by name, and Qt wants no query left on it by then.
    QSqlQuery query(zizo4Database(login, "zizo4-side"));
    for (const char* sql :
         {"INSERT INTO sessions VALUES (7, 4711, '2026-12-01')",
          "INSERT INTO action VALUES (70, 7, '2026-12-01 10:00', 'Tonaudiogramm', 2031660, 200, 0, '\\x0102', '')",
          "INSERT INTO action VALUES (71, 7, '2026-12-02 09:00', 'Sprache', 2031660, 100, 0, '', '')"})
      EXPECT_TRUE(query.exec(sql)) << sql;
  }
  ~Zizo4Link() override { QSqlDatabase::removeDatabase("zizo4-side"); }

  ServerLogin login = PostgresServer::shared().newDatabase();
  QTemporaryDir folder;
  Zizo4Control control;
};

TEST_F(Zizo4Link, HandsThePatientOverAndReadsTheMeasurements) {
  Zizo4Patient patient{.kd_nr = 4711, .vorname = "Anna", .name = "Huber", .gebdat = QDate(1950, 3, 4), .ort = "Linz"};
  control.ODBCSetPatientId(patient, 1, true);
  patient.ort = "Wels";
  // The second call, with another town, has to change the row of the first. The count below would
  // be 2 if it added one.
  control.ODBCSetPatientId(patient, 1, true);
  EXPECT_EQ(control.statusFile().value(zizo4Section, "PatientID"), "4711");

  QSqlQuery query(QSqlDatabase::database("zizo4-side"));
  ASSERT_TRUE(query.exec("SELECT count(*), max(city) FROM client WHERE clientid = 4711"));
  ASSERT_TRUE(query.next());
  EXPECT_EQ(query.value(0).toInt(), 1) << "a known patient is updated";
  EXPECT_EQ(query.value(1).toString(), "Wels");

  const std::vector<MeasuredAction> actions = control.ODBCGetPatientData(4711);
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0].actionid, 71) << "newest first";
  EXPECT_EQ(actions[1].publicData, QByteArray::fromHex("0102"));
  EXPECT_EQ(actions[1].formatCode, 200);
  EXPECT_TRUE(actions[1].readOnly);
  // A patient without actions gives an empty list, not an error.
  EXPECT_TRUE(control.ODBCGetPatientData(1).empty());
}

TEST_F(Zizo4Link, TheOdbcDriverOfTheSettingsReadsTheSameMeasurements) {
  // A named provider sends the reading through that ODBC driver; the other tests leave it empty.
  control.Provider = "PostgreSQL Unicode";
  const std::vector<MeasuredAction> actions = control.ODBCGetPatientData(4711);
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[1].publicData, QByteArray::fromHex("0102"));
  // A semicolon separates the entries of an ODBC connection string, so this server name would
  // bring in a driver of its own.
  control.ServerName += ";Driver=x";
  EXPECT_THROW(control.ODBCGetPatientData(4711), Error);
}

TEST_F(Zizo4Link, AnUnreachableDatabaseIsReportedWithoutThePassword) {
  control.Password = "geheim-4711";
  control.DatabaseName = "keine_datenbank";
  // The error is caught by hand because EXPECT_THROW would not let the test look at its message.
  try {
    control.ODBCGetPatientData(4711);
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_TRUE(error.message().contains("nicht erreichbar")) << error.what();
    EXPECT_FALSE(error.message().contains("geheim"));
  }
}

// Whoever answers in the server's place, without TLS or with a certificate that nobody signed, gets the ZIZO login
// neither through the ODBC driver nor directly.
TEST_F(Zizo4Link, GivesNoPasswordToAStrangerWhoPosesAsTheServer) {
  for (const auto mode : {PosingServer::Mode::Plain, PosingServer::Mode::Tls}) {
    const PosingServer stranger(mode);
    control.Port = QString::number(stranger.port());
    for (const char* provider : {"", "PostgreSQL Unicode"}) {
      // Both ways of connecting are tried with both checks, four attempts on each stranger.
      for (const ServerCheck check : {ServerCheck::Certificate, ServerCheck::ChannelBinding}) {
        control.Provider = provider;
        control.Check = check;
        EXPECT_THROW(control.ODBCGetPatientData(4711), Error) << provider << int(check);
      }
    }
    // An Error alone proves little, as it could come after the password was sent. What counts is
    // that the stranger has received none.
    EXPECT_EQ(stranger.passwords(), QStringList{}) << int(mode);
  }
}

}  // namespace
}  // namespace hearing
