#pragma once

#include "data/cursor.h"
#include "data/errors.h"
#include "data/lock_topic.h"
#include "data/plan.h"
#include "data/query.h"

class Database;

/// A window's or a rule's way to the shop's data. It offers two ways of working:
///  - cursors (`fileselect`), one for each table, which keep a place and pending changes for a window;
///  - rows as values (`rows`, `find`, `insert`, `update`), which act on the stored data at once, for rules.
/// A child window that is handed its caller's session shares the caller's cursors. Pending changes end with the
/// session.
class Session {
 public:
  /// On the database that the program has opened.
  Session();
  explicit Session(Database& database);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Database& database() const { return *database_; }

  /// The session's cursor on a table. The first call opens it, in stored order and on the first record.
  template <class T>
  Cursor<T> fileselect() {
    return Cursor<T>(fileselect(tableOf<T>()));
  }
  AnyCursor fileselect(const TablePtr& table);
  /// The session's cursor on a table, at the end of its rows, for a window that places it itself. Opening it reads no
  /// row.
  template <class T>
  Cursor<T> fileselectAtEof() {
    return Cursor<T>(fileselectAtEof(tableOf<T>()));
  }
  AnyCursor fileselectAtEof(const TablePtr& table);
  /// A further cursor on a table, with its own place and changes; the session does not keep it.
  template <class T>
  Cursor<T> newCursor(const Condition& filter = {}) {
    return Cursor<T>(newCursor(tableOf<T>(), filter));
  }
  AnyCursor newCursor(const TablePtr& table, const Condition& filter = {});
  /// The cursor of a name that comes from data, opening a declared table when needed; a DataError without one.
  AnyCursor cursor(const QString& alias);

  /// Whether any of the session's cursors on tables has pending changes; storing them all in one transaction;
  /// discarding them all.
  bool hasChanges() const;
  void saveAll(Force force = Force::No);
  void revertAll();

  template <class T>
  Query<T> rows(const Condition& condition = {}) const {
    return {*database_, tableOf<T>(), condition};
  }
  /// One of the tables that have the group of fields T, chosen at run time.
  template <class T>
  Query<T> rows(const TablePtr& table, const Condition& condition = {}) const {
    return {*database_, table, condition};
  }
  /// The first stored row that meets the condition.
  template <class T>
  std::optional<Row<T>> find(const Condition& condition) const {
    return rows<T>(condition).first();
  }
  template <class T>
  std::optional<Row<T>> findRecno(qint64 recno) const {
    const auto record = findRecno(tableOf<T>(), recno);
    return record ? std::optional(Row<T>(*record)) : std::nullopt;
  }
  std::optional<Record> findRecno(const TablePtr& table, qint64 recno) const;
  /// The row as it is stored now, held until the open transaction ends; see `Query::held`.
  std::optional<Record> hold(const TablePtr& table, qint64 recno) const;
  template <class T>
  std::optional<Row<T>> hold(qint64 recno) const {
    const auto record = hold(tableOf<T>(), recno);
    return record ? std::optional(Row<T>(*record)) : std::nullopt;
  }
  /// Those of the rows that are stored, held as one is, in the order of their numbers: a step that changes several
  /// rows of a table holds them so before it changes any, so that two steps that share some wait rather than deadlock.
  std::vector<Record> hold(const TablePtr& table, std::vector<qint64> recnos) const;

