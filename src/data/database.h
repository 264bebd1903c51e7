#pragma once

#include <chrono>

#include "data/errors.h"
#include "data/table.h"

class CommitDoubts;
class Connection;
class Schema;

/// Whether opening may make a new, empty shop where there is none.
enum class Create { No, Yes };

/// How the client makes sure that the password goes to the shop's server and to nobody who answers in its place.
enum class ServerCheck {
  /// Over TLS, to a server whose certificate names its host and is signed by the root that the login names.
  Certificate,
  /// Over TLS, by a login that the server proves to know and that is bound to this very connection; the server's
  /// certificate is not checked.
  ChannelBinding,
  /// Not at all: encrypted where the server offers it, and whoever answers gets the password.
  None
};

/// How to reach a PostgreSQL server. An empty `provider` takes Qt's own driver, any other is an ODBC driver's name.
struct ServerLogin {
  QString host;
  int port = 5432;
  QString database;
  QString user;
  QString password;
  QString provider;
  ServerCheck check = ServerCheck::Certificate;
  /// A file of the certificates that may sign the server's own; asked for by the `Certificate` check.
  QString rootCertificate = {};
};

/// The options of the server's client library that make a connection as safe as the login's check asks, for the
/// connect options of Qt's own driver. A DataError when a root is asked for and its file is not there, or when a
/// path holds a character that would change the options' meaning.
QString serverSafetyOptions(const ServerLogin& login);
/// The ODBC connection string of the login, for the driver named by `provider`, with the same safety. Refuses a host,
/// database or user with a character that would change its meaning.
QString odbcConnectionString(const ServerLogin& login);

struct DatabaseOptions {
  /// The names under which the tables `auftrag` and `cauftrag` are stored, where they are not their own.
  QString Auf2Name;
  QString Cauf2Name;
  /// The tables to make or extend on opening, in place of the declared ones.
  std::optional<std::vector<TablePtr>> tables;
};

/// Where the database tells how far its own long work has come, such as building the search index on older data: a
/// progress window, which goes when `done` reaches `total`. Without one nothing is shown.
using WorkDisplay = std::function<void(const QString& text, qint64 done, qint64 total)>;
void setWorkDisplay(WorkDisplay display);
/// For the data layer, and for rules whose work over many rows cannot be stopped.
void showWork(const QString& text, qint64 done, qint64 total);

/// Where the data layer writes what the shop should know of although no action failed, such as a commit whose
/// outcome was settled only after the connection had broken. Without one it goes to the program's warnings.
using DataLog = std::function<void(const QString& text)>;
void setDataLog(DataLog log);
void logDataNotice(const QString& text);

/// A COMMIT that a server has not answered yet.
struct SilentCommit {
  /// The database, for messages.
  QString place;
  /// What the transaction stores, as `Transaction::names` named it; empty where nothing named it.
  QString action;
  std::chrono::milliseconds silent{0};
  /// The answer has come, or the wait was given up: what shows the wait goes.
  bool over = false;
};
/// Where the data layer waits while a server does not answer a COMMIT: asked about ten times a second, it keeps the
/// windows painted and answers whether to wait on. False gives the answer up: the outcome is then in doubt, as after a
/// broken line (see `Database::takeOutcomes`). Without one the wait goes on until the server answers or the line
/// breaks.
using CommitWait = std::function<bool(const SilentCommit& commit)>;
void setCommitWait(CommitWait wait);
/// For the data layer.
bool waitOnCommit(const SilentCommit& commit);

/// The shop's tables, in a SQLite container or on a PostgreSQL server, and the one connection to them. Opening adds the
/// declared tables, columns and indexes that are missing and never drops any. Every failure is a DataError with a text
/// for the user. When the connection to a server is lost, the next use connects again.
class Database {
 public:
  static std::unique_ptr<Database> openContainer(const QString& file, Create create,
                                                 const DatabaseOptions& options = {});
  /// With Create::Yes the database on the server is made too, when it is missing and the user may do so.
  static std::unique_ptr<Database> openServer(const ServerLogin& login, Create create,
                                              const DatabaseOptions& options = {});
  ~Database();

  /// The database that the program has opened; a DataError without one.
  static Database& current();
  static bool hasCurrent();
  /// Null closes it.
  static void setCurrent(std::unique_ptr<Database> database);
  /// For tests of two workstations in one process: puts another in its place, and gives the one that was current back.
  static std::unique_ptr<Database> exchangeCurrent(std::unique_ptr<Database> database);
  /// For tests: with false, containers opened from now on do not wait for the disk.
  static void setDurable(bool durable);

  bool isServer() const;
  /// Whether the table is held on a server.
  bool checkifsql(const QString& table) const { return isServer() && hasTable(table); }
  bool hasTable(const QString& table) const;
  bool hasColumn(const QString& table, const QString& column) const;
  /// Makes the table, or adds the fields and orders that it lacks. `fill` may store rows in it before its new indexes
  /// are laid: an index built over many rows at once costs the engine far less than one kept up with each row.
  void createTable(const TablePtr& table, const std::function<void()>& fill = {});
  /// The structure of a stored table, also of one that was made at run time; null when there is no such table.
  TablePtr table(const QString& name) const;
  QStringList tableNames() const;

  /// Copies all tables with their record numbers, deleted rows and counters, in one transaction. A target that already
  /// holds rows is refused.
  void copyTo(Database& target) const;

  /// Keeps, in the workstation's file (or, where that cannot be written, in the next of `files`), the actions whose
  /// outcome a lost answer left in doubt, and settles those that an earlier run left there; see `takeOutcomes`.
  void keepOutcomesIn(const QStringList& files) const;
  /// What became of the actions whose outcome was in doubt, each once it is known, and those still in doubt: for the
  /// user, before the next action of that kind.
  QStringList takeOutcomes() const;
  /// Whether the action that an `OutcomeUnknown` named was stored; nothing while that is not known. One stored stays
  /// known so, also to the next runs of the workstation, until `forgetStoredOutcomes`: nothing that follows a commit
  /// was done after it, and the program does that once it knows.
  std::optional<bool> wasStored(const QString& action) const;
  /// Forgets, also for the next runs, which actions in doubt were stored, once what they left undone is owed again.
  void forgetStoredOutcomes() const;
  /// What the open transaction stores, as `Transaction::names` named it; empty where nothing named it.
  QString actionNamed() const;

  // For the data layer
  Connection& connection() const { return *connection_; }
  Schema& schema() const { return *schema_; }

 private:
  Database(std::unique_ptr<CommitDoubts> doubts, std::unique_ptr<Connection> connection, Create create,
           const DatabaseOptions& options);

  /// What became of the connection's commits, which it hands over here; it outlives the connection.
  std::unique_ptr<CommitDoubts> doubts_;
  std::unique_ptr<Connection> connection_;
  std::unique_ptr<Schema> schema_;
};
