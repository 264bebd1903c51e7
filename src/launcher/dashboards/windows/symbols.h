#pragma once

#include "data/row.h"
#include "data/tables/orders/order_kind.h"
#include "frame/controls/grid_column.h"

// The pictures and colours that the lists of the main window share.
namespace launcher {

/// Spectacles, eye or ear, each in its own colour; a person for what belongs to no order.
QIcon kindSymbol(OrderKind kind);
/// Man, woman, boy or girl; a neutral figure when the sex is not given.
QString personSymbol(const Record& customer);

inline const QColor alertColour{192, 39, 45};
inline const QColor quietColour{107, 118, 131};

/// Red for a day that has passed, bold for today.
CellLook dueLook(QDate due);

}  // namespace launcher
