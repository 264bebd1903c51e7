#pragma once

#include "frame/contracts/stock.h"

// The windows that only the stock desk opens.

namespace stock {

/// Edits a row of a stock, or enters a new one when the row is not stored yet. Answers the row as it was saved.
inline constexpr WindowName<Record, Record> articleWindow{"wLagerArtikel"};
/// Enters a delivery note of frames or sunglasses.
inline constexpr WindowName<windows::StockArguments> deliveryNoteWindow{"wLieferschein"};

}  // namespace stock
