#include "data/engine/stored_rows.h"

#include "data/engine/connection.h"
#include "data/engine/schema.h"
#include "data/engine/sql_condition.h"

#include <QRegularExpression>

namespace {

/// As many values as one statement carries well on either engine.
constexpr size_t valuesPerStatement = 2000;

struct SortTerm {
  QString sql;
  bool descending;
};

/// The keys of an ordering, and after them the record number.
std::vector<SortTerm> termsOf(const Ordering& ordering, const Layout& layout) {
  std::vector<SortTerm> terms;
  if (ordering.computed)
    terms.push_back({quotedName(DerivedColumn::keyName(*ordering.computed)), ordering.newestFirst});
  for (const SortKey& key : ordering.keys) terms.push_back({layout.sortTerm(key.field), key.descending});
  terms.push_back({QStringLiteral("_recno"), ordering.newestFirst});
  return terms;
}

Sql orderAndLimit(std::span<const SortTerm> terms, qint64 limit) {
  Sql list;
  for (const SortTerm& term : terms) list.add(", ", term.descending ? term.sql + " DESC" : term.sql);
  // The limit is the program's own number and is written into the statement: bound as a value, it leaves SQLite to
  // plan as if every row were read, and it may then walk the whole table rather than seek the filter's rows.
  if (limit >= 0) list += " LIMIT " + QString::number(limit);
  return " ORDER BY " + list;
}

}  // namespace

QString withTablesResolved(const QString& select, const Database& database) {
  static const QRegularExpression placeholder(R"(\{(\w+)\})");
  static const QRegularExpression ownClause(R"(^\s*WITH\s+(RECURSIVE\s+)?)", QRegularExpression::CaseInsensitiveOption);
  QStringList views;
  for (const auto& match : placeholder.globalMatch(select)) {
    const QString stored = quotedName(database.schema().storedName(match.captured(1)));
    views << quotedName(match.captured(1)) + " AS NOT MATERIALIZED (SELECT *, _recno AS recno FROM " +
                 (database.isServer() ? "" : "main.") + stored + " WHERE _deleted = 0)";
  }
  if (views.isEmpty()) return select;
  views.removeDuplicates();
  const QString body = QString(select).replace(placeholder, "\\1");
  const auto own = ownClause.match(body);
  if (own.hasMatch()) return own.captured() + views.join(", ") + ", " + body.mid(own.capturedEnd());
  return "WITH " + views.join(", ") + ' ' + body;
}

QString StoredRows::holding() const { return connection()->inTransaction() ? connection()->forUpdate() : QString(); }

std::shared_ptr<const Layout> StoredRows::layout() const { return database_.schema().layoutOf(table()); }

Sql StoredRows::test(const Condition& filter) const {
  Sql sql = "_deleted = 0";
  if (filter.node()) sql.add(" AND ", sqlOf(filter, *layout(), database_.isServer()));
  return sql;
}

Sql StoredRows::whereSelected(const Selection& selection, bool held) const {
  if (selection.limit < 0) return where(selection.filter);
  // Rows chosen for a change are held: one that another workstation changes meanwhile so that it no longer meets the
  // filter gives way to the next, so that two never take the same free row.
  return Sql(" WHERE _recno IN (SELECT _recno FROM " + layout()->name) + where(selection.filter) +
         orderAndLimit(termsOf(selection.ordering, *layout()), selection.limit) +
         (held ? connection()->forUpdate() : QString()) + ")";
}

Sql StoredRows::from(const Selection& selection) const {
  return Sql(" FROM " + layout()->name) + whereSelected(selection);
}

