/*
 * Holds the things that a layout can print and turns them into text. What is set by name is kept
 * under its lowercase name as a shared, unchanging item, so a copy shares the items instead of
 * duplicating them. Records stay whole in a list with the latest in front. A lookup tries the
 * named items first and then the records in that order, making an item of the field it finds.
 */
#include "reports/report_data.h"

#include "core/numbers.h"
#include "core/text.h"

ReportData::ReportData(std::initializer_list<std::pair<QString, Value>> values) {
  for (const auto& [name, value] : values) set(name, value);
}

ReportData& ReportData::set(const QString& name, const Value& value, int places) {
  return setItem(name, {ReportItem::Scalar{value, places}});
}

ReportData& ReportData::setRate(const QString& name, Decimal rate) {
  // Looks for the fewest decimals that lose nothing, up to four: 7.5 differs from its rounding to
  // 0 places but not to 1, so it prints with one, and 20 with none.
  int places = 0;
  while (places < 4 && rate.rounded(places) != rate) ++places;
  return set(name, rate, places);
}

ReportData& ReportData::set(const QString& name, const ReportData& nested) { return setItem(name, {nested}); }

ReportData& ReportData::set(const QString& name, const QImage& picture) {
  return setItem(name, {ReportItem::Picture{picture}});
}

ReportData& ReportData::setList(const QString& name, std::vector<ReportData> list) {
  return setItem(name, {std::move(list)});
}

ReportData& ReportData::setItem(const QString& name, ReportItem item) {
  items_[name.toLower()] = std::make_shared<const ReportItem>(std::move(item));
  return *this;
}

ReportData& ReportData::add(const Record& fields) {
  // A record without a table is passed over, because find() looks up fields through the table.
  if (fields.tablePtr()) records_.insert(records_.begin(), fields);
  return *this;
}

ReportData& ReportData::add(const ReportData& other) {
  for (const auto& [name, item] : other.items_) items_[name] = item;
  // The other data's records go in front as a block and keep their order among themselves.
  records_.insert(records_.begin(), other.records_.begin(), other.records_.end());
  return *this;
}

std::optional<ReportItem> ReportData::find(const QString& name) const {
  if (const auto named = items_.find(name.toLower()); named != items_.end()) return *named->second;
  for (const Record& record : records_) {
    const FieldInfo* field = record.table().find(name);
    if (!field) continue;
    const Value& value = record.value(*field);
    if (field->type == FieldType::Blob) return ReportItem{ReportItem::Picture{QImage::fromData(value.toBytes())}};
    return ReportItem{ReportItem::Scalar{value, field->decimals}};
  }
  return std::nullopt;
}

Value ReportItem::value() const { return as<Scalar>() ? as<Scalar>()->value : Value(); }

bool ReportItem::isFilled() const {
  if (const auto* list = as<List>()) return !list->empty();
  if (const auto* picture = as<Picture>()) return !picture->image.isNull();
  if (const auto* scalar = as<Scalar>()) {
    return scalar->value.type() == FieldType::Text ? !isBlank(scalar->value.toText()) : !scalar->value.isEmpty();
  }
  // Only nested data is left here, and it counts as filled even when it holds nothing.
  return true;
}

QString ReportItem::text() const {
  const auto* scalar = as<Scalar>();
  if (!scalar) return {};
  if (scalar->value.type() == FieldType::Decimal && scalar->places == 2) return formatMoney(scalar->value.toDecimal());
  return scalar->value.display(scalar->places);
}
