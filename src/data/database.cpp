/*
 * Opens a shop's database, holds the program's current one and copies one database into another.
 * Opening builds three parts in turn: the commit doubts, a connection that reports to them, and a
 * schema on that connection, which makes or extends the tables. Questions about tables then go to
 * the schema, those about unanswered commits to the doubts and the connection. The hooks for
 * progress, notices and waiting are shared by the whole process and may be unset.
 */
#include "data/database.h"

#include "core/files.h"
#include "data/commit_outcome/commit_doubts.h"

#include "data/engine/connection.h"
#include "data/engine/schema.h"
#include "data/engine/stored_rows.h"
#include "data/tables/common/commit_marks.h"

namespace {

/// The values that one INSERT of a copy carries at most.
constexpr size_t valuesPerInsert = 2000;

// Read only when a container is opened, so a change leaves open databases as they are.
bool durableWrites = true;
WorkDisplay workDisplay;
DataLog dataLog;
CommitWait commitWait;
std::unique_ptr<Database> currentDatabase;

// Gathers rows into INSERT statements of many rows, which spares a statement for each. Rows marked
// as deleted are copied with their mark and record number.
void copyRows(Connection& source, Connection& target, const Layout& layout) {
  Sql rows;
  const auto flush = [&] {
    if (rows.values.empty()) return;
    // The exchange empties the buffer in the same step, so the next batch starts afresh.
    target.write(Sql("INSERT INTO " + layout.name + " (" + layout.insertList + ") VALUES ") + std::exchange(rows, {}));
  };
  forEachStoredRow(source, layout, [&](const Record& row, bool deleted) {
    rows.add(", ", Sql("(?, ?", {row.recno(), deleted}) + layout.valuesOf(row) + ")");
    // At 20 values a row, the 100th row reaches 2000 and sends the statement.
    if (rows.values.size() >= valuesPerInsert) flush();
  });
  // Sends the last, partly filled batch; for an empty table there is none.
  flush();
  // Gives the server's query planner statistics on the rows just loaded.
  if (target.isServer()) target.execute("ANALYZE " + layout.name);
}

// Looks for one row in each table. Rows marked as deleted count too, as the query does not leave
// them out.
bool holdsRows(const Database& database) {
  return std::ranges::any_of(database.schema().storedNames(), [&](const QString& name) {
    // Every commit leaves its mark.
    if (name == tableOf<CommitMarks>()->name) return false;
    return database.connection().readInt("SELECT 1 FROM " + quotedName(name) + " LIMIT 1") == 1;
  });
}

}  // namespace

void setWorkDisplay(WorkDisplay display) { workDisplay = std::move(display); }

void showWork(const QString& text, qint64 done, qint64 total) {
  if (workDisplay) workDisplay(text, done, total);
}

void setDataLog(DataLog log) { dataLog = std::move(log); }

void logDataNotice(const QString& text) {
  if (dataLog)
    dataLog(text);
  else
    qWarning("%s", qPrintable(text));
}

void setCommitWait(CommitWait wait) { commitWait = std::move(wait); }

bool waitOnCommit(const SilentCommit& commit) { return !commitWait || commitWait(commit); }

// Members are initialised in the order of their declaration, so the connection is in place when
// the schema takes it. When opening the schema throws, no Database comes into being and the parts
// already made are released.
Database::Database(std::unique_ptr<CommitDoubts> doubts, std::unique_ptr<Connection> connection, Create create,
                   const DatabaseOptions& options)
    : doubts_(std::move(doubts)),
      connection_(std::move(connection)),
      schema_(std::make_unique<Schema>(*connection_, options)) {
  schema_->open(options.tables ? *options.tables : declaredTables(), create);
}

// Defined here because the header only declares the types that the pointers own, and deleting them
// needs their full definitions.
Database::~Database() = default;

std::unique_ptr<Database> Database::openContainer(const QString& file, Create create, const DatabaseOptions& options) {
  auto doubts = std::make_unique<CommitDoubts>();
  // The connection is given the doubts by reference. They lie on the heap, so they stay at the
  // same address when their pointer moves into the Database.
  auto connection = Connection::toContainer(file, create, durableWrites, *doubts);
  return std::unique_ptr<Database>(new Database(std::move(doubts), std::move(connection), create, options));
}