std::vector<Record> StoredRows::fetch(const Selection& selection) const {
  const auto layout = this->layout();
  std::vector<SortTerm> terms = termsOf(selection.ordering, *layout);
  const IndexChoice choice = indexChooser_.choose(*connection(), *layout, selection, terms.front().sql);
  if (choice.sortsFilteredRows) {
    // The same value, but no longer a column that the order's index could serve.
    for (SortTerm& term : terms) term.sql = QString("COALESCE(%1, %1)").arg(term.sql);
  }
  // Conditions and order speak of the whole table; only the reading may be narrower.
  const auto reading = selection.part ? database_.schema().layoutOf(selection.part) : layout;
  const QString select = "SELECT " + reading->selectList + " FROM " + layout->name + choice.clause + " WHERE ";
  const Sql filter = test(selection.filter);
  std::vector<Value> place = selection.after ? selection.after->key : std::vector<Value>();
  const size_t keyCount = place.size();
  const bool ranked = selection.after && selection.after->rank;
  if (ranked) place.emplace_back(*selection.after->rank);

  std::vector<Record> rows;
  enum class Next { Any, Beyond, AtOrBeyond };
  // Reads the rows that share the first `equal` keys with the place and, if asked, lie beyond it in the next.
  const auto read = [&](size_t equal, Next next) {
    if (selection.isFilledBy(rows.size())) return;
    Sql sql = select;
    for (size_t key = 0; key < equal; ++key) sql += Sql(terms[key].sql + " = ") + parameter(place[key]) + " AND ";
    if (next != Next::Any) {
      const QString beyond = terms[equal].descending ? " <" : " >";
      sql +=
          Sql(terms[equal].sql + beyond + (next == Next::AtOrBeyond ? "= " : " ")) + parameter(place[equal]) + " AND ";
    }
    // The filter comes last: of two bounds on one column SQLite seeks by the first. Each statement asks for the whole
    // limit, so that a page is one statement's text whatever the rows before it left, and reads only what is missing.
    sql += filter + orderAndLimit(std::span(terms).subspan(equal), selection.limit);
    connection()->readWhile(
        sql,
        [&](const QSqlQuery& result) {
          rows.push_back(reading->recordOf(result));
          return !selection.isFilledBy(rows.size());
        },
        Plan::Kept);
  };
  // One statement for each key, from the last to the first, rather than one with OR: so each is a plain index seek,
  // however many rows share a key and whichever way the keys run. A place of leading keys alone, as a seek has, takes
  // the rows that share its last key together with those beyond it, in one seek of the index.
  size_t key = keyCount;
  if (key > 0 && !ranked && !selection.sameKeyOnly) {
    read(--key, Next::AtOrBeyond);
  } else {
    read(key, ranked ? Next::Beyond : Next::Any);
  }
  for (; key > 0 && !selection.sameKeyOnly; --key) read(key - 1, Next::Beyond);
  return rows;
}

std::vector<qint64> StoredRows::recnos(const Selection& selection) const {
  std::vector<qint64> found;
  connection()->read(Sql("SELECT _recno FROM " + layout()->name) + where(selection.filter) +
                         orderAndLimit(termsOf(selection.ordering, *layout()), selection.limit),
                     [&](const QSqlQuery& result) { found.push_back(result.value(0).toLongLong()); });
  return found;
}

std::optional<Record> StoredRows::find(qint64 recno) const {
  const auto layout = this->layout();
  std::optional<Record> row;
  connection()->read(
      {"SELECT " + layout->selectList + " FROM " + layout->name + " WHERE _recno = ? AND _deleted = 0", {recno}},
      [&](const QSqlQuery& result) { row = layout->recordOf(result); }, Plan::Kept);
  return row;
}

std::optional<Record> StoredRows::hold(qint64 recno) const {
  const auto layout = this->layout();
  std::optional<Record> row;
  connection()->read(
      {"SELECT " + layout->selectList + " FROM " + layout->name + " WHERE _recno = ? AND _deleted = 0" + holding(),
       {recno}},
      [&](const QSqlQuery& result) { row = heldRecord(layout->recordOf(result)); }, Plan::Kept);
  return row;
}

Record StoredRows::heldRecord(Record row) const {
  row.markHeld(connection()->transactionNumber());
  return row;
}

std::vector<Record> StoredRows::held(const Selection& selection) const {
  const auto layout = this->layout();
  // The filter is asked again of the rows as they are once held, so that a row that another workstation has changed
  // meanwhile so that it no longer meets it is left out.
  Sql select = Sql("SELECT " + layout->selectList + " FROM " + layout->name) +
               whereSelected(selection, connection()->inTransaction());
  if (selection.limit >= 0) select += " AND " + test(selection.filter);
  select += orderAndLimit(termsOf(selection.ordering, *layout), -1) + holding();
  std::vector<Record> rows;
  connection()->read(select, [&](const QSqlQuery& result) { rows.push_back(heldRecord(layout->recordOf(result))); });
  return rows;
}

