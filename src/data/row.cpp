/*
 * Keeps a row as two parallel lists in the order of the table's fields, the present values and the
 * stored ones; a change is the difference between them. Later writes to a field pass through
 * `setValue`, which finds the position and fits the value to the field, while the constructors
 * fill the lists directly. `markStored` makes both lists equal again after saving.
 */
#include "data/row.h"

#include "core/numbers.h"
#include "core/text.h"
#include "data/errors.h"

namespace {

[[noreturn]] void throwUnknownField(const TablePtr& table, const QString& name) {
  throw DataError(QString("Die Tabelle %1 hat kein Feld %2.").arg(table ? table->name : "", name));
}

// A record without a table fails here like one whose table lacks the field, with an empty table
// name in the message.
int positionOf(const TablePtr& table, const FieldInfo& field) {
  const int index = table ? table->indexOf(field) : -1;
  if (index < 0) throwUnknownField(table, field.name);
  return index;
}

const FieldInfo& fieldNamed(const TablePtr& table, const QString& name) {
  const FieldInfo* field = table ? table->find(name) : nullptr;
  if (!field) throwUnknownField(table, name);
  return *field;
}

// Width 0 means no limit. The sign and the decimal point count as characters: -1234 needs a width
// of 5.
void checkWidth(const FieldInfo& field, QString digits) {
  if (field.width == 0 || digits.size() <= field.width) return;
  throw Refusal(QString("Der Wert %1 ist zu groß für dieses Feld.").arg(digits.replace('.', decimalSeparator())));
}

Value fitted(const FieldInfo& field, const Value& value) {
  switch (field.type) {
    case FieldType::Text:
      refuseZeroCharacter(value.toText());
      // Cutting comes first, so blanks that the cut leaves at the end go too: "abc def" in a width
      // of 4 becomes "abc".
      return withoutTrailingBlanks(composedWithin(value.toText(), field.width));
    case FieldType::Memo: refuseZeroCharacter(value.toText()); return value.toText();
    case FieldType::Integer: checkWidth(field, QString::number(value.toInt())); return value.toInt();
    case FieldType::Decimal:
      checkWidth(field, value.toDecimal().toString(field.decimals));
      return value.toDecimal().rounded(field.decimals);
    case FieldType::Logical: return value.toBool();
    case FieldType::Date: return value.toDate();
    case FieldType::DateTime: return value.toDateTime();
    case FieldType::Blob: return value.toBytes();
  }
  return value;
}

}  // namespace

Record::Record(TablePtr table) : table_(std::move(table)) {
  values_.reserve(qsizetype(table_->fields().size()));
  for (const FieldInfo& field : table_->fields()) values_ << Value::emptyOf(field.type);
  storedValues_ = values_;
}

// `storedValues_` is declared after `values_` and so copies the list already moved in; the order
// of the two declarations in the class matters.
Record::Record(TablePtr table, qint64 recno, QList<Value> values)
    : table_(std::move(table)), recno_(recno), values_(std::move(values)), storedValues_(values_) {}

const Value& Record::value(const FieldInfo& field) const { return values_[positionOf(table_, field)]; }
const Value& Record::value(const QString& fieldName) const { return value(fieldNamed(table_, fieldName)); }

void Record::setValue(const FieldInfo& field, const Value& value) {
  const int index = positionOf(table_, field);
  // The table's own definition of the field decides, as the one passed in may come from another
  // table with another width. A refusal is thrown before the old value is replaced.
  Value content = fitted(table_->fields()[index], value);
  values_[index] = std::move(content);
}

void Record::setValue(const QString& fieldName, const Value& value) { setValue(fieldNamed(table_, fieldName), value); }

// The values are set in order: of two for the same field the last one stays, and if one is
// refused, those before it remain set.
void Record::assign(const std::vector<Assignment>& assignments) {
  for (const auto& [field, value] : assignments) setValue(field, value);
}

void Record::copyFrom(const Record& source, const std::vector<FieldInfo>& except) {
  for (const FieldInfo& field : table_->fields()) {
    const bool excepted = std::ranges::find(except, field.hash, &FieldInfo::hash) != except.end();
    // Fields that the source lacks keep their value. The row's number and stored values are
    // untouched, so a copied value that differs counts as a change.
    if (!excepted && source.has(field)) setValue(field, source.value(field));
  }
}

bool Record::isChanged() const { return values_ != storedValues_; }

bool Record::isChanged(const FieldInfo& field) const {
  const int index = positionOf(table_, field);
  return values_[index] != storedValues_[index];
}

// The copy counts as unchanged and does not carry over `heldIn`.
Record Record::stored() const { return {table_, recno_, storedValues_}; }

void Record::markStored(qint64 recno) {
  recno_ = recno;
  storedValues_ = values_;
}
