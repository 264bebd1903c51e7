/*
 * Builds the runtime description of each table from its struct of constants and keeps the list of
 * registered ones. Constructing the struct once runs its `Declared` members, which write into the
 * one TableDef that `collect` has set up. Registration stores only a function, so a table is built
 * when `tableOf` is first called for it.
 */
#include "data/table.h"

#include "core/text.h"
#include "data/errors.h"

namespace {

TableDef* tableBeingDeclared = nullptr;

// A local static, so that registrations made while other files' globals are initialised find the
// list already constructed.
std::vector<const TablePtr& (*)()>& registrations() {
  static std::vector<const TablePtr& (*)()> tables;
  return tables;
}

}  // namespace

FieldInfo FieldInfo::named(const QString& name, FieldType type, int width, int decimals) {
  // Set nodes never move and none is erased, so the name pointers handed out stay valid.
  static std::set<QByteArray> names;
  return {names.insert(name.toLower().toUtf8()).first->constData(), type, width, decimals};
}

TableDef::TableDef(QString name, const std::vector<FieldInfo>& fields) : name(std::move(name)) {
  for (const FieldInfo& field : fields) addField(field);
}

void TableDef::addField(const FieldInfo& field) {
  // A table may declare a field of an inherited group again, to give it another width.
  const auto [position, isNew] = positions_.try_emplace(field.hash, int(fields_.size()));
  if (isNew) fields_.emplace_back();
  // A field declared again keeps its first position.
  fields_[position->second] = field;
}

int TableDef::indexOf(const FieldInfo& field) const {
  const auto position = positions_.find(field.hash);
  return position == positions_.end() ? -1 : position->second;
}

const FieldInfo* TableDef::find(const QString& fieldName) const {
  const int index = indexOf({fieldName.trimmed().toUtf8().constData()});
  return index < 0 ? nullptr : &fields_[index];
}

const TableDef::OrderDef& TableDef::order(const char* orderName) const {
  const auto found = std::ranges::find(orders, QString(orderName), &OrderDef::name);
  if (found == orders.end()) throw DataError(QString("Die Tabelle %1 hat keinen Index %2.").arg(name, orderName));
  return *found;
}

Declared::Declared(const FieldInfo& field) { tableBeingDeclared->addField(field); }
Declared::Declared(void (*describe)(TableDef&)) { describe(*tableBeingDeclared); }

TablePtr Declared::collect(void (*makeStruct)()) {
  auto table = std::make_shared<TableDef>();
  tableBeingDeclared = table.get();
  // Base members initialise first: Aktivdel is named "aktiv", then "aktivdel", and its `clear`
  // removes the key that Aktiv added.
  makeStruct();
  tableBeingDeclared = nullptr;
  return table;
}

bool registerTable(const TablePtr& (*table)()) {
  registrations().push_back(table);
  return true;
}

const std::vector<TablePtr>& declaredTables() {
  // Filled once, at the first call: a table registered after that would be missing.
  static const std::vector<TablePtr> tables = [] {
    std::vector<TablePtr> all;
    for (const auto table : registrations()) all.push_back(table());
    std::ranges::sort(all, {}, &TableDef::name);
    return all;
  }();
  return tables;
}

TablePtr declaredTable(const QString& name) {
  const auto& tables = declaredTables();
  const auto found = std::ranges::find_if(tables, [&](const TablePtr& table) { return sameText(table->name, name); });
  return found == tables.end() ? nullptr : *found;
}
