/*
 * Puts an order, a repurchase or a bare customer onto the open receipt. A search result is tried
 * as a repurchase first, then as an order, and last as a customer alone; an order goes on to the
 * routine that also takes one directly. That routine tests the lock, sets the customer and then
 * asks, and the answer decides between the remaining lines and one deposit line.
 */
#include "money/register/windows/order_entry.h"

#include "accounts/prices/rules/payment_state.h"
#include "core/numbers.h"
#include "data/procedures/workstations.h"
#include "frame/contracts/customers.h"
#include "frame/dialogs/prompts.h"
#include "frame/windows.h"
#include "money/register/rules/order_lines.h"

namespace money {

void takeOrder(Session& session, OpenReceipt& open, OrderRef order) {
  enum Button { Rest = 1, Deposit };
  // A refused lock ends the call while the receipt is still untouched.
  if (const LockResult free = testLock(session, Lock::Order, order.lf_nr); !free) return refuse(free.refusal);
  const auto head = orderHead(session, order);
  const qint64 customer = head[OrderHead::kd_nr];
  open.setCustomer(session, customer);
  const Rows<Bonstati> lines = remainderLines(session, order, vatRatesOfSettings());

  QString question = QString("Auftrag %1, %2\nOffen sind %3.")
                         .arg(QString::number(order.lf_nr), head[OrderHead::name], formatMoney(sumOf(lines)));
  if (accounts::paymentStatus(head) == accounts::PaymentStatus::Paid) {
    question += QString("\n\nDer Auftrag ist seit %1 als bezahlt eingetragen, hat aber keinen Bon.")
                    .arg(formatDate(head[OrderHead::datumrech]));
  }
  // Button counts the captions from 1. Any other answer adds no line, but the customer set above
  // stays on the receipt.
  const int pressed = paraclass(question, {"Restbetrag", "Anzahlung", "Abbrechen"});
  if (pressed == Rest) open.addOrder(session, lines, customer, handOverOf(session, order));
  if (pressed != Deposit) return;
  // Without an amount from the prompt no deposit line is added.
  if (const auto amount = dnumhol("Anzahlung", 0, 2))
    open.addOrder(session, {depositLine(session, order, *amount, vatRatesOfSettings())}, customer);
}

void takeFromSearch(Session& session, OpenReceipt& open, const QString& name) {
  const auto found =
      DoFormRetVal(windows::findcustomer, {.caller = windows::SearchCaller::Register, .seekValue = name});
  if (!found || found->kd_nr == 0) return;
  if (found->kauf_nr != 0)
    return open.addOrder(session, repurchaseLines(session, found->kauf_nr, vatRatesOfSettings()), found->kd_nr);
  if (found->order) return takeOrder(session, open, found->order);
  open.setCustomer(session, found->kd_nr);
}

}  // namespace money
