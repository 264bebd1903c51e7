/*
 * Turns a table, a condition and the optional sort, limit and direction into statements on the
 * stored rows. Nothing is kept between calls: an operation builds its own `StoredRows` and reads
 * the settings at that moment through `selection()`, except `exists` and `values`, which pass on
 * the condition alone. Results come back as records, counts or single values, the latter converted
 * by the field as the table's layout declares it. `update` with assignments chooses between one
 * statement for all rows and `changeEach`, which holds, changes and writes them back.
 */
#include "data/query.h"

#include "data/engine/connection.h"
#include "data/engine/stored_rows.h"

namespace {

constexpr qint64 portionSize = 500;

}  // namespace

AnyQuery::AnyQuery(Database& database, TablePtr table, Condition condition)
    : database_(&database), table_(std::move(table)), condition_(std::move(condition)) {}

// `limit_` is -1 until `setLimit` is called. The direction is applied to the ordering as a whole,
// so it also takes effect without sort keys.
Selection AnyQuery::selection() const {
  const Ordering ordering{sort_};
  return {.filter = condition_, .ordering = reversed_ ? ordering.reversed() : ordering, .limit = limit_};
}

std::vector<Record> AnyQuery::records() const { return StoredRows(*database_, table_).fetch(selection()); }

std::vector<Record> AnyQuery::heldRecords() const { return StoredRows(*database_, table_).held(selection()); }

void AnyQuery::forEachRecord(const std::function<bool(const Record&)>& visit) const {
  const StoredRows rows(*database_, table_);
  // The rows are chosen beforehand, so that a visit that adds rows or changes their keys meets none twice.
  const std::vector<qint64> recnos = rows.recnos(selection());
  for (std::span rest(recnos); !rest.empty();) {
    // The last portion may be smaller: 1200 rows are read as 500, 500 and 200. Only the row
    // numbers are in memory for all rows at once.
    const auto portion = rest.first(std::min<size_t>(rest.size(), portionSize));
    for (const Record& row : rows.findAll(portion)) {
      // This leaves the whole method, so the portions that follow are not read at all.
      if (!visit(row)) return;
    }
    rest = rest.subspan(portion.size());
  }
}

qint64 AnyQuery::count() const {
  return database_->connection().readInt("SELECT COUNT(*)" + StoredRows(*database_, table_).from(selection()));
}

// Sort and direction cannot change the answer and are left out. Of the limits only 0 matters,
// since it leaves no row to find; it is tested first and saves the statement.
bool AnyQuery::exists() const {
  const Sql from = StoredRows(*database_, table_).from({condition_});
  return limit_ != 0 && database_->connection().readInt("SELECT 1" + from + " LIMIT 1") == 1;
}

Decimal AnyQuery::sum(const FieldInfo& field) const { return StoredRows(*database_, table_).sum(field, selection()); }
std::vector<Decimal> AnyQuery::sums(const std::vector<Summed>& terms) const {
  const StoredRows rows(*database_, table_);
  const auto layout = rows.layout();
  QStringList columns;
  std::vector<FieldInfo> totals;
  for (const Summed& term : terms) {
    QString column = layout->column(term.field);
    // A product has the decimals of both fields together: a price with 2 and a quantity with 3
    // give a sum with 5, and fewer here would lose places of the result.
    int decimals = layout->declared(term.field).decimals;
    if (term.factor) {
      column += " * " + layout->column(*term.factor);
      decimals += layout->declared(*term.factor).decimals;
    }
    columns << "SUM(" + column + ')';
    // This describes a column of the result rather than a field of the table, so that
    // `fromStorage` reads the sum with the right places.
    totals.push_back({.type = FieldType::Decimal, .decimals = decimals});
  }
  std::vector<Decimal> sums(terms.size());
  // The columns stand in the order of `terms`, so one index serves the result, `totals` and
  // `sums`.
  database_->connection().read(Sql("SELECT " + columns.join(", ")) + rows.from(selection()),
                               [&](const QSqlQuery& result) {
                                 for (size_t term = 0; term < terms.size(); ++term)
                                   sums[term] = fromStorage(result.value(int(term)), totals[term]).toDecimal();
                               });
  return sums;
}

