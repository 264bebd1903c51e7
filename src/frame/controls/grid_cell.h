#pragma once

#include "frame/controls/grid_column.h"

/// What one cell of a grid shows.
struct GridCell {
  QString text;
  /// A check box in place of the text.
  std::optional<bool> checked;
  /// The text is the caption of a button.
  bool isButton = false;
  bool isEditable = false;
  QIcon icon;
  Qt::Alignment alignment = Qt::AlignLeft;
  CellLook look;
};

GridCell cellOf(const GridColumn& column, const Record& row);
/// The text with which editing a cell begins.
QString editTextOf(const GridColumn& column, const Record& row);
/// The value of what was typed into a cell; a Refusal when it is none of the column's kind.
Value parseCell(const GridColumn& column, const Record& row, const QString& text);
/// Where the column's content and caption stand. A computed column is judged by a sample row, which may be null.
Qt::Alignment alignmentOf(const GridColumn& column, const Record* sample);
/// The column's field; for a computed column one that describes its value in the sample row.
FieldInfo fieldOf(const GridColumn& column, const Record* sample);
