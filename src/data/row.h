#pragma once

#include <QList>

#include "data/table.h"
#include "data/typed_fields.h"

/// One row as a detached value, cheap to copy. It remembers the values it was read with, so that saving it writes only
/// what was changed. Row<T> is the same with fields checked by the compiler.
class Record {
 public:
  Record() = default;
  /// All fields empty; no defaults, no keys.
  explicit Record(TablePtr table);
  /// A row as it is stored, with one value for each field of the table.
  Record(TablePtr table, qint64 recno, QList<Value> values);

  const TableDef& table() const { return *table_; }
  const TablePtr& tablePtr() const { return table_; }
  /// Stable and never reused; 0 for a row that has not been stored, below 0 for a cursor's pending new row.
  qint64 recno() const { return recno_; }

  bool has(const FieldInfo& field) const { return table_ && table_->indexOf(field) >= 0; }
  /// A field that the table lacks is a DataError, here and in all that follows.
  const Value& value(const FieldInfo& field) const;
  const Value& value(const QString& fieldName) const;
  /// Converts to the field's type. A text is cut to the width and loses trailing blanks, a number is rounded to the
  /// decimals; a number that is too wide is a Refusal.
  void setValue(const FieldInfo& field, const Value& value);
  void setValue(const QString& fieldName, const Value& value);
  void assign(const std::vector<Assignment>& assignments);
  /// Takes the fields of equal name, whatever table they come from.
  void copyFrom(const Record& source, const std::vector<FieldInfo>& except = {});

  template <class V>
  V operator[](const FieldOf<V>& field) const {
    return value(field).template as<V>();
  }

  bool isChanged() const;
  bool isChanged(const FieldInfo& field) const;
  /// The row as it was read or last saved.
  Record stored() const;
  /// For the data layer: the present values are now the stored ones.
  void markStored(qint64 recno);
  /// For the data layer: the row was read held in the transaction or save point of that number
  /// (`Connection::transactionNumber`), which a copy keeps; `Session::update` writes it as it is while the engine
  /// holds it still (`Connection::holds`).
  void markHeld(quint64 transaction) { heldIn_ = transaction; }
  quint64 heldIn() const { return heldIn_; }

 private:
  TablePtr table_;
  qint64 recno_ = 0;
  QList<Value> values_;
  QList<Value> storedValues_;
  quint64 heldIn_ = 0;
};

/// A row of table T, or of any table that has the group of fields T.
template <class T>
class Row : public TypedFields<Row<T>, T, Record, false> {
  using Typed = TypedFields<Row<T>, T, Record, false>;

 public:
  Row() : Typed(tableOf<T>()) {}
  /// `Row<Konto>({Konto::stk.to(1), Konto::preis.to(price)})`.
  Row(std::initializer_list<Assignment> assignments) : Row() { this->assign(assignments); }
  explicit Row(Record record) : Typed(std::move(record)) {}
  template <std::derived_from<T> Derived>
  Row(const Row<Derived>& row) : Typed(Record(row)) {}
};

template <class T>
using Rows = std::vector<Row<T>>;

template <class T>
Rows<T> rowsOf(std::vector<Record> records) {
  Rows<T> rows;
  rows.reserve(records.size());
  for (Record& record : records) rows.emplace_back(std::move(record));
  return rows;
}
