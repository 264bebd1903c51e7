#include "stock/rules/copied_tables.h"

#include "data/database.h"

namespace stock {

TablePtr tableLikeStock(Session& session, const Stock& stock, const QString& name,
                        const std::vector<FieldInfo>& further, const std::function<void(const TablePtr&)>& fill) {
  auto wanted = std::make_shared<TableDef>(name, stock.table->fields());
  for (const FieldInfo& field : further)
    if (wanted->indexOf(field) < 0) wanted->addField(field);
  for (const auto& order : stock.table->orders)
    if (!order.computedKey) wanted->orders.push_back({order.name, order.keys});
  for (const FieldInfo& field : further) wanted->orders.push_back({QString("by_") + field.name, {field}});

  Database& database = session.database();
  const TablePtr stored = database.table(name);
  const bool complete = stored && std::ranges::all_of(wanted->fields(), [&](const FieldInfo& field) {
                          return stored->indexOf(field) >= 0;
                        });
  if (complete) {
    if (fill) fill(stored);
    return stored;
  }
  database.createTable(wanted, [&] {
    if (fill) fill(database.table(name));
  });
  return database.table(name);
}

}  // namespace stock
