#pragma once

#include "data/engine/sql.h"
#include "data/row.h"

class QSqlQuery;

/// A hidden column that holds something computed from the row, so that an index can be laid on it.
struct DerivedColumn {
  QString name;
  FieldType type;
  /// The one field that it depends on; none when it may depend on all.
  std::optional<FieldInfo> source;
  std::function<Value(const Record&)> valueOf;

  /// The names for a folded text field, for the number in a digit text, and for a computed order's key.
  static QString foldedName(const FieldInfo& field) { return "_folded_" + QString(field.name).toLower(); }
  static QString numberName(const FieldInfo& field) { return "_number_" + QString(field.name).toLower(); }
  static QString keyName(const TableDef::OrderDef& order) { return "_key_" + order.name.toLower(); }
  /// The text of a full-text table's row that its trigram index lies on (see `indexedText`).
  static constexpr const char* fullTextName = "_fulltext";
  /// The name of that index: an FTS5 table on the container, a GIN index on the server.
  static QString textIndexName(const QString& storedName) { return "_text_" + storedName; }
};

/// The hidden columns that a table's orders and keys need.
std::vector<DerivedColumn> derivedColumnsOf(const TableDef& table);

struct Index {
  QString name;
  /// Quoted, with DESC where they are descending.
  QStringList columns;
};
/// One index for each order, and for each key that no order starts with.
std::vector<Index> indexesOf(const TableDef& table, const QString& storedName);

/// How a table lies in SQL: a column for each field, `_recno`, the deletion mark `_deleted`, and the derived columns.
struct Layout {
  /// `complete` is the table with all that is stored; `table` may lack fields and orders that were added at run time.
  Layout(TablePtr table, const TableDef& complete, const QString& storedName);

  /// A field's column; a DataError when the table lacks the field.
  const QString& column(const FieldInfo& field) const;
  const FieldInfo& declared(const FieldInfo& field) const;
  bool hasFoldedColumn(const FieldInfo& field) const { return foldedColumns_.contains(field.hash); }
  /// What a field is ordered by: its column, folded if it is a text.
  QString sortTerm(const FieldInfo& field) const;
  /// The row of a result that starts with `selectList`.
  Record recordOf(const QSqlQuery& result) const;
  /// The values for `insertList`, apart from the first two.
  Sql valuesOf(const Record& row) const;
  /// A column that writing a field sets: the field's own or one derived from it, with its value in a row.
  struct WrittenColumn {
    QString name;
    FieldType type;
    std::function<Value(const Record&)> valueOf;
  };
  /// The columns that writing the chosen fields sets: theirs and those derived from them.
  std::vector<WrittenColumn> writtenColumns(const std::function<bool(const FieldInfo&)>& isChosen) const;
  /// The SET list that writes the chosen fields of a row and the columns derived from them.
  Sql assignmentsOf(const Record& row, const std::function<bool(const FieldInfo&)>& isChosen) const;

  TablePtr table;
  QString storedName;
  /// Quoted, as are the lists.
  QString name;
  QString selectList;
  QString insertList;
  std::vector<DerivedColumn> derived;
  std::vector<Index> indexes;

 private:
  int positionOf(const FieldInfo& field) const;

  QStringList columns_;
  QHash<quint64, QString> foldedColumns_;
};
