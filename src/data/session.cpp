/*
 * Gives access to the data in two ways: through cursors that the session shares by table name, and
 * through single records that go straight to `StoredRows`, past the cursors and their pending
 * changes. `saveAll` and `revertAll` work on the shared cursors only. Both ways use the connection
 * of the session's database, so a `Transaction` on it encloses them alike. A transaction that is
 * not committed by the end of its scope is rolled back.
 */
#include "data/session.h"

#include <QSqlRecord>

#include "data/engine/connection.h"
#include "data/engine/cursor_state.h"
#include "data/engine/schema.h"
#include "data/engine/stored_rows.h"

namespace {

// The key of `cursors_`: " Konto " and "konto" mean the same cursor.
QString aliasOf(const QString& name) { return name.trimmed().toLower(); }

// Number 0 is a row never stored, and a negative one a cursor's pending new row; neither can be
// addressed in the table.
void requireStored(const Record& row) {
  if (row.recno() <= 0) throw DataError("Der Datensatz ist noch nicht gespeichert.");
}

}  // namespace

Session::Session() : Session(Database::current()) {}
Session::Session(Database& database) : database_(&database) {}
Session::~Session() = default;

// A cursor that is already open is returned as it stands, so whoever asks for the table shares it
// with its earlier users.
AnyCursor Session::fileselect(const TablePtr& table) {
  const auto open = cursors_.find(aliasOf(table->name));
  if (open != cursors_.end()) return open->second;
  return cursors_.emplace(aliasOf(table->name), newCursor(table)).first->second;
}

AnyCursor Session::fileselectAtEof(const TablePtr& table) {
  const auto open = cursors_.find(aliasOf(table->name));
  if (open != cursors_.end()) {
    open->second.goEof();
    return open->second;
  }
  // Built here rather than by `newCursor`, which would also set a filter.
  const AnyCursor cursor(std::make_shared<CursorState>(std::make_unique<StoredRows>(*database_, table)));
  return cursors_.emplace(aliasOf(table->name), cursor).first->second;
}

// The cursor is not entered in `cursors_`: unless the caller does so, as `fileselect` does,
// `saveAll` and `revertAll` do not reach its changes.
AnyCursor Session::newCursor(const TablePtr& table, const Condition& filter) {
  const AnyCursor cursor(std::make_shared<CursorState>(std::make_unique<StoredRows>(*database_, table)));
  cursor.setFilter(filter);
  return cursor;
}

AnyCursor Session::cursor(const QString& alias) {
  const auto open = cursors_.find(aliasOf(alias));
  if (open != cursors_.end()) return open->second;
  const TablePtr table = database_->table(alias);
  if (!table) throw DataError(QString("Die Tabelle %1 ist nicht vorhanden.").arg(alias));
  return fileselect(table);
}

std::vector<AnyCursor> Session::changedCursors() const {
  std::vector<AnyCursor> changed;
  for (const auto& [alias, cursor] : cursors_) {
    // Working lists are passed over, so their changes neither count in `hasChanges` nor are saved
    // or reverted with the rest.
    if (!cursor.isWorkingList() && cursor.hasChanges()) changed.push_back(cursor);
  }
  return changed;
}

bool Session::hasChanges() const { return !changedCursors().empty(); }

void Session::saveAll(Force force) {
  if (!hasChanges()) return;
  Transaction transaction{*this};
  // The list is taken once, before the first save. If a save throws, `commit` is not reached and
  // the destructor of `transaction` rolls back the cursors saved before it.
  for (const AnyCursor& cursor : changedCursors()) cursor.newtableupdate(force);
  transaction.commit();
}

void Session::revertAll() {
  for (const AnyCursor& cursor : changedCursors()) cursor.ftablerevert();
}

std::optional<Record> Session::findRecno(const TablePtr& table, qint64 recno) const {
  return StoredRows(*database_, table).find(recno);
}

std::optional<Record> Session::hold(const TablePtr& table, qint64 recno) const {
  return StoredRows(*database_, table).hold(recno);
}

std::vector<Record> Session::hold(const TablePtr& table, std::vector<qint64> recnos) const {
  // With ascending numbers, two workstations that hold overlapping rows take them in the same
  // order and do not block each other crosswise. {7, 3, 0, 7} becomes {3, 7}; the result therefore
  // does not follow the caller's order.
  std::ranges::sort(recnos);
  recnos.erase(std::ranges::unique(recnos).begin(), recnos.end());
  std::erase(recnos, 0);
  // Few statements, each with a list of numbers that the engine takes, and each holding after the last one's rows.
  constexpr size_t portion = 500;
  std::vector<Record> held;
  const StoredRows rows(*database_, table);
  for (size_t first = 0; first < recnos.size(); first += portion) {
    const auto part = std::span(recnos).subspan(first, std::min(portion, recnos.size() - first));
    for (Record& row : rows.findAll(part, true)) held.push_back(std::move(row));
  }
  return held;
}

Record Session::insertRecord(Record row) {
  StoredRows rows(*database_, row.tablePtr());
  // Completing the row, which may issue its key, and storing it belong to one transaction, so that
  // no key is issued without its row.
  database_->connection().inOneTransaction([&] {
    rows.complete(row, RowStore::KeyUse::StoredAtOnce);
    row = rows.insert(row);
  });
  return row;
}

