/*
 * Translates a table's definition into SQL: its columns, hidden derived columns, indexes and the
 * lists used to read and write rows. Derived columns and indexes are both worked out from the
 * table's orders and keys and must agree on the column names. The constructor fixes the order of
 * the columns once, and recordOf() and valuesOf() depend on it, since they match values to columns
 * by position alone.
 */
#include "data/engine/layout.h"

#include <QSqlQuery>

#include "core/text.h"
#include "data/errors.h"
#include "data/text_scan.h"

std::vector<DerivedColumn> derivedColumnsOf(const TableDef& table) {
  std::vector<DerivedColumn> columns;
  const auto add = [&](DerivedColumn column) {
    // Several orders may sort by the same text field; the first one to ask for its column adds it,
    // and the others share it.
    if (std::ranges::count(columns, column.name, &DerivedColumn::name) == 0) columns.push_back(std::move(column));
  };
  for (const auto& order : table.orders) {
    if (order.computedKey) {
      // A computed key may draw on any field, so it names no source and is written anew with each
      // update.
      add({DerivedColumn::keyName(order), FieldType::Text, std::nullopt,
           [keyOf = order.computedKey](const Record& row) { return folded(keyOf(row)); }});
    }
    for (const SortKey& key : order.keys) {
      if (!isTextual(key.field.type)) continue;
      add({DerivedColumn::foldedName(key.field), FieldType::Text, key.field,
           [field = key.field](const Record& row) { return folded(row.value(field).toText()); }});
    }
  }
  for (const auto& key : table.keys) {
    if (!isTextual(key.field.type)) continue;
    // Lets keys kept as text compare as numbers: "0042" gives 42, and a text that isn't a whole
    // number gives 0.
    add({DerivedColumn::numberName(key.field), FieldType::Integer, key.field,
         [field = key.field](const Record& row) { return row.value(field).toText().toLongLong(); }});
  }
  if (table.fullText)
    add({DerivedColumn::fullTextName, FieldType::Memo, std::nullopt,
         [](const Record& row) { return Value(indexedText(row)); }});
  return columns;
}

std::vector<Index> indexesOf(const TableDef& table, const QString& storedName) {
  std::vector<Index> indexes;
  const auto add = [&](const QStringList& columns) {
    // Named after its columns, so that an order whose keys have changed gets a new index.
    const quint64 hash = FieldInfo::hashOf((storedName + columns.join(',')).toUtf8().constData());
    // An order without keys needs no index, and two orders with the same columns share one.
    if (columns.isEmpty() || std::ranges::count(indexes, columns, &Index::columns) > 0) return;
    // Only 30 characters of the table's name are kept, but the hash covers all of it, so long
    // names with the same beginning still differ.
    indexes.push_back({quotedName('_' + storedName.left(30) + '_' + QString::number(hash, 36)), columns});
  };
  for (const auto& order : table.orders) {
    QStringList columns;
    if (order.computedKey) columns << quotedName(DerivedColumn::keyName(order));
    for (const auto& [field, descending] : order.keys) {
      const QString column = isTextual(field.type) ? DerivedColumn::foldedName(field) : field.name;
      // DESC stands outside the quotes, as a part of the index's definition and not of the
      // column's name.
      columns << quotedName(column) + (descending ? " DESC" : "");
    }
    add(columns);
  }
  for (const auto& key : table.keys) {
    const QString column =
        quotedName(isTextual(key.field.type) ? DerivedColumn::numberName(key.field) : key.field.name);
    // An order that starts with the key descending doesn't count, as its first column ends in DESC
    // and so differs; the key then gets its own index. Reading `columns[0]` is fine because add()
    // refuses empty lists.
    if (std::ranges::none_of(indexes, [&](const Index& index) { return index.columns[0] == column; })) add({column});
  }
  return indexes;
}

