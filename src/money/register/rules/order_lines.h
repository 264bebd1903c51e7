#pragma once

#include "data/tables/money/rechnung.h"
#include "data/tables/orders/order_head.h"
#include "money/register/rules/receipt.h"
#include "money/rules/paid_orders.h"

// What a customer pays for an order or a repurchase, as receipt lines. What cannot be paid is a Refusal.

namespace money {

/// The order with this number, of whichever kind; none when there is no such.
OrderRef findOrder(const Session& session, qint64 lf_nr);
/// The order that a number typed at the register names: an order number, or the number of an invoice made out for
/// an order. None for anything else; a Refusal for an invoice of no order, which is paid in the invoice overview.
OrderRef orderOfTyped(const Session& session, const QString& typed);
Row<OrderHead> orderHead(const Session& session, OrderRef order);
/// Holds the order's own invoice until the transaction ends, after its order: a payment entered elsewhere comes
/// before or after. None without one.
std::optional<Row<Rechnung>> holdInvoiceOfOrder(const Session& session, OrderRef order);
/// What the invoice leaves to pay: nothing once it has a payment date, whatever it holds as paid.
Decimal openOnInvoice(const Row<Rechnung>& invoice);

/// All that is left to pay: the order's positions, which are brought up to date first, less what its invoice holds as
/// paid, or one line for an order that has been rung up on account. A Refusal once its invoice is paid.
Rows<Bonstati> remainderLines(Session& session, OrderRef order, const VatRates& rates);
/// The receipt with the lines of its order as they are now; without them once nothing of it is left to pay.
Receipt withOrderAnew(Session& session, Receipt receipt, const VatRates& rates);
ReceiptLine depositLine(const Session& session, OrderRef order, Decimal amount, const VatRates& rates);
Rows<Bonstati> repurchaseLines(const Session& session, qint64 kauf_nr, const VatRates& rates);

/// The order's claim against an insurer and its workshop staff, as the payment dialog starts with them.
HandOver handOverOf(const Session& session, OrderRef order);

}  // namespace money
