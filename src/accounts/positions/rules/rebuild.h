#pragma once

#include "accounts/positions/rules/order_records.h"
#include "data/session.h"
#include "data/tables/orders/order_kind.h"

namespace accounts {

/// Derives the order's positions in `konto` from the order as it is stored, stamps them with its payment state and
/// marks its stock frames as sold. Nothing is written when nothing differs, so it may run whenever an order is shown,
/// repriced or saved. What differs is written in one transaction, which may lie within the caller's, with the order's
/// positions locked and the order read as it is stored then.
void fillkonto(Session& session, OrderRef order);

/// The same for the order as a window shows it: the rows as it has just read them, or with what the user has typed
/// into them and not stored yet, which the positions follow at once. What was typed is taken over the order as it is
/// stored when the positions are written; the rows shown spare reading the order where its positions follow it
/// already. A window that shows positions reads them again afterwards.
void fillkonto(Session& session, const OrderRecords& shown);

}  // namespace accounts
