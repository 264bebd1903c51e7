#pragma once

#include "data/database.h"
#include "data/engine/index_choice.h"
#include "data/engine/row_store.h"
#include "data/query.h"

/// The rows of a table in the database: the statements behind cursors and queries.
class StoredRows : public RowStore {
 public:
  StoredRows(Database& database, TablePtr table) : RowStore(std::move(table)), database_(database) {}

  Connection* connection() const override { return &database_.connection(); }
  std::vector<Record> fetch(const Selection& selection) const override;
  std::optional<Record> find(qint64 recno) const override;
  qint64 count(const Condition& filter) const override;
  Decimal sum(const FieldInfo& field, const Condition& filter) const override;
  Record insert(Record row) override;
  /// Inserts many rows of the table, complete already, in a few statements.
  void insertAll(std::vector<Record>& rows);
  /// Copies the rows of the source that meet the filter into this table in one statement, with some fields taken from
  /// other fields of the source or set to a value; nothing when a column of this table cannot be taken over so.
  std::optional<qint64> insertCopies(const StoredRows& source, const Condition& filter,
                                     const std::vector<std::pair<FieldInfo, FieldInfo>>& takenFrom,
                                     const std::vector<Assignment>& values);
  /// Writes the changed fields of rows that were read held in the open transaction, many rows a statement. They are
  /// not read again: nobody can have changed them since.
  void overwriteAll(std::span<Record* const> rows);
  void remove(qint64 recno) override;

  std::shared_ptr<const Layout> layout() const;
  Decimal sum(const FieldInfo& field, const Selection& selection) const;
  /// " FROM … WHERE …" for all rows of a selection, which must have no `after`.
  Sql from(const Selection& selection) const;
  /// Sets columns of those rows in one statement and tells how many there were.
  qint64 updateAll(const Sql& assignments, const Selection& selection) const;
  /// Sets columns of those rows to terms in one statement and tells how many there were; see `AnyQuery::update`.
  qint64 updateByTerms(const SetTerms& set, const Selection& selection) const;
  std::vector<qint64> recnos(const Selection& selection) const;
  /// Those of these rows that still exist, in the given order. Held, they stay as they are read until the open
  /// transaction ends: another workstation that writes or holds one of them waits until then.
  std::vector<Record> findAll(std::span<const qint64> recnos, bool held = false) const;
  std::optional<Record> hold(qint64 recno) const override;
  /// The rows of a selection, which must have no `after`, held as `findAll` holds them.
  std::vector<Record> held(const Selection& selection) const;

 private:
  void overwrite(const Record& row) override;
  void holdCounter(const FieldInfo& field, KeyRange range) override;
  std::optional<qint64> issueApart(const FieldInfo& field, KeyRange range, qint64 count) override;
  /// The highest stored key of the range, or 0.
  qint64 highestStored(const FieldInfo& field, KeyRange range) const;
  qint64 highestKey(const FieldInfo& field, KeyRange range) const override;
  void noteKey(const FieldInfo& field, KeyRange range, qint64 key, KeyUse use) override;
  /// What holds the rows that a SELECT reads until the open transaction ends; nothing outside one, where there is
  /// nothing to hold them for.
  QString holding() const;
  /// The row read so, marked as held in the open transaction, if any.
  Record heldRecord(Record row) const;
  /// True for the rows that meet the filter and are not deleted.
  Sql test(const Condition& filter) const;
  Sql where(const Condition& filter) const { return " WHERE " + test(filter); }
  Sql whereSelected(const Selection& selection, bool held = false) const;

  Database& database_;
  mutable IndexChooser indexChooser_;
};

/// Gives each `{table}` of a statement its meaning by a WITH clause, so that it may stand with or without an alias: the
/// rows of that table that are not deleted, with their record number as `recno`.
QString withTablesResolved(const QString& statement, const Database& database);

/// Visits all rows of a table in stored order, also the deleted ones, a portion at a time.
void forEachStoredRow(Connection& connection, const Layout& layout,
                      const std::function<void(const Record& row, bool deleted)>& visit);