  /// Stores a new row. Keys and defaults fill those of their fields that are empty. Answers the row as stored.
  template <class T>
  Row<T> insert(const Row<T>& row) {
    return Row<T>(insertRecord(row));
  }
  Record insertRecord(Record row);
  /// Inserts rows of one table as `insertRecord` does: in a few statements where the table issues no keys.
  void insertRecords(std::vector<Record>& rows);
  /// Copies the rows of `source` that meet the filter into `target`, which issues no keys, in one statement: the fields
  /// that both have, those of `takenFrom` from the other field, and those of `values` set. Nothing when the engine
  /// cannot make a column of the target so; then the caller copies row by row.
  std::optional<qint64> copyRows(const TablePtr& source, const Condition& filter, const TablePtr& target,
                                 const std::vector<std::pair<FieldInfo, FieldInfo>>& takenFrom,
                                 const std::vector<Assignment>& values = {});
  /// Stores the changed fields of a row that was read from a table. One read held in the open transaction (`hold`,
  /// `Query::held`, `firstHeld`) is written as it is: nobody can have changed it since. Any other is compared with what
  /// is stored now, and a field that another workstation changed meanwhile is a ConflictError, unless it changed it to
  /// the same value (`Compare::Derived`) or `force` says to skip the comparison.
  void update(Record& row, Force force = Force::No);
  /// The same for rows of one table, those held in one statement for many; rows of several tables are a DataError.
  template <class T>
  void update(Rows<T>& rows) {
    std::vector<Record*> records;
    for (Row<T>& row : rows) records.push_back(&row);
    update(records);
  }
  void update(std::span<Record* const> rows);
  void remove(const Record& row);

  /// For joins and groups, in SQL that both engines understand. `{auftrag}` stands for the rows of that table that are
  /// not deleted, with their record number as `recno`; each `?` takes one of the values. The columns of the result fill
  /// the fields of T that have their names. Dates are texts "2026-12-24" (empty: ""), logicals 0 and 1, and no stored
  /// value is null. Sort texts afterwards, in memory: the engines' own orders differ. `plan` as for the engine's
  /// statements: a join that seeks by one key may keep its plan.
  template <class T>
  Rows<T> sql(const QString& select, const std::vector<Value>& values = {}) const {
    return rowsOf<T>(sqlexecute(tableOf<T>(), select, values));
  }
  std::vector<Record> sqlexecute(const TablePtr& result, const QString& select, const std::vector<Value>& values,
                                 Plan plan = Plan::ForTheValues) const;

 private:
  std::vector<AnyCursor> changedCursors() const;
  /// Whether the row was read held in the open transaction, by a save point that has not been rolled back.
  bool isHeld(const Record& row) const;

  Database* database_;
  std::map<QString, AnyCursor> cursors_;
};

/// All or nothing. It rolls back unless `commit` is called; one inside another is a save point. What waits for the
/// commit (files, see data/committed_files/committed_files.h) follows the commit of the outermost one. Other
/// workstations write beside it; what it writes holds the rows until it ends. A check that guards a write holds what it
/// checks: the rows
/// (`Query::held`, `Session::hold`) or, where it asks whether a row exists, the key that it asks for (`lock`). No
/// dialog, outside program or event loop may run inside one, since what it holds waits for it.
class Transaction {
 public:
  explicit Transaction(const Session& session);
  explicit Transaction(Database& database);
  /// Begins only if that needs no wait for another workstation, holding the key as `lock` does; for a write that
  /// may as well be left when it would have to wait. Whether it began, the operator says; if not, `commit` does
  /// nothing.
  struct AtOnce {
    LockTopic topic;
    Value key;
  };
  Transaction(const Session& session, const AtOnce& lock);
  explicit operator bool() const { return began_; }
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void commit();
  /// Holds, until the outermost transaction ends, a key of a topic, so that a check of the rows that it names and the
  /// write that follows happen on one workstation at a time: "is this employee clocked in" locks the employee's code
  /// under the time clock's topic. Another workstation that locks the same waits. A topic is best named by the table
  /// (`topicOf<Zeiterfass>()`).
  void lock(const LockTopic& topic, const Value& key) const;
  /// Lets the statements of this transaction sort and group the rows of whole tables in memory, as a comparison of
  /// every customer with its orders does, where the engine would otherwise write them out and read them back.
  void allowLargeSorts() const;
  /// Names what the transaction stores ("Bon 000123"), for the messages that tell what became of it should the
  /// answer to its COMMIT be lost.
  void names(const QString& action) const;
  /// Whether one is open on the program's database.
  static bool isOpen();

 private:
  Database* database_;
  bool began_ = true;
  bool committed_ = false;
};
