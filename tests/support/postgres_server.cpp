/*
 * Steers a PostgreSQL server through `scripts/postgres`. The path in `file_` identifies the
 * server: it goes to the script with each command, and `lines()` reads from that file where the
 * server is and how to log in. Statements for the administrator each use a short-lived Qt
 * connection, and `newDatabase` creates its database through one. An object that started its
 * server stops it at the end; one made from a given file leaves it running.
 */
#include "support/postgres_server.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "support/folders.h"

namespace {

// "zelto_" and 32 hexadecimal digits, without braces or hyphens, make 38 characters: a name that
// SQL takes unquoted and that stays below PostgreSQL's usual limit of 63 bytes.
QString uniqueName() { return "zelto_" + QUuid::createUuid().toString(QUuid::Id128); }

int runScript(const QStringList& arguments) { return QProcess::execute(sourcePath("scripts/postgres"), arguments); }

}  // namespace

PostgresServer::PostgresServer() : file_(QDir::temp().filePath(uniqueName())), owned_(true) {
  control("start", {QString::number(QCoreApplication::applicationPid())});
}

PostgresServer::~PostgresServer() {
  if (owned_) runScript({"stop", file_});
}

PostgresServer& PostgresServer::shared() {
  // Never destroyed: the script removes a server when the program that started it has ended.
  static auto* const server = qEnvironmentVariableIsSet("ZELTO_TEST_POSTGRES")
                                  ? new PostgresServer(qEnvironmentVariable("ZELTO_TEST_POSTGRES"))
                                  : new PostgresServer;
  return *server;
}

void PostgresServer::control(const QString& command, const QStringList& more) const {
  // `QProcess::execute` returns a negative number when the script cannot start or crashes, so this
  // catches those cases too.
  if (runScript(QStringList{command, file_} + more) != 0) throw Error("scripts/postgres " + command + " has failed");
}

void PostgresServer::halt() { control("halt"); }
void PostgresServer::resume() { control("start"); }

QStringList PostgresServer::lines() const {
  QFile file(file_);
  if (!file.open(QIODevice::ReadOnly)) throw Error("No server is running: " + file_);
  return QString(file.readAll()).split('\n');
}

QString PostgresServer::certificate() const { return lines().value(0) + "/server.crt"; }

namespace {

/// Runs the statement in the server's own database "postgres", as the administrator.
void runAsAdministrator(const QStringList& lines, const QString& statement) {
  const QString name = uniqueName();
  // Declared before the connection and the query, so it runs after both are destroyed; Qt
  // complains when a connection is removed while still in use.
  const auto remove = qScopeGuard([&] { QSqlDatabase::removeDatabase(name); });
  QSqlDatabase server = QSqlDatabase::addDatabase("QPSQL", name);
  server.setHostName("127.0.0.1");
  server.setPort(lines.value(1).toInt());
  server.setDatabaseName("postgres");
  if (!server.open(lines.value(4), lines.value(5))) throw Error(server.lastError().text());
  QSqlQuery query(server);
  if (!query.exec(statement)) throw Error(query.lastError().text());
}

}  // namespace

void PostgresServer::administer(const QString& statement) const { runAsAdministrator(lines(), statement); }

ServerLogin PostgresServer::newDatabase() const {
  const QStringList lines = this->lines();
  const ServerLogin login{.host = "127.0.0.1",
                          .port = lines.value(1).toInt(),
                          .database = uniqueName(),
                          .user = lines.value(2),
                          .password = lines.value(3),
                          .rootCertificate = lines.value(0) + "/server.crt"};
  runAsAdministrator(lines, "CREATE DATABASE " + login.database + " OWNER " + login.user);
  return login;
}