std::unique_ptr<Database> Database::openServer(const ServerLogin& login, Create create,
                                               const DatabaseOptions& options) {
  auto doubts = std::make_unique<CommitDoubts>();
  auto connection = Connection::toServer(login, create, *doubts);
  return std::unique_ptr<Database>(new Database(std::move(doubts), std::move(connection), create, options));
}

Database& Database::current() {
  if (!currentDatabase) throw DataError("Die Datenbank ist nicht geöffnet.");
  return *currentDatabase;
}

bool Database::hasCurrent() { return currentDatabase != nullptr; }

void Database::setCurrent(std::unique_ptr<Database> database) {
  // It must be closed while Qt's drivers are still loaded.
  static std::once_flag once;
  // Registered once, however often the current database changes; the routine closes whichever is
  // current at the end.
  std::call_once(once, [] { qAddPostRoutine([] { currentDatabase.reset(); }); });
  // The former database is closed here, when its successor is already open.
  currentDatabase = std::move(database);
}

// Closes nothing: the former database passes to the caller. Unlike setCurrent it registers no
// closing at exit.
std::unique_ptr<Database> Database::exchangeCurrent(std::unique_ptr<Database> database) {
  return std::exchange(currentDatabase, std::move(database));
}

void Database::setDurable(bool durable) { durableWrites = durable; }

void Database::keepOutcomesIn(const QStringList& files) const {
  // The files come first, so that doubts left there by an earlier run can be settled along with
  // those of this one.
  doubts_->keepIn(files);
  connection_->settleDoubts();
}

QStringList Database::takeOutcomes() const {
  // Settled before they are taken, so that the answer includes what can be found out by now.
  connection_->settleDoubts();
  return doubts_->take(connection_->place());
}

std::optional<bool> Database::wasStored(const QString& action) const { return doubts_->wasStored(action); }

void Database::forgetStoredOutcomes() const { doubts_->forgetStored(); }
QString Database::actionNamed() const { return connection_->action(); }

bool Database::isServer() const { return connection_->isServer(); }
// The lookup goes by the stored name, which the options may have made different from the one asked
// for.
bool Database::hasTable(const QString& table) const { return schema_->has(schema_->storedName(table)); }
void Database::createTable(const TablePtr& table, const std::function<void()>& fill) {
  schema_->extend(schema_->storedName(table->name), table, fill);
}
TablePtr Database::table(const QString& name) const { return schema_->structure(schema_->storedName(name)); }
QStringList Database::tableNames() const { return schema_->storedNames(); }

bool Database::hasColumn(const QString& table, const QString& column) const {
  const TablePtr structure = this->table(table);
  return structure && structure->find(column);
}

void Database::copyTo(Database& target) const {
  Connection& destination = target.connection();
  const auto copy = [&] {
    // Checked within the target's transaction and before its first change.
    if (holdsRows(target)) {
      throw Refusal(QString("Die Datenbank %1 enthält bereits Geschäftsdaten und wird nicht überschrieben.")
                        .arg(destination.place()));
    }
    for (const QString& name : schema_->storedNames()) {
      target.schema().extend(name, schema_->structure(name));
      copyRows(*connection_, destination, {schema_->structure(name), *target.schema().structure(name), name});
      // The rows came with their own record numbers, so the target's numbering must go on above
      // them, or a later new row could get a number already in use.
      destination.keepRecordNumbersAbove(name);
    }
    // Clears the counters that the target already has, so that it ends up with just those of the
    // source.
    destination.write("DELETE FROM _counters");
    connection_->read("SELECT name, value FROM _counters", [&](const QSqlQuery& row) {
      destination.write({"INSERT INTO _counters VALUES (?, ?)", {row.value(0).toString(), row.value(1).toLongLong()}});
    });
  };
  // A transaction on the source keeps it still: on the container it is the only writer.
  connection_->inOneTransaction([&] { destination.allOrNothing(copy); });
}
