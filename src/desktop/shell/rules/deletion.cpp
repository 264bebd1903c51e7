#include "desktop/shell/rules/deletion.h"

#include "data/assignments.h"
#include "data/procedures/workstations.h"
#include "data/tables/customers/stamm.h"
#include "desktop/shell/rules/order_list.h"
#include "desktop/shell/rules/order_records.h"

namespace desktop {
namespace {

bool covers(DeleteScope scope, OrderRef order, OrderRef shown) {
  switch (scope) {
    case DeleteScope::ShownOrder: return order == shown;
    case DeleteScope::Spectacles: return order.kind == OrderKind::Spectacles;
    case DeleteScope::ContactLenses: return order.kind == OrderKind::ContactLenses;
    case DeleteScope::HearingAids: return order.kind == OrderKind::HearingAids;
    default: return true;
  }
}

void remove(const AnyQuery& rows, const LockResult& free) {
  if (!free) throw Refusal(free.refusal);
  rows.update(changeStamp("D"));
  rows.remove();
}

}  // namespace

void deleteRecords(Session& session, DeleteScope scope, qint64 kd_nr, OrderRef shown) {
  Transaction transaction{session};
  for (const OrderEntry& entry : orderdata(session, kd_nr)) {
    const OrderRef order = entry.ref;
    if (!covers(scope, order, shown)) continue;
    remove(session.rows<OrderKey>(orderTable(order.kind), OrderKey::lf_nr == order.lf_nr && OrderKey::kd_nr == kd_nr),
           testLock(session, Lock::Order, order.lf_nr));
  }
  summariseOrders(session, kd_nr);
  if (scope == DeleteScope::Customer) {
    remove(session.rows<Stamm>(Stamm::kd_nr == kd_nr), testLock(session, Lock::Customer, kd_nr));
  }
  transaction.commit();
}

}  // namespace desktop
