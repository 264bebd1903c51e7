#include "data/database.h"
#include "data/engine/connection.h"
#include "data/errors.h"
#include "data/tables/frame/filialen.h"
#include "support/posing_server.h"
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

const QStringList providers{"", "PostgreSQL Unicode", "PostgreSQL ANSI"};
const DatabaseOptions options{.tables = {{tableOf<Filialen>()}}};

bool encrypted(const ServerLogin& login) {
  const auto database = Database::openServer(login, Create::Yes, options);
  return database->connection().readInt("SELECT COUNT(*) FROM pg_stat_ssl WHERE pid = pg_backend_pid() AND ssl") == 1;
}

// A login goes by Qt's own driver and by both of the ODBC driver's, encrypted, to the server that the root vouches
// for, or to one that proves to know it on this very connection.
TEST(ServerTls, ConnectsEncryptedToTheServerThatTheRootVouchesForOrThatBindsTheLogin) {
  const QTemporaryDir folder;
  for (const QString& provider : providers) {
    SCOPED_TRACE(provider.toStdString());
    ServerLogin login = PostgresServer::shared().newDatabase();
    login.provider = provider;
    EXPECT_TRUE(encrypted(login));
    login.check = ServerCheck::ChannelBinding;
    EXPECT_TRUE(encrypted(login));

    login.check = ServerCheck::Certificate;
    login.rootCertificate = strangersCertificate(folder);
    EXPECT_THAT([&] { Database::openServer(login, Create::No, options); },
                testing::ThrowsMessage<DataError>(testing::HasSubstr("Zertifikat für seinen Namen")));
    login.rootCertificate = folder.filePath("none.crt");
    EXPECT_THAT([&] { Database::openServer(login, Create::No, options); },
                testing::ThrowsMessage<DataError>(testing::AllOf(testing::HasSubstr("Stammzertifikat fehlt"),
                                                                 testing::HasSubstr("pgServerCheck=binding"),
                                                                 testing::HasSubstr("pgServerCheck=none"))));
  }
}

// Whoever answers in the server's place, without TLS or with a certificate that nobody signed, gets no password from
// any of the ways to the server, unless the shop has said that its server cannot be checked.
TEST(ServerTls, GivesNoPasswordToAStrangerWhoPosesAsTheServer) {
  const QString root = PostgresServer::shared().certificate();
  for (const auto mode : {PosingServer::Mode::Plain, PosingServer::Mode::Tls}) {
    const PosingServer stranger(mode);
    for (const QString& provider : providers) {
      for (const ServerCheck check : {ServerCheck::Certificate, ServerCheck::ChannelBinding}) {
        SCOPED_TRACE(testing::Message() << provider.toStdString() << " check " << int(check) << " mode " << int(mode));
        const ServerLogin login{.host = "127.0.0.1",
                                .port = stranger.port(),
                                .database = "yolzelto",
                                .user = "zelto",
                                .password = "geheim",
                                .provider = provider,
                                .check = check,
                                .rootCertificate = root};
        EXPECT_THAT([&] { Database::openServer(login, Create::No, options); },
                    testing::ThrowsMessage<DataError>(testing::HasSubstr("Kennwort wurde nicht gesendet")));
      }
    }
    EXPECT_EQ(stranger.passwords(), QStringList{}) << int(mode);
  }
  // The stand-in would take it, as it would without TLS.
  const PosingServer stranger(PosingServer::Mode::Tls);
  EXPECT_THROW(
      Database::openServer({"127.0.0.1", stranger.port(), "yolzelto", "zelto", "geheim", {}, ServerCheck::None},
                           Create::No, options),
      DataError);
  EXPECT_TRUE(stranger.passwords().contains("geheim"));
}

// A server whose certificate the root vouches for but which has expired is told as that, with its date and what its
// administrator renews, never as an impostor; it gets no password either.
TEST(ServerTls, TellsAnExpiredCertificateAsExpired) {
  const PosingServer server(PosingServer::Mode::Expired);
  for (const QString& provider : providers) {
    SCOPED_TRACE(provider.toStdString());
    const ServerLogin login{.host = "127.0.0.1",
                            .port = server.port(),
                            .database = "yolzelto",
                            .user = "zelto",
                            .password = "geheim",
                            .provider = provider,
                            .check = ServerCheck::Certificate,
                            .rootCertificate = server.rootCertificate()};
    EXPECT_THAT([&] { Database::openServer(login, Create::No, options); },
                testing::ThrowsMessage<DataError>(testing::AllOf(
                    testing::HasSubstr("Das Zertifikat des Servers 127.0.0.1 ist am 30.11.2020 um"),
                    testing::HasSubstr("abgelaufen. Der Administrator des Servers erneuert es"),
                    testing::HasSubstr("Kennwort wurde nicht gesendet"), testing::Not(testing::HasSubstr("anderer")))));
  }
  EXPECT_EQ(server.passwords(), QStringList{});
}

// The trial server takes the shop's login only over TLS, as a shop's own server is told to.
TEST(TrialServer, RefusesALoginWithoutTls) {
  const ServerLogin login = PostgresServer::shared().newDatabase();
  const auto remove = qScopeGuard([] { QSqlDatabase::removeDatabase("plain"); });
  QSqlDatabase plain = QSqlDatabase::addDatabase("QPSQL", "plain");
  plain.setHostName(login.host);
  plain.setPort(login.port);
  plain.setDatabaseName(login.database);
  plain.setConnectOptions("sslmode=disable");
  EXPECT_FALSE(plain.open(login.user, login.password));
  EXPECT_THAT(plain.lastError().databaseText(), HasText("no encryption"));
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
