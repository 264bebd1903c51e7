/*
 * Turns plain string rows into an in-memory table that a grid can show, and works out matching
 * grid columns from the same strings. Records and columns meet through `textColumn`, which gives
 * both sides the same field for a column number.
 */
#include "frame/controls/text_rows.h"

namespace {
constexpr qsizetype mostChars = 50;
}

FieldInfo textColumn(int column) { return FieldInfo::named(QString("text%1").arg(column), FieldType::Text); }

AnyCursor textRows(const std::vector<QStringList>& rows, int columns) {
  std::vector<FieldInfo> fields;
  for (int column = 0; column < columns; ++column) fields.push_back(textColumn(column));
  const auto table = std::make_shared<const TableDef>(QString(), fields);
  std::vector<Record> records;
  for (const QStringList& row : rows) {
    QList<Value> values;
    // `value` gives an empty string past the end of a short row, so rows may differ in length.
    for (int column = 0; column < columns; ++column) values << row.value(column);
    records.emplace_back(table, records.size() + 1, values);
  }
  return AnyCursor::workingList(table, std::move(records));
}

AnyCursor textList(const QStringList& texts) {
  std::vector<QStringList> rows;
  for (const QString& text : texts) rows.push_back({text});
  return textRows(rows, 1);
}

std::vector<GridColumn> textColumns(const QStringList& captions, const std::vector<QStringList>& rows) {
  // Matches "1.234,50" and blanks but not "12", as one or two decimals are required; an empty cell
  // therefore does not spoil a column of amounts.
  static const QRegularExpression amount(R"(^\s*([-+]?[\d.]*\d[.,]\d{1,2})?\s*$)");
  std::vector<GridColumn> columns;
  for (int column = 0; column < captions.size(); ++column) {
    qsizetype longest = 0;
    bool amounts = true;
    for (const QStringList& row : rows) {
      longest = std::max(longest, row.value(column).size());
      amounts = amounts && amount.match(row.value(column)).hasMatch();
    }
    // Two characters of slack, capped: a longest text of 10 gives 12, one of 60 gives 50. A column
    // of only empty texts stays left.
    columns.push_back({.caption = captions[column],
                       .field = textColumn(column),
                       .chars = int(std::min(longest + 2, mostChars)),
                       .alignment = amounts && longest > 0 ? Qt::AlignRight : Qt::AlignLeft});
  }
  // Of equally wide columns the first one stretches; without captions there is no element to
  // dereference.
  if (!columns.empty()) std::ranges::max_element(columns, {}, &GridColumn::chars)->stretch = true;
  return columns;
}
