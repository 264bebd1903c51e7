/*
 * Marks the orders of a scope, and on request their customer, as deleted inside one transaction.
 * It collects the matching orders first, then tests the locks, and only then touches rows, so a
 * refusal comes before the first change. The collected list drives both the lock tests and the
 * removal.
 */
#include "desktop/shell/rules/deletion.h"

#include "data/assignments.h"
#include "data/procedures/workstations.h"
#include "data/tables/customers/stamm.h"
#include "desktop/shell/rules/order_list.h"
#include "desktop/shell/rules/order_records.h"

namespace desktop {
namespace {

// Only ShownOrder looks at shown. AllOrders and Customer both reach the default and take in every
// order.
bool covers(DeleteScope scope, OrderRef order, OrderRef shown) {
  switch (scope) {
    case DeleteScope::ShownOrder: return order == shown;
    case DeleteScope::Spectacles: return order.kind == OrderKind::Spectacles;
    case DeleteScope::ContactLenses: return order.kind == OrderKind::ContactLenses;
    case DeleteScope::HearingAids: return order.kind == OrderKind::HearingAids;
    default: return true;
  }
}

void require(const LockResult& free) {
  if (!free) throw Refusal(free.refusal);
}

void remove(const AnyQuery& rows) {
  rows.update(changeStamp("D"));
  rows.remove();
}

}  // namespace

void deleteRecords(Session& session, DeleteScope scope, qint64 kd_nr, OrderRef shown) {
  Transaction transaction{session};
  std::vector<OrderRef> orders;
  for (const OrderEntry& entry : orderdata(session, kd_nr)) {
    if (covers(scope, entry.ref, shown)) orders.push_back(entry.ref);
  }
  // Tested before anything is removed and held to the commit, so that no other workstation takes one meanwhile.
  for (const OrderRef order : orders) require(testLockHeld(transaction, session, Lock::Order, order.lf_nr));
  // The narrower scopes leave the customer's record alone, so they go through even while that
  // record is being edited elsewhere.
  if (scope == DeleteScope::Customer) require(testLockHeld(transaction, session, Lock::Customer, kd_nr));
  for (const OrderRef order : orders) {
    remove(session.rows<OrderKey>(orderTable(order.kind), OrderKey::lf_nr == order.lf_nr && OrderKey::kd_nr == kd_nr));
  }
  // Runs after the removals and before the commit, so it works on the orders that remain and takes
  // effect together with them.
  summariseOrders(session, kd_nr);
  if (scope == DeleteScope::Customer) remove(session.rows<Stamm>(Stamm::kd_nr == kd_nr));
  transaction.commit();
}

}  // namespace desktop
