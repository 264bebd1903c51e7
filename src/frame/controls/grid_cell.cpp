/*
 * Turns a column description and a record into what a grid cell shows, and typed text back into a
 * value. Apart from button cells, everything rests on a FieldInfo built by describe, because
 * formatting, alignment and parsing depend on it. Showing goes by the type of the value at hand,
 * editing by the field that will receive the input, so editTextOf and parseCell must agree on
 * editedField. No state is kept between calls.
 */
#include "frame/controls/grid_cell.h"

#include "core/files.h"
#include "core/text.h"
#include "frame/controls/field_format.h"

namespace {

bool storesPosition(const GridColumn& column, const FieldInfo& field) {
  return column.choices.isGiven() && field.type == FieldType::Integer;
}

Value valueOf(const GridColumn& column, const Record& row) {
  if (column.value) return column.value(row);
  return column.field ? row.value(*column.field) : Value();
}

FieldInfo describe(const GridColumn& column, FieldType type) {
  FieldInfo field{.type = type, .decimals = type == FieldType::Decimal ? 2 : 0};
  // The field's own description holds only while the shown value has its type; a computed text
  // over an Integer field must not be formatted as a number.
  if (column.field && (!column.value || column.field->type == type)) field = *column.field;
  if (column.places >= 0) field.decimals = column.places;
  return field;
}

QString textOf(const GridColumn& column, const Record& row, const FieldInfo& field, const Value& value,
               bool forEditing = false) {
  // Positions count from 1: 2 gives the entry at index 1, while 0 asks for index -1, for which
  // QStringList::value answers an empty text.
  if (storesPosition(column, field)) return column.choices(row).value(value.toInt() - 1);
  const FieldFormat format{field, -1, column.blankZero, column.withSign};
  return withUnixLineBreaks(forEditing ? format.editText(value) : format.text(value));
}

Qt::Alignment alignmentFor(const GridColumn& column, const FieldInfo& field) {
  if (column.alignment) return column.alignment;
  if (field.type == FieldType::Logical || (!column.field && !column.value)) return Qt::AlignHCenter;
  return FieldFormat{field}.isNumber() && !storesPosition(column, field) ? Qt::AlignRight : Qt::AlignLeft;
}

/// Input goes into the field, whatever the column shows in its place.
FieldInfo editedField(const GridColumn& column, const Record& row) {
  return column.field && !column.store ? *column.field : fieldOf(column, &row);
}

}  // namespace

FieldInfo fieldOf(const GridColumn& column, const Record* sample) {
  if (column.value && sample) return describe(column, column.value(*sample).type());
  return describe(column, column.field ? column.field->type : FieldType::Text);
}

Qt::Alignment alignmentOf(const GridColumn& column, const Record* sample) {
  return alignmentFor(column, fieldOf(column, sample));
}

GridCell cellOf(const GridColumn& column, const Record& row) {
  GridCell cell{.icon = column.icon(row), .look = column.look ? column.look(row) : CellLook()};
  if (column.button.isGiven()) {
    cell.text = column.button(row);
    cell.isButton = !cell.text.isEmpty();
    // A button column ends here for rows without a caption too, so such a cell stays empty and
    // cannot be edited.
    return cell;
  }
  const Value value = valueOf(column, row);
  const FieldInfo field = describe(column, value.type());
  cell.isEditable = (column.field || column.store) && column.editable(row);
  cell.alignment = alignmentFor(column, field);
  if (field.type == FieldType::Logical) {
    cell.checked = value.toBool();
  } else {
    cell.text = textOf(column, row, field, value);
  }
  return cell;
}

QString editTextOf(const GridColumn& column, const Record& row) {
  const FieldInfo field = editedField(column, row);
  return textOf(column, row, field, column.field && !column.store ? row.value(field) : valueOf(column, row), true);
}

Value parseCell(const GridColumn& column, const Record& row, const QString& text) {
  const FieldInfo field = editedField(column, row);
  // A text that is not in the list gives -1 + 1 = 0, which textOf shows as empty again.
  if (storesPosition(column, field)) return column.choices(row).indexOf(text) + 1;
  return FieldFormat{field}.parse(field.type == FieldType::Memo ? withWindowsLineBreaks(text) : text);
}