Value AnyQuery::maximum(const FieldInfo& field) const { return extreme(field, true); }
Value AnyQuery::minimum(const FieldInfo& field) const { return extreme(field, false); }

Value AnyQuery::extreme(const FieldInfo& field, bool highest) const {
  const StoredRows rows(*database_, table_);
  const auto layout = rows.layout();
  // The row is chosen by the layout's sort term, but the value read is that of the column itself;
  // the two need not be the same text.
  const Sql select = Sql("SELECT " + layout->column(field)) + rows.from(selection()) +
                     (" ORDER BY " + layout->sortTerm(field) + (highest ? " DESC LIMIT 1" : " LIMIT 1"));
  return database_->connection().readValue(select, layout->declared(field));
}

std::vector<Value> AnyQuery::distinctValues(const FieldInfo& field) const {
  const StoredRows rows(*database_, table_);
  const auto layout = rows.layout();
  std::vector<Value> values;
  database_->connection().read(
      Sql("SELECT DISTINCT " + layout->column(field)) + rows.from(selection()) + " ORDER BY 1",
      [&](const QSqlQuery& row) { values.push_back(fromStorage(row.value(0), layout->declared(field))); });
  // The engine's order need not be that of `Value::compare`, which decides here. Values that
  // compare equal stay as the engine gave them.
  std::ranges::stable_sort(values, [](const Value& a, const Value& b) { return Value::compare(a, b) < 0; });
  return values;
}

// Only the condition counts here: sort, limit and direction of the query have no effect.
std::vector<Value> AnyQuery::values(const FieldInfo& field) const {
  const StoredRows rows(*database_, table_);
  const auto layout = rows.layout();
  std::vector<Value> values;
  database_->connection().read(
      Sql("SELECT " + layout->column(field)) + rows.from({condition_}) + " ORDER BY _recno",
      [&](const QSqlQuery& row) { values.push_back(fromStorage(row.value(0), layout->declared(field))); });
  return values;
}

qint64 AnyQuery::changeEach(const std::function<void(Record&)>& change) const {
  StoredRows rows(*database_, table_);
  qint64 count = 0;
  database_->connection().allOrNothing([&] {
    // Each row is changed as it is held, so that a change made meanwhile by another workstation is not lost.
    std::vector<Record> held = heldRecords();
    std::vector<Record*> changed;
    for (Record& row : held) {
      change(row);
      changed.push_back(&row);
    }
    // The pointers lead into `held`, which must not grow or shrink before this call. If `change`
    // throws, this is not reached.
    rows.overwriteAll(changed);
    // Counts the rows that were held, including those that `change` left as they were.
    count = qint64(held.size());
  });
  return count;
}

qint64 AnyQuery::update(const std::vector<Assignment>& assignments) const {
  // Nothing is to be written, but the caller still learns how many rows the selection has.
  if (assignments.empty()) return count();
  const StoredRows rows(*database_, table_);
  const auto layout = rows.layout();
  // One derived column without a `source` is enough to send the whole update row by row, whichever
  // fields are assigned.
  if (std::ranges::any_of(layout->derived, [](const DerivedColumn& column) { return !column.source; })) {
    return changeEach([&](Record& row) { row.assign(assignments); });
  }
  // A scratch row that is never stored: it fits the values to the fields once, so a number that is
  // too wide is refused before a row is touched. Its other fields are empty, and `isAssigned`
  // tells them apart from the ones given.
  Record values(table_);
  values.assign(assignments);
  const auto isAssigned = [&](const FieldInfo& field) {
    return std::ranges::any_of(assignments, [&](const Assignment& given) { return given.field.hash == field.hash; });
  };
  return rows.updateAll(layout->assignmentsOf(values, isAssigned), selection());
}

qint64 AnyQuery::update(const SetTerms& set) const {
  return StoredRows(*database_, table_).updateByTerms(set, selection());
}

qint64 AnyQuery::remove() const { return StoredRows(*database_, table_).updateAll("_deleted = 1", selection()); }