void Session::insertRecords(std::vector<Record>& rows) {
  if (rows.empty()) return;
  // A key is issued from what is stored, so rows that take keys go one by one.
  if (!rows.front().table().keys.empty()) {
    for (Record& row : rows) row = insertRecord(row);
    return;
  }
  // All rows must be of the first one's table, since that one alone decides on the keys and on
  // where they are stored.
  StoredRows stored(*database_, rows.front().tablePtr());
  database_->connection().inOneTransaction([&] {
    for (Record& row : rows) stored.complete(row, RowStore::KeyUse::StoredAtOnce);
    stored.insertAll(rows);
  });
}

std::optional<qint64> Session::copyRows(const TablePtr& source, const Condition& filter, const TablePtr& target,
                                        const std::vector<std::pair<FieldInfo, FieldInfo>>& takenFrom,
                                        const std::vector<Assignment>& values) {
  // Rows that take keys cannot be copied by one statement, as their keys are issued row by row.
  // The empty answer tells the caller that nothing was copied.
  if (!target->keys.empty()) return std::nullopt;
  std::optional<qint64> copied;
  database_->connection().inOneTransaction([&] {
    copied = StoredRows(*database_, target).insertCopies(StoredRows(*database_, source), filter, takenFrom, values);
  });
  return copied;
}

bool Session::isHeld(const Record& row) const { return database_->connection().holds(row.heldIn()); }

void Session::update(Record& row, Force force) {
  requireStored(row);
  if (!row.isChanged()) return;
  // While the row is still held, no other workstation can have changed it, so it is overwritten
  // without a comparison and `force` plays no part. Otherwise the row is replaced by what the
  // store returns.
  if (Record* const one = &row; isHeld(row)) return StoredRows(*database_, row.tablePtr()).overwriteAll({&one, 1});
  row = StoredRows(*database_, row.tablePtr()).update(row, force, Compare::Derived);
}

void Session::update(std::span<Record* const> rows) {
  std::vector<Record*> held;
  // All rows are checked before the first is written, so an unsaved row or one of another table
  // leaves the whole list unwritten.
  for (Record* row : rows) {
    requireStored(*row);
    if (row->table().name != rows.front()->table().name)
      throw DataError("Datensätze verschiedener Tabellen (" + rows.front()->table().name + ", " + row->table().name +
                      ") können nicht zusammen gespeichert werden.");
    if (isHeld(*row)) held.push_back(row);
  }
  if (!held.empty()) StoredRows(*database_, held.front()->tablePtr()).overwriteAll(held);
  for (Record* row : rows) {
    // Rows no longer held, or never held, need the comparison with what is stored and go one by
    // one.
    if (!isHeld(*row)) update(*row);
  }
}

void Session::remove(const Record& row) {
  requireStored(row);
  StoredRows(*database_, row.tablePtr()).remove(row.recno());
}

std::vector<Record> Session::sqlexecute(const TablePtr& result, const QString& select, const std::vector<Value>& values,
                                        Plan plan) const {
  // For each column of the result, the field that it fills, or -1.
  std::vector<int> targets;
  int recnoColumn = -1;
  QList<Value> blank;
  for (const FieldInfo& field : result->fields()) blank << Value::emptyOf(field.type);

  std::vector<Record> rows;
  database_->connection().read(
      {withTablesResolved(select, *database_), values},
      [&](const QSqlQuery& query) {
        // True for the first row only, as each visit adds one. The columns are matched to fields
        // by name here, once for the whole result: with the fields `art_nr` and `stk`, the columns
        // `recno`, `stk` and `summe` give the targets -1, 1 and -1.
        if (rows.empty()) {
          const QSqlRecord columns = query.record();
          recnoColumn = columns.indexOf("recno");
          for (int column = 0; column < columns.count(); ++column) {
            const FieldInfo* field = result->find(columns.fieldName(column));
            targets.push_back(field ? result->indexOf(*field) : -1);
          }
        }
        // Fields for which the SELECT has no column keep the empty value of their type.
        QList<Value> row = blank;
        for (int column = 0; column < int(targets.size()); ++column) {
          if (targets[column] >= 0)
            row[targets[column]] = fromStorage(query.value(column), result->fields()[targets[column]]);
        }
        // Without a column `recno` the rows get the number 0, and `update` and `remove` refuse
        // them as not stored.
        rows.emplace_back(result, recnoColumn < 0 ? 0 : query.value(recnoColumn).toLongLong(), row);
      },
      plan);
  return rows;
}

Transaction::Transaction(const Session& session) : Transaction(session.database()) {}
Transaction::Transaction(Database& database) : database_(&database) { database_->connection().begin(); }

// `began_` keeps the answer of `beginAtOnce`. If it is false, this object has no transaction, and
// both `commit` and the destructor do nothing.
Transaction::Transaction(const Session& session, const AtOnce& lock)
    : database_(&session.database()),
      began_(database_->connection().beginAtOnce(lock.topic.text(), lock.key.toText())) {}

Transaction::~Transaction() {
  if (began_ && !committed_) database_->connection().rollback();
}

void Transaction::names(const QString& action) const { database_->connection().nameAction(action); }

void Transaction::commit() {
  if (!began_ || committed_) return;
  const auto committed = database_->connection().commit();
  // Set between the two calls on purpose: if `commit` throws, the destructor still rolls back,
  // whereas an exception from `runCommitted` no longer can undo what is committed.
  committed_ = true;
  Connection::runCommitted(committed);
}

// The key is compared as text, so values of different types with the same text share one lock.
void Transaction::lock(const LockTopic& topic, const Value& key) const {
  database_->connection().lockKey(topic.text(), key.toText());
}

void Transaction::allowLargeSorts() const { database_->connection().allowLargeSorts(); }

// Asks about the current database only, and first whether there is one.
bool Transaction::isOpen() { return Database::hasCurrent() && Database::current().connection().inTransaction(); }
