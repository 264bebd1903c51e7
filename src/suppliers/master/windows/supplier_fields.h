#pragma once

#include "data/cursor.h"
#include "data/tables/suppliers/firmen.h"
#include "data/tables/suppliers/vertreter.h"
#include "frame/controls/grid_column.h"
#include "frame/ui.h"

// The pieces that the windows about a supplier share.

namespace suppliers {

/// The lines of `ui::fields` from the firm's title to its e-mail address.
std::vector<ui::Captioned> addressLines(const Cursor<Firmen>& supplier);
QWidget* goodsGroupBoxes(const Cursor<Firmen>& supplier);
/// The supplier's picture, with the name of its file and a button to choose one.
QWidget* picturePanel(const Cursor<Firmen>& supplier);
std::vector<GridColumn> contactColumns();

}  // namespace suppliers
