#pragma once

#include "data/cursor.h"
#include "frame/controls/grid_column.h"

// Plain texts as a working list, for a grid whose rows need no declared fields.

/// The field that holds a column, counted from 0.
FieldInfo textColumn(int column);
/// The record numbers are the positions of the rows, from 1.
AnyCursor textRows(const std::vector<QStringList>& rows, int columns);
/// A list of the one column `textColumn(0)`.
AnyCursor textList(const QStringList& texts);
/// A grid column for each caption, as wide as its texts; one of nothing but amounts stands right.
std::vector<GridColumn> textColumns(const QStringList& captions, const std::vector<QStringList>& rows);
