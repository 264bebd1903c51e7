#include "data/engine/index_choice.h"

#include "data/engine/connection.h"
#include "data/engine/sql_condition.h"

namespace {

using Test = Condition::Test;

constexpr int fewRows = 2000;

QString columnAt(const Index& index, qsizetype position) {
  if (position >= index.columns.size()) return QStringLiteral("_recno");
  const QString& column = index.columns[position];
  return column.endsWith(u" DESC") ? column.chopped(5) : column;
}

const Index* indexStartingWith(const Layout& layout, const QString& column) {
  const auto found = std::ranges::find(layout.indexes, column, [](const Index& index) { return columnAt(index, 0); });
  return found == layout.indexes.end() ? nullptr : &*found;
}

bool allowsOneValue(Test test) { return test == Test::Equal || test == Test::SameText || test == Test::Empty; }

bool canSeek(const Condition::Node* node) {
  constexpr Test others[] = {Test::NotEqual, Test::Contains, Test::And, Test::Or, Test::Not};
  return node && !node->otherField && std::ranges::count(others, node->test) == 0;
}

bool seeksByIndex(const Layout& layout, const Condition::Node* node) {
  return canSeek(node) && indexStartingWith(layout, layout.sortTerm(node->field));
}

/// An "or" of which each side has a term that an index seeks: the engine can read each side by its index.
bool eachSideSeeks(const Layout& layout, const Condition& part) {
  if (!part.node() || part.node()->test != Test::Or) return false;
  return std::ranges::all_of(operandsOf(part, Test::Or), [&](const Condition* side) {
    const auto terms = operandsOf(*side, Test::And);
    return std::ranges::any_of(terms, [&](const Condition* term) { return seeksByIndex(layout, term->node()); });
  });
}

/// Whether an index starts with columns that the filter fixes and goes on with the order.
bool oneIndexServesBoth(const Layout& layout, const QStringList& fixed, const QString& firstSortTerm) {
  return std::ranges::any_of(layout.indexes, [&](const Index& index) {
    qsizetype position = 0;
    while (columnAt(index, position) != firstSortTerm && fixed.contains(columnAt(index, position))) ++position;
    return columnAt(index, position) == firstSortTerm && (position > 0 || fixed.contains(firstSortTerm));
  });
}

/// The sides of the condition's first "or", each with the rest of the condition; the condition alone if it has none.
std::vector<Condition> sidesOf(const Condition& condition) {
  const std::vector<const Condition*> parts = operandsOf(condition, Test::And);
  const auto either =
      std::ranges::find_if(parts, [](const Condition* part) { return part->node() && part->node()->test == Test::Or; });
  if (either == parts.end()) return {condition};
  std::vector<Condition> sides;
  for (const Condition* side : operandsOf(**either, Test::Or)) {
    Condition probe = *side;
    for (const Condition* part : parts)
      if (part != *either) probe &= *part;
    sides.push_back(std::move(probe));
  }
  return sides;
}

}  // namespace

IndexChoice IndexChooser::choose(Connection& connection, const Layout& layout, const Selection& selection,
                                 const QString& firstSortTerm) {
  if (!selection.filter.node() || selection.limit == 0) return {};
  Condition indexed;
  Condition sides;
  QStringList fixed;
  for (const Condition* part : operandsOf(selection.filter, Test::And)) {
    if (eachSideSeeks(layout, *part)) sides &= *part;
    if (!canSeek(part->node())) continue;
    const QString column = layout.sortTerm(part->node()->field);
    if (allowsOneValue(part->node()->test)) fixed << column;
    if (column != firstSortTerm && indexStartingWith(layout, column)) indexed &= *part;
  }
  // Kept to the order, SQLite would rather walk the whole table than seek the sides of an "or" by their indexes. Read
  // whole, the sides never cost more than the walk, which reads every row.
  if (!indexed.node()) {
    if (!sides.node()) return {};
    return {.sortsFilteredRows = selection.limit == Selection::all || leavesFewRows(connection, layout, sides)};
  }
  if (oneIndexServesBoth(layout, fixed, firstSortTerm)) return {};
  if (leavesFewRows(connection, layout, indexed)) return {.sortsFilteredRows = true};
  if (connection.isServer() || selection.limit == Selection::all) return {};
  if (selection.ordering.keyCount() == 0) return {.clause = " NOT INDEXED"};
  const Index* order = indexStartingWith(layout, firstSortTerm);
  return {.clause = order ? " INDEXED BY " + order->name : ""};
}

bool IndexChooser::leavesFewRows(Connection& connection, const Layout& layout, const Condition& condition) {
  const QString limit = " LIMIT " + QString::number(fewRows);
  const std::vector<Condition> sides = sidesOf(condition);
  Sql probe;
  if (sides.size() == 1) {
    probe = Sql("SELECT COUNT(*) FROM (SELECT 1 FROM " + layout.name + " WHERE ") +
            sqlOf(condition, layout, connection.isServer()) + (limit + ") AS found");
  } else {
    // Each side is counted up to the limit by its own index and the records of both are counted once: an "or" of two
    // ranges of one index in a single count made the server read the whole index and test each entry against both.
    probe = "SELECT COUNT(*) FROM (SELECT 1 FROM (";
    for (std::size_t side = 0; side < sides.size(); ++side)
      probe += Sql((side == 0 ? "" : " UNION ") + QString("SELECT _recno FROM (SELECT _recno FROM ") + layout.name +
                   " WHERE ") +
               sqlOf(sides[side], layout, connection.isServer()) + (limit + ") AS side" + QString::number(side));
    probe += Sql(") AS sides" + limit + ") AS found");
  }
  if (probe.text != lastProbe_.text || probe.values != lastProbe_.values) {
    lastAnswer_ = connection.readChoosingCount(probe, layout.name) < fewRows;
    lastProbe_ = probe;
  }
  return lastAnswer_;
}
