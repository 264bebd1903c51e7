/*
 * Finds an order's head, held against other payers, and the receipt lines that pay it.
 */
#include "money/rules/paid_orders.h"

#include "money/rules/takings.h"

namespace money {

using B = Bonstati;

std::optional<Row<OrderHead>> holdOrder(const Session& session, OrderRef order) {
  return session.rows<OrderHead>(orderTable(order.kind), OrderHead::lf_nr == order.lf_nr).firstHeld();
}

// Deposits and lines cancelled by flag, group or remark do not count as payment.
Rows<B> receiptsOfOrder(const Session& session, qint64 lf_nr) {
  return session
      .rows<B>(B::lf_nr == lf_nr && B::kauf_nr == 0 && B::kurznam != depositGroup && B::stornob == false &&
               !B::gruppe.is("STORNO") && isNotCancelled())
      .all();
}

}  // namespace money