Layout::Layout(TablePtr ownTable, const TableDef& complete, const QString& storedName)
    : table(std::move(ownTable)),
      storedName(storedName),
      name(quotedName(storedName)),
      derived(derivedColumnsOf(complete)),
      indexes(indexesOf(complete, storedName)) {
  // Without its source field in `table`, a derived column couldn't be computed from a row. Those
  // without a single source stay, and so do all indexes.
  std::erase_if(derived,
                [&](const DerivedColumn& column) { return column.source && table->indexOf(*column.source) < 0; });
  for (const FieldInfo& field : table->fields()) columns_ << quotedName(field.name);
  selectList = (QStringList("_recno") + columns_).join(", ");
  insertList = (QStringList{"_recno", "_deleted"} + columns_).join(", ");
  for (const DerivedColumn& column : derived) {
    // Follows the order of `derived`, in which valuesOf() lists its values.
    insertList += ", " + quotedName(column.name);
    // Number columns have a source too, but their type is Integer, so they don't pass for folded
    // text.
    if (column.source && column.type == FieldType::Text) foldedColumns_[column.source->hash] = quotedName(column.name);
  }
}

int Layout::positionOf(const FieldInfo& field) const {
  const int position = table->indexOf(field);
  // Through here column(), declared() and sortTerm() all refuse a field that the table lacks,
  // instead of indexing with a negative position.
  if (position < 0) throw DataError({DataFailure::NoSuchField, {}, {table->name, field.name}});
  return position;
}

const QString& Layout::column(const FieldInfo& field) const { return columns_[positionOf(field)]; }
const FieldInfo& Layout::declared(const FieldInfo& field) const { return table->fields()[positionOf(field)]; }

QString Layout::sortTerm(const FieldInfo& field) const {
  if (!isTextual(declared(field).type)) return column(field);
  // The hidden column is what the indexes are laid on. A text field that no order sorts by has
  // none, and is folded by a function call in the query instead.
  if (hasFoldedColumn(field)) return foldedColumns_[field.hash];
  return "zelto_folded(" + column(field) + ')';
}

Record Layout::recordOf(const QSqlQuery& result) const {
  const qint64 recno = result.value(0).toLongLong();
  QList<Value> values;
  values.reserve(columns_.size());
  int position = 0;
  // Column 0 is the record number, so the position is raised before each read and the first field
  // comes from column 1.
  for (const FieldInfo& field : table->fields()) values.emplaceBack(fromStorage(result.value(++position), field));
  return {table, recno, std::move(values)};
}

Sql Layout::valuesOf(const Record& row) const {
  Sql list;
  list.values.reserve(table->fields().size() + derived.size());
  for (const FieldInfo& field : table->fields()) list.values.push_back(row.value(field));
  for (const DerivedColumn& column : derived) list.values.push_back(column.valueOf(row));
  // Begins with a comma because the caller writes the first two values: three fields and one
  // derived column give ", ?, ?, ?, ?".
  list.text = QStringLiteral(", ?").repeated(qsizetype(list.values.size()));
  return list;
}

std::vector<Layout::WrittenColumn> Layout::writtenColumns(const std::function<bool(const FieldInfo&)>& isChosen) const {
  std::vector<WrittenColumn> written;
  for (const FieldInfo& field : table->fields()) {
    // The lambda holds its own copy of the field, so the result may outlive this loop.
    if (isChosen(field))
      written.push_back({column(field), field.type, [field](const Record& row) { return row.value(field); }});
  }
  for (const DerivedColumn& column : derived) {
    // A column that may depend on the whole row is written whatever fields are chosen, or it would
    // go stale.
    if (!column.source || isChosen(*column.source))
      written.push_back({quotedName(column.name), column.type, column.valueOf});
  }
  return written;
}

Sql Layout::assignmentsOf(const Record& row, const std::function<bool(const FieldInfo&)>& isChosen) const {
  Sql list;
  for (const WrittenColumn& column : writtenColumns(isChosen)) {
    // Each placeholder is added together with its value, so the two can't get out of step.
    list.add(", ", {column.name + " = ?", {column.valueOf(row)}});
  }
  return list;
}
