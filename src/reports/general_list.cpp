/*
 * Builds a report from any columns and rows by generating the markup of its columns, which is put
 * into the fixed layout "general_list" as a partial. The widths of captions and values decide
 * whether the sheet is wide.
 */
#include "reports/general_list.h"

#include "reports/layout/markup.h"

namespace {

QString elementOf(const ListColumn& column) {
  const QString name = column.field.name, caption = escapedText(column.caption);
  if (column.role == ListColumn::Group) {
    const QString format = column.format.isEmpty() ? "or ohne Angabe" : column.format;
    // All three texts are filled in by one call, so a percent sign with a digit in a caption is
    // not taken for a placeholder.
    return QString(R"(<group field="%1">%2: {{%1 | %3}}</group>)").arg(name, caption, format);
  }
  const FieldType type = column.field.type;
  // A sum column is marked as such whatever its type; the type decides for the others.
  const QString look = column.role == ListColumn::Sum                             ? "sum"
                       : type == FieldType::Integer || type == FieldType::Decimal ? "right"
                       : type == FieldType::Date || type == FieldType::DateTime   ? "nowrap"
                                                                                  : "";
  return QString(R"(<column caption="%1" field="%2" format="%3" %4>)").arg(caption, name, column.format, look);
}

/// In characters, the gaps between the columns included.
qsizetype widthOf(const std::vector<ListColumn>& columns, const std::vector<Record>& rows) {
  constexpr qsizetype gap = 2, wrapped = 40;
  qsizetype total = 0;
  for (const ListColumn& column : columns) {
    // Groups are printed as headings and take no column width.
    if (column.role == ListColumn::Group) continue;
    qsizetype width = column.caption.size();
    for (const Record& row : rows) width = std::max(width, row.value(column.field).display().size());
    // Longer texts count as 40 characters: columns of 10 and 60 make 12 + 42 = 54.
    total += std::min(width, wrapped) + gap;
  }
  return total;
}

}  // namespace

Report generalList(const QString& title, const std::vector<ListColumn>& columns, const std::vector<Record>& rows,
                   const QString& subtitle) {
  constexpr qsizetype uprightWidth = 115;
  QString elements;
  for (const ListColumn& column : columns) elements += elementOf(column);
  // A list of exactly 115 characters still stays upright.
  ReportData data{{"title", title}, {"subtitle", subtitle}, {"wide", widthOf(columns, rows) > uprightWidth}};
  return {.layout = "general_list", .data = data.set("rows", rows), .partials = {{"columns", elements}}};
}