std::vector<Record> StoredRows::findAll(std::span<const qint64> recnos, bool held) const {
  const auto layout = this->layout();
  const Sql list('?' + QString(", ?").repeated(qsizetype(recnos.size()) - 1), {recnos.begin(), recnos.end()});
  QHash<qint64, Record> found;
  // Held in the order of their numbers, as everywhere, so that two that hold some of the same rows wait rather than
  // block each other.
  connection()->read(
      Sql("SELECT " + layout->selectList + " FROM " + layout->name + " WHERE _deleted = 0 AND _recno IN (") + list +
          (held ? ") ORDER BY _recno" + holding() : QString(")")),
      [&](const QSqlQuery& result) {
        const Record row = held ? heldRecord(layout->recordOf(result)) : layout->recordOf(result);
        found.insert(row.recno(), row);
      },
      Plan::Kept);
  std::vector<Record> rows;
  for (const qint64 recno : recnos) {
    if (found.contains(recno)) rows.push_back(found.take(recno));
  }
  return rows;
}

qint64 StoredRows::count(const Condition& filter) const {
  return connection()->readInt("SELECT COUNT(*)" + from({filter}));
}

Decimal StoredRows::sum(const FieldInfo& field, const Condition& filter) const { return sum(field, Selection{filter}); }

Decimal StoredRows::sum(const FieldInfo& field, const Selection& selection) const {
  const FieldInfo total{.type = FieldType::Decimal, .decimals = layout()->declared(field).decimals};
  return connection()
      ->readValue(Sql("SELECT SUM(" + layout()->column(field) + ')') + from(selection), total)
      .toDecimal();
}

Record StoredRows::insert(Record row) {
  const auto layout = this->layout();
  atomically([&] {
    const QString insert = "INSERT INTO " + layout->name + " (" + layout->insertList + ") VALUES (";
    // Where the engine draws the number in the statement, the row is stored in one round trip.
    if (const Sql number = connection()->recordNumberTerm(layout->storedName); !number.text.isEmpty()) {
      row.markStored(connection()->writeAnswering(
          Sql(insert) + number + ", 0" + layout->valuesOf(row) + ") RETURNING _recno", Plan::Kept));
      return;
    }
    const qint64 recno = connection()->newRecordNumbers(layout->storedName, 1).front();
    connection()->write(Sql(insert + "?, 0", {recno}) + layout->valuesOf(row) + ")", Plan::Kept);
    row.markStored(recno);
  });
  return row;
}

void StoredRows::insertAll(std::vector<Record>& rows) {
  const auto layout = this->layout();
  atomically([&] {
    const std::vector<qint64> numbers = connection()->newRecordNumbers(layout->storedName, qint64(rows.size()));
    auto recno = numbers.begin();
    Sql values;
    const auto flush = [&] {
      if (values.values.empty()) return;
      connection()->write(Sql("INSERT INTO " + layout->name + " (" + layout->insertList + ") VALUES ") +
                          std::exchange(values, {}));
    };
    for (Record& row : rows) {
      values.add(", ", Sql("(?, 0", {*recno}) + layout->valuesOf(row) + ")");
      row.markStored(*recno++);
      if (values.values.size() >= valuesPerStatement) flush();
    }
    flush();
  });
}

