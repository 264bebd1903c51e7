#pragma once

#include "data/session.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/orders/order_kind.h"
#include "launcher/dashboards/rules/due.h"

namespace launcher {

/// The branch's active orders of these kinds.
Rows<Aktiv> auftragverw(const Session& session, Due due, const std::vector<OrderKind>& kinds);
/// The key figure: the orders' mean age in whole days.
qint64 meanAge(const std::vector<Record>& slots);

OrderRef orderOf(const Record& slot);
/// "10:00", also for a time that is stored as four digits.
QString dueTimeOf(const Record& slot);

/// Stores what was changed in a slot. A new status goes into the customer's history and a new due date into the order.
/// A Refusal when the order has left the slot meanwhile.
void changeSlot(Session& session, const Record& slot, const std::vector<Assignment>& changes);
/// Frees a slot whose customer no longer has that order; false, and nothing is changed, while he has it.
bool freeOrphanedSlot(Session& session, const Record& slot);

}  // namespace launcher
