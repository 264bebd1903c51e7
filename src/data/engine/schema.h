#pragma once

#include "data/database.h"
#include "data/engine/layout.h"

/// Which tables a database holds. Beside the shop's tables it keeps three of its own: `_tables` with the structure of
/// each, `_counters` with the last issued keys, and `_fingerprints` of the sets of declarations that it is known to
/// satisfy, which spares most starts the comparing.
class Schema {
 public:
  Schema(Connection& connection, const DatabaseOptions& options);

  /// Makes sure that there is a shop and that it has these tables, unless they are optional.
  void open(const std::vector<TablePtr>& tables, Create create);

  QString storedName(const QString& tableName) const;
  QStringList storedNames() const;
  bool has(const QString& storedName) const;
  /// What is stored, with the keys, defaults and computed orders that this program knows for it; null when absent.
  TablePtr structure(const QString& storedName) const;
  /// Makes the table or adds what it lacks; `fill` runs once the columns are there and before the indexes are laid.
  void extend(const QString& storedName, const TablePtr& table, const std::function<void()>& fill = {});
  /// A DataError when the table is not stored.
  std::shared_ptr<const Layout> layoutOf(const TablePtr& table);
  /// The tables from which this opening dropped an index that a newer one of the same order replaces.
  const QStringList& replacedIndexes() const { return replacedIndexes_; }
  /// The unique keys that an older shop's rows break, so that the engine could not lay them: the shop opens without
  /// them, and each start tries again.
  const std::vector<KeyConflict>& keyConflicts() const { return conflicts_; }

 private:
  QJsonObject description(const QString& storedName) const;
  /// A new table gets its record number as key at once, unless `keyLater`: then it is laid by the caller.
  QStringList addColumns(const QString& storedName, const TableDef& table, const QStringList& present,
                         bool keyLater = false);
  void fillDerivedColumns(const Layout& layout);
  /// Drops the indexes that the program laid on the table for an order or key and that are not among `laid`: what
  /// an order had before its keys changed.
  void dropReplacedIndexes(const QString& storedName, const QStringList& laid);
  /// Lays the table's unique keys, each unless rows break it, which are noted.
  void layUniqueKeys(const QString& storedName, const TableDef& table);
  qint64 fingerprintOf(const std::vector<TablePtr>& tables) const;
  /// A DataError when a table of orders, which a shop may name for itself, is missing under the name it is stored by,
  /// its own or the shop's, while another table of its kind holds rows: a name lost or mistyped in zeltoinit.ini
  /// would hide the shop's orders behind a new, empty table. A table of the shop's name that this program did not
  /// make is refused as well.
  void requireRenamedTables(const std::vector<TablePtr>& tables) const;
  /// A DataError when a name of the shop's own for a table is the name of another declared table, or the name under
  /// which another is stored; so two tables named crosswise are refused as well.
  void requireRenamedTablesApart(const std::vector<TablePtr>& tables) const;
  /// A DataError when a stored table under a name of the shop's own lacks its declaration's key, or holds one of its
  /// fields in another type: it is another table, which would be extended with columns that are not its own.
  void requireRenamedTablesOfTheirKind(const std::vector<TablePtr>& tables) const;
  /// Refuses the shop's own name for the table of orders `declared`; `other` is the table that the failure names.
  [[noreturn]] void refuseRenamed(const QString& declared, DataFailure why, const QString& other = {}) const;
  /// The first stored table with nearly all of these fields that holds a row; empty when there is none.
  QString tableWithRowsLike(const TableDef& table) const;
  /// The tables that a shop may store under a name of its own.
  static bool mayBeRenamed(const QString& declared);

  Connection& connection_;
  QHash<QString, QString> renamed_;
  QHash<QString, TablePtr> known_;
  std::unordered_map<const TableDef*, std::shared_ptr<const Layout>> layouts_;
  QStringList replacedIndexes_;
  std::vector<KeyConflict> conflicts_;
};