std::optional<qint64> StoredRows::insertCopies(const StoredRows& source, const Condition& filter,
                                               const std::vector<std::pair<FieldInfo, FieldInfo>>& takenFrom,
                                               const std::vector<Assignment>& values) {
  const auto target = layout();
  const auto from = source.layout();
  const QStringList sourceColumns = from->insertList.split(", ");
  QSet<quint64> changed;
  QStringList terms;
  std::vector<Value> parameters;
  for (const FieldInfo& field : target->table->fields()) {
    const auto value = std::ranges::find(values, field.hash, [](const Assignment& set) { return set.field.hash; });
    const auto taken = std::ranges::find(takenFrom, field.hash, [](const auto& pair) { return pair.first.hash; });
    const FieldInfo& origin = taken != takenFrom.end() ? taken->second : field;
    if (value != values.end()) {
      terms << "CAST(? AS " + connection()->columnType(field.type).section(' ', 0, 0) + ")";
      parameters.push_back(value->value);
    } else if (from->table->indexOf(origin) >= 0) {
      terms << from->column(origin);
    } else {
      return std::nullopt;
    }
    if (value != values.end() || taken != takenFrom.end()) changed.insert(field.hash);
  }
  for (const DerivedColumn& column : target->derived) {
    const bool followsChange = column.source ? changed.contains(column.source->hash) : !changed.isEmpty();
    if (followsChange || !sourceColumns.contains(quotedName(column.name))) return std::nullopt;
    terms << quotedName(column.name);
  }
  qint64 copied = 0;
  atomically([&] {
    // The source's rows are numbered in their stored order.
    const Sql copies = Sql("0, " + terms.join(", "), parameters);
    if (const Sql number = connection()->recordNumberTerm(target->storedName); !number.text.isEmpty()) {
      copied = connection()->write(Sql("INSERT INTO " + target->name + " (" + target->insertList + ") SELECT ") +
                                   number + ", " + copies + Sql(" FROM (SELECT * FROM " + from->name) +
                                   source.where(filter) + " ORDER BY _recno) AS " + from->name);
      return;
    }
    // Stored in that order without a number, each row gets the one above the highest: numbering them in the
    // statement would make the engine hold all of them once more.
    const QString columns = QStringList(target->insertList.split(", ").mid(1)).join(", ");
    copied = connection()->write(Sql("INSERT INTO " + target->name + " (" + columns + ") SELECT ") + copies + " FROM " +
                                 from->name + source.where(filter) + " ORDER BY _recno");
  });
  return copied;
}

void StoredRows::overwrite(const Record& row) {
  const auto layout = this->layout();
  const Sql assignments = layout->assignmentsOf(row, [&](const FieldInfo& field) { return row.isChanged(field); });
  connection()->write(Sql("UPDATE " + layout->name + " SET ") + assignments + Sql(" WHERE _recno = ?", {row.recno()}),
                      Plan::Kept);
}

void StoredRows::overwriteAll(std::span<Record* const> rows) {
  if (!connection()->inTransaction()) throw DataError({DataFailure::HeldReadOutsideTransaction});
  std::vector<Record*> changed;
  for (Record* row : rows) {
    if (row->isChanged()) changed.push_back(row);
  }
  if (changed.empty()) return;
  const auto layout = this->layout();
  const auto written = layout->writtenColumns([&](const FieldInfo& field) {
    return std::ranges::any_of(changed, [&](const Record* row) { return row->isChanged(field); });
  });
  // A row of the VALUES list, typed, since the server takes an untyped value for a text: its record number and then
  // the values of the written columns, which the SET list takes by their position.
  QString cells = "(CAST(? AS BIGINT)";
  QStringList assignments;
  for (size_t index = 0; index < written.size(); ++index) {
    cells += ", CAST(? AS " + connection()->columnType(written[index].type).section(' ', 0, 0) + ')';
    assignments << written[index].name + " = v.column" + QString::number(index + 2);
  }
  cells += ')';
  const QString update = "UPDATE " + layout->name + " SET " + assignments.join(", ") + " FROM (VALUES ";
  const QString match = ") AS v WHERE " + layout->name + "._recno = v.column1";
  const size_t rowsPerStatement = std::max<size_t>(1, valuesPerStatement / (written.size() + 1));
  for (size_t first = 0; first < changed.size(); first += rowsPerStatement) {
    Sql values;
    for (Record* row : std::span(changed).subspan(first, std::min(rowsPerStatement, changed.size() - first))) {
      Sql cell(cells, {row->recno()});
      for (const Layout::WrittenColumn& column : written) cell.values.push_back(column.valueOf(*row));
      values.add(", ", cell);
    }
    connection()->write(update + values + match);
  }
  for (Record* row : changed) row->markStored(row->recno());
}

void StoredRows::remove(qint64 recno) {
  connection()->write({"UPDATE " + layout()->name + " SET _deleted = 1 WHERE _recno = ?", {recno}}, Plan::Kept);
}

