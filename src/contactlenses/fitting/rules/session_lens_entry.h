#pragma once

#include "data/row.h"
#include "data/tables/orders/side.h"

// A session's trial lens taken from the contact-lens stock or the catalogue.

namespace contactlenses {

/// Pieces that a stock lens of a session may take.
constexpr bool isStockPieces(qint64 pieces) { return pieces >= -10 && pieces <= 10; }

/// A stock lens (`clager`) into a side: its values, the pieces, their price and "Lagerlinse".
void lensFromStock(Record& session, const Record& stockLens, Side side, qint64 pieces);
/// A catalogue article (`clartik`) into a side; its range key becomes the catalogue number, the stock number stays.
void setfromclartik(Record& session, const Record& article, Side side, qint64 pieces = 1);
/// A side of the lens data dialog's record (a session's fields) into the session: the names and codes, the values,
/// pieces, price, kind (unless `withKind` is false) and bar code. Range key and stock number stay.
void lensFromDialog(Record& session, const Record& lenses, Side side, bool withKind = true);

}  // namespace contactlenses
