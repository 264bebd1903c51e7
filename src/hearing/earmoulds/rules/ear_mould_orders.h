#pragma once

#include "data/session.h"
#include "data/tables/hearing/otofax.h"
#include "data/tables/orders/side.h"
#include "data/tables/stock/otoartik.h"

// The ear-mould orders of a hearing-aid order at the laboratory, as the ear-mould order window edits them on a cursor.
// What it sets stays pending unless said otherwise.

namespace hearing {

/// A new open order of the hearing-aid order, with copies of the customer's data. Its running number is the next one
/// now; storing makes it unique.
Row<Otofax> newEarMouldOrder(const Session& session, qint64 olf_nr);

/// A side's options from system to sound delivery, each trimmed, joined by one blank, the empty ones too.
QString earMouldDescription(const Cursor<Otofax>& orders, Side side);
void describeEarMoulds(const Cursor<Otofax>& orders);

/// Makes the current order the only one of its hearing-aid order with the flag, and stores everything pending.
void setExclusive(Session& session, const Cursor<Otofax>& orders, const Field<Otofax, bool>& flag);
/// Puts the order into the supplier order, or takes it out.
void setInOrder(const Cursor<Otofax>& orders, bool inOrder);

/// Fills a side from the catalogue article: the laboratory and the side's options, position, price, count and unit.
void fillFromArticle(const Cursor<Otofax>& orders, Side side, const Row<Otoartik>& article, const QString& firstUnit);
/// What a typed left article number takes over, as far as the catalogue has it: false when it has none.
bool takeLeftArticle(const Session& session, const Cursor<Otofax>& orders, qint64 art_nr);
/// Gives the other side the same options; to the left also unit, count, price, article and tick.
void copyEarMouldSide(const Cursor<Otofax>& orders, Side from);

/// Stores the window's orders: new ones get free running numbers, the current one its order number, and as the
/// order's definitive ear mould it hands its ticked sides to the hearing-aid order.
void storeEarMouldOrders(Session& session, const Cursor<Otofax>& orders);

}  // namespace hearing