qint64 StoredRows::updateAll(const Sql& assignments, const Selection& selection) const {
  return connection()->write(Sql("UPDATE " + layout()->name + " SET ") + assignments + whereSelected(selection, true));
}

qint64 StoredRows::updateByTerms(const SetTerms& set, const Selection& selection) const {
  const auto layout = this->layout();
  QStringList assignments;
  for (const auto& assigned : set.terms) {
    const quint64 field = assigned.first.hash;
    // A hidden column of an order or key would not follow a term.
    if (std::ranges::any_of(layout->derived, [field](const DerivedColumn& column) {
          return !column.source || column.source->hash == field;
        }))
      throw DataError({DataFailure::NotChangedInOneStep, {}, {assigned.first.name}});
    assignments << layout->column(assigned.first) + " = " + assigned.second;
  }
  Sql statement = Sql("UPDATE " + layout->name + " SET " + assignments.join(", ")) +
                  (set.from.isEmpty() ? QString() : " FROM (" + set.from + ") AS v") + whereSelected(selection, true) +
                  (set.test.isEmpty() ? QString() : " AND (" + set.test + ")");
  statement.text = withTablesResolved(statement.text, database_);
  return connection()->write(statement);
}

void StoredRows::holdCounter(const FieldInfo& field, KeyRange range) {
  const QString counter = layout()->storedName + '.' + counterName(field, range);
  connection()->write({"INSERT INTO _counters VALUES (?, 0) ON CONFLICT (name) DO NOTHING", {counter}});
  if (const QString held = connection()->forUpdate(); !held.isEmpty())
    connection()->read({"SELECT value FROM _counters WHERE name = ?" + held, {counter}}, [](const QSqlQuery&) {});
}

qint64 StoredRows::highestStored(const FieldInfo& field, KeyRange range) const {
  const auto layout = this->layout();
  const QString column = isTextual(field.type) ? quotedName(DerivedColumn::numberName(field)) : layout->column(field);
  return connection()->readInt(
      {"SELECT MAX(" + column + ") FROM " + layout->name + " WHERE " + column + " BETWEEN ? AND ?",
       {range.first, range.last}});
}

std::optional<qint64> StoredRows::issueApart(const FieldInfo& field, KeyRange range, qint64 count) {
  // The stored keys are read here, with what the open transaction has stored; the counter, which all share, apart.
  const qint64 floor = std::max(highestStored(field, range), range.first - 1);
  return connection()->issueKeysApart(layout()->storedName + '.' + counterName(field, range), floor, count);
}

qint64 StoredRows::highestKey(const FieldInfo& field, KeyRange range) const {
  const QString counter = layout()->storedName + '.' + counterName(field, range);
  return std::max(highestStored(field, range),
                  connection()->readInt({"SELECT value FROM _counters WHERE name = ?", {counter}}));
}

void StoredRows::noteKey(const FieldInfo& field, KeyRange range, qint64 key, KeyUse use) {
  // Never back: a note that follows a rollback may come after a later key of another workstation.
  const Sql note(
      "INSERT INTO _counters VALUES (?, ?) ON CONFLICT (name) DO UPDATE SET value = CASE WHEN "
      "excluded.value > _counters.value THEN excluded.value ELSE _counters.value END",
      {layout()->storedName + '.' + counterName(field, range), key});
  if (use == KeyUse::Pending) return connection()->writeForGood(note);
  connection()->write(note);
}

void forEachStoredRow(Connection& connection, const Layout& layout,
                      const std::function<void(const Record& row, bool deleted)>& visit) {
  const QString select =
      "SELECT " + layout.selectList + ", _deleted FROM " + layout.name + " WHERE _recno > ? ORDER BY _recno LIMIT 200";
  const int markColumn = int(layout.table->fields().size()) + 1;
  for (qint64 last = 0;;) {
    std::vector<std::pair<Record, bool>> portion;
    connection.read({select, {last}}, [&](const QSqlQuery& result) {
      Record row = layout.recordOf(result);
      portion.emplace_back(std::move(row), result.value(markColumn).toBool());
    });
    if (portion.empty()) return;
    for (const auto& [row, deleted] : portion) visit(row, deleted);
    last = portion.back().first.recno();
  }
}
