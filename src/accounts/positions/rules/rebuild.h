#pragma once

#include "data/session.h"
#include "data/tables/orders/order_kind.h"

namespace accounts {

/// Derives the order's positions in `konto` from the order, stamps them with its payment state and marks its stock
/// frames as sold. It reads the pending changes of the session's cursors that stand on the order, but does not store
/// them; any other order is read as stored. Nothing is written when nothing differs, so it may run whenever an order is
/// shown, repriced or saved; run it also after discarding changes.
///
/// The positions of a stored order are stored at once. Those of a new order stay pending in the session's cursor on
/// `konto`, to be discarded with it, or stored by `saveAll` or the first rebuild after its saving.
void fillkonto(Session& session, OrderRef order);

/// The same for the session's current order of that kind, if there is one.
void fillkontoshow(Session& session, OrderKind kind);
/// The same right after the session's cursors have been placed on that order: the rows they hold are taken as read.
void fillkontoplaced(Session& session, OrderKind kind);

}  // namespace accounts
