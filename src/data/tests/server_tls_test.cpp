#include "data/database.h"
#include "data/engine/connection.h"
#include "data/errors.h"
#include "data/tables/frame/filialen.h"
#include "support/postgres_server.h"
#include "support/test.h"

namespace {

/// A certificate of another server for the same address, made as the trial server makes its own.
QString strangersCertificate(const QTemporaryDir& folder) {
  QProcess openssl;
  openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                            "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                            folder.filePath("fremd.key"), "-out", folder.filePath("fremd.crt")});
  EXPECT_TRUE(openssl.waitForFinished() && openssl.exitCode() == 0) << openssl.readAllStandardError().toStdString();
  return folder.filePath("fremd.crt");
}

void connectsEncryptedOnlyToTheServerThatTheRootCertificateVouchesFor(const QString& provider) {
  const PostgresServer& server = PostgresServer::shared();
  ServerLogin login = server.newDatabase();
  login.provider = provider;
  const DatabaseOptions options{.tables = {{tableOf<Filialen>()}}};
  const auto restore = qScopeGuard([] {
    qunsetenv("PGSSLMODE");
    qunsetenv("PGSSLROOTCERT");
  });
  qputenv("PGSSLMODE", "verify-full");
  qputenv("PGSSLROOTCERT", QFile::encodeName(server.certificate()));
  {
    const auto database = Database::openServer(login, Create::Yes, options);
    EXPECT_EQ(database->connection().readInt("SELECT COUNT(*) FROM pg_stat_ssl WHERE pid = pg_backend_pid() AND ssl"),
              1);
  }
  const QTemporaryDir folder;
  qputenv("PGSSLROOTCERT", QFile::encodeName(strangersCertificate(folder)));
  EXPECT_THAT([&] { Database::openServer(login, Create::No, options); },
              testing::ThrowsMessage<DataError>(testing::HasSubstr("ist nicht erreichbar")));
}

/// The shop switches TLS on and has the server verified through the variables of the server's own client library,
/// which every connection of Qt's own driver reads, and which the ODBC driver is handed.
TEST(ServerTls, ConnectsEncryptedOnlyToTheServerThatTheRootCertificateVouchesFor) {
  for (const char* provider : {"", "PostgreSQL Unicode"}) {
    SCOPED_TRACE(provider);
    connectsEncryptedOnlyToTheServerThatTheRootCertificateVouchesFor(provider);
  }
}

// The trial server takes the shop's login only over TLS, as a shop's own server is told to.
TEST(TrialServer, RefusesALoginWithoutTls) {
  const ServerLogin login = PostgresServer::shared().newDatabase();
  const auto restore = qScopeGuard([] { qunsetenv("PGSSLMODE"); });
  qputenv("PGSSLMODE", "disable");
  EXPECT_THAT([&] { Database::openServer(login, Create::Yes, {.tables = {{tableOf<Filialen>()}}}); },
              testing::ThrowsMessage<DataError>(testing::HasSubstr("ist nicht erreichbar")));
}

// Whoever unseals the shop's login to the trial server has the shop's data, not the server and its account: the user
// owns his database, makes the extension of the full-text search there himself, and may do nothing beyond.
TEST(TrialServer, GivesTheShopAUserWhoOwnsItsDatabaseAndNothingMore) {
  const auto database =
      Database::openServer(PostgresServer::shared().newDatabase(), Create::Yes, {.tables = {{tableOf<Filialen>()}}});
  Connection& server = database->connection();
  EXPECT_EQ(server.readInt("SELECT COUNT(*) FROM pg_roles WHERE rolname = current_user AND NOT (rolsuper OR "
                           "rolcreatedb OR rolcreaterole OR rolreplication OR rolbypassrls)"),
            1);
  for (const char* database : {"current_database()", "'yolzelto'"}) {
    EXPECT_EQ(server.readInt(QString("SELECT COUNT(*) FROM pg_database WHERE datname = %1 AND "
                                     "pg_get_userbyid(datdba) = current_user")
                                 .arg(database)),
              1)
        << database;
  }
  EXPECT_EQ(server.readInt("SELECT COUNT(*) FROM pg_extension WHERE extname = 'pg_trgm'"), 1);
  EXPECT_THROW(server.execute("COPY (SELECT 1) TO PROGRAM 'true'"), DataError) << "the server's account stays its own";
}

}  // namespace
