#pragma once

#include "data/row.h"

class Database;
struct Selection;

/// New values of the rows of a query as terms of SQL, the program's own text: the row's fields by their names, no
/// stored value in the text. `from` may give a SELECT in the form of `Session::sql`, whose row is `v` beside each row
/// that is changed; `test` then joins them (`v.counted_nr = art_nr`), and may else narrow the rows further. Column
/// names of `v` differ from those of the table, so that no name in a term is ambiguous.
struct SetTerms {
  std::vector<std::pair<FieldInfo, QString>> terms;
  QString test;
  QString from;
};

/// A sum over rows for `AnyQuery::sums`: of a number field, or of its products with another.
struct Summed {
  FieldInfo field;
  std::optional<FieldInfo> factor;
};

/// The stored rows of a table that meet a condition. Every operation is one step and acts at once; the pending
/// changes of cursors play no part. Made by `Session::rows`.
class AnyQuery {
 public:
  AnyQuery(Database& database, TablePtr table, Condition condition);

  /// In stored order unless sorted; ties keep the stored order.
  std::vector<Record> records() const;
  /// The same rows, held until the open transaction ends (see `StoredRows::findAll`): for a rule that reads rows,
  /// decides on what it read and writes them. Outside a transaction they are read as by `records`.
  std::vector<Record> heldRecords() const;
  /// Visits the rows in portions, so that a big table is never in memory. `visit` may write; false from it stops.
  void forEachRecord(const std::function<bool(const Record&)>& visit) const;
  qint64 count() const;
  bool exists() const;
  Decimal sum(const FieldInfo& field) const;
  /// Several sums in one pass over the rows, each exact to the places of its fields; 0 without rows.
  std::vector<Decimal> sums(const std::vector<Summed>& terms) const;
  /// Empty without rows.
  Value maximum(const FieldInfo& field) const;
  Value minimum(const FieldInfo& field) const;
  /// The different values of a field, in ascending order.
  std::vector<Value> distinctValues(const FieldInfo& field) const;
  /// A field of every row, in stored order; for a wide table, much less to read than the rows.
  std::vector<Value> values(const FieldInfo& field) const;

  /// Changes the rows and tells how many there were. Test and change are one atomic step, so this takes a lock, a
  /// free slot or a stock item: with `limit(1)` two workstations never get the same row.
  qint64 update(const std::vector<Assignment>& assignments) const;
  /// Changes the rows in one statement by terms of SQL that both engines understand, where a value follows from other
  /// fields; see `SetTerms`. A field that an order's hidden column depends on is refused.
  qint64 update(const SetTerms& set) const;
  /// Marks the rows as deleted and tells how many there were.
  qint64 remove() const;

  void setSort(std::vector<SortKey> keys) { sort_ = std::move(keys); }
  void setLimit(qint64 rows) { limit_ = rows; }
  void setReversed(bool reversed) { reversed_ = reversed; }

 protected:
  Selection selection() const;
  Value extreme(const FieldInfo& field, bool highest) const;
  qint64 changeEach(const std::function<void(Record&)>& change) const;

  Database* database_;
  TablePtr table_;
  Condition condition_;
  std::vector<SortKey> sort_;
  qint64 limit_ = -1;
  bool reversed_ = false;
};

/// `session.rows<Konto>(Konto::lf_nr == number).orderBy({Konto::pos_typ}).all()`.
template <class T>
class Query : public AnyQuery {
 public:
  using AnyQuery::AnyQuery;

  Query orderBy(std::vector<SortKey> keys) const {
    Query query = *this;
    query.setSort(std::move(keys));
    return query;
  }
  Query limit(qint64 rows) const {
    Query query = *this;
    query.setLimit(rows);
    return query;
  }
  /// The opposite order; without sort keys, the newest row first.
  Query reversed() const {
    Query query = *this;
    query.setReversed(!reversed_);
    return query;
  }

  Rows<T> all() const { return rowsOf<T>(records()); }
  Rows<T> held() const { return rowsOf<T>(heldRecords()); }
  std::optional<Row<T>> firstHeld() const {
    Rows<T> rows = limit(1).held();
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
  }
  std::optional<Row<T>> first() const {
    Rows<T> rows = limit(1).all();
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
  }
  std::optional<Row<T>> last() const { return reversed().first(); }
  void forEach(const std::function<void(const Row<T>&)>& visit) const {
    forEachRecord([&](const Record& record) { return visit(Row<T>(record)), true; });
  }
  template <class V>
  V max(const FieldOf<V>& field) const {
    return maximum(field).template as<V>();
  }
  template <class V>
  V min(const FieldOf<V>& field) const {
    return minimum(field).template as<V>();
  }
  template <class V>
  QList<V> distinct(const FieldOf<V>& field) const {
    QList<V> values;
    for (const Value& value : distinctValues(field)) values << value.as<V>();
    return values;
  }
};
