/*
 * Carries over to the order what a register receipt means for it: a deposit, a repurchase, a full
 * payment, or the reversal of one of these for a correction. `bookOrder` handles the deposit lines
 * first, then the repurchase, then the paid order, which goes to `payOrder` or `reopenOrder`.
 * These compare the receipt with the present data, throw a `Refusal` if it no longer fits, and
 * collect their findings in a plain struct. `saleBooking` and `reopening` turn that struct into a
 * booking without touching the session, and `accounts::bookOrder` stores it.
 */
#include "money/register/rules/order_bookings.h"

#include "core/error.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/orders/spectacle_fields.h"
#include "money/invoices/rules/payments.h"
#include "money/register/rules/order_lines.h"

namespace money {
namespace {

using accounts::HandOverBooking;

using B = Bonstati;
using H = OrderHead;
using R = Rechnung;

constexpr int firstDunningLevel = 1;

/// The lines of a receipt that belong to its order.
Rows<B> linesOfOrder(const Receipt& receipt) {
  // Works on a copy, so the receipt keeps its other lines. A line stays if it names an order or a
  // repurchase.
  Rows<B> lines = receipt.lines;
  std::erase_if(lines, [](const auto& line) { return line[B::lf_nr] == 0 && line[B::kauf_nr] == 0; });
  return lines;
}

// Compares the totals and the invoice number of the first lines, not line by line. Neither list
// may be empty, as `front` is read when the totals agree.
void requireUnchanged(const Rows<B>& onReceipt, const Rows<B>& due) {
  if (sumOf(onReceipt) != sumOf(due) || onReceipt.front()[B::rechnum] != due.front()[B::rechnum])
    throw Refusal("Der Auftrag wurde inzwischen geändert. Bitte vom Bon entfernen und neu übernehmen.");
}

/// The lines were taken from what the invoice left open then; a payment entered elsewhere since may have closed it, or
/// paid part of it.
void requireStillOpen(const Rows<B>& lines, const std::optional<Row<R>>& invoice) {
  // With 200 invoiced and 50 paid, a receipt over 150 passes. If another 50 has been entered
  // meanwhile, only 100 is open and the receipt is refused. Without an invoice there is nothing to
  // compare.
  if (!invoice || sumOf(lines) <= openOnInvoice(*invoice)) return;
  throw PaidMeanwhile(
      QString("Die Rechnung %1 wurde inzwischen an einem anderen Arbeitsplatz bezahlt: offen sind jetzt %2, "
              "der Bon nimmt %3. Es wurde nichts gespeichert; der Bon zeigt den Auftrag jetzt neu.")
          .arg((*invoice)[R::rechnum], formatMoney(openOnInvoice(*invoice)), formatMoney(sumOf(lines))));
}

HandOverBooking handOverBooking(const HandOver& handOver, const QString& bonnum) {
  HandOverBooking booking{.bonnum = bonnum};
  if (const auto& claim = handOver.claim)
    booking.claim = {claim->cYolStatus, claim->cMonat, claim->dAbgabDat, claim->jahr, claim->shownClaim};
  // The pairs count from 1, the array from 0.
  for (const Pair pair : bothPairs) booking.freesSlot[int(pair) - 1] = handOver.of(pair).lAktivDel;
  return booking;
}

void bookDeposit(Session& session, const Receipt& receipt, const ReceiptLine& line, const VatRates& rates) {
  const OrderRef order = orderOf(line);
  // The lock comes before the checks, so that nothing they rely on changes before the deposit is
  // booked.
  holdOrder(session, order);
  // A new deposit is checked by building its line again; the result is dropped, only the refusals
  // count. A correction is refused as long as a receipt for the order exists, because that receipt
  // has already set the deposit off.
  if (!receipt.korrekturbon()) {
    if (isOnAccount(session, receipt.payment.kind))
      throw Refusal("Eine Anzahlung ist mit der Zahlart " + receipt.payment.kind + " nicht möglich.");
    // Refuses what another workstation has made impossible meanwhile.
    depositLine(session, order, line[B::betrag], rates);
  } else if (const Rows<B> rest = receiptsOfOrder(session, order.lf_nr); !rest.empty()) {
    throw Refusal("Die Anzahlung ist mit Bon " + rest.front()[B::bonnum] +
                  " verrechnet. Bitte zuerst diesen korrigieren.");
  }
  accounts::bookOrder(session, {.order = order, .stamped = false, .deposit = line[B::betrag]});
}

void bookRepurchase(Session& session, const Receipt& receipt, const QString& bonnum, const VatRates& rates) {
  using N = Prtnachk;
  const bool paid = !receipt.korrekturbon();
  // A correction skips this, since `repurchaseLines` refuses a repurchase that is marked as paid.
  if (paid) requireUnchanged(linesOfOrder(receipt), repurchaseLines(session, receipt.repurchase(), rates));
  // Receipt number, payment kind and date are set or emptied together: `repurchaseLines` takes the
  // repurchase for paid if even one of them is filled.
  session.rows<N>(N::kauf_nr == receipt.repurchase())
      .update({N::bonnum.to(paid ? bonnum : ""), N::zahlart.to(paid ? receipt.payment.kind : ""),
               N::datum.to(paid ? today() : QDate())});
}

void payOrder(Session& session, const Receipt& receipt, const QString& bonnum, const VatRates& rates) {
  const OrderRef order = receipt.paidOrder();
  const Rows<B> lines = linesOfOrder(receipt);
  const QString kind = receipt.payment.kind;
  // The invoice is held from here on, so that the amount checked next is the amount settled below.
  const auto invoice = holdInvoiceOfOrder(session, order);
  // This must precede `requireUnchanged`. A payment made elsewhere would also fail there, or in
  // `remainderLines`, but with a general refusal instead of `PaidMeanwhile`.
  requireStillOpen(lines, invoice);
  requireUnchanged(lines, remainderLines(session, order, rates));

  const bool onAccount = isOnAccount(session, kind);
  const bool invoiceOpen = invoice && !(*invoice)[R::bezdat].isValid();
  if (!onAccount && isOnCollectiveInvoice(session, order))
    throw Refusal("Der Auftrag steht auf einer Sammelrechnung und kann nur mit Zahlschein gebucht werden.");
  // An order on account can be rung up twice, first on account and then when the money comes. The
  // second receipt therefore needs another payment kind.
  if (onAccount && !receiptsOfOrder(session, order.lf_nr).empty())
    throw Refusal("Der Auftrag wurde bereits auf Rechnung gebucht. Bitte eine andere Zahlart wählen.");
  // The payment kind holds for the whole receipt, so goods that do not belong to the order would
  // go on account with it.
  if (onAccount && lines.size() != receipt.lines.size())
    throw Refusal("Auf Rechnung geht nur der Auftrag selbst. Bitte die übrigen Zeilen getrennt kassieren.");

  OrderSale sale{.order = order,
                 .bonnum = bonnum,
                 .kind = kind,
                 .cashier = receipt.payment.cashier,
                 .onAccount = onAccount,
                 .invoice = !invoice      ? OrderSale::Invoice::None
                            : invoiceOpen ? OrderSale::Invoice::Open
                                          : OrderSale::Invoice::Paid,
                 .dunningLevel = orderHead(session, order)[H::mahnstufe],
                 .handOver = receipt.handOver};
  // Settling comes before `saleBooking`, which builds on the changes returned here. On account no
  // money has come in, so the invoice stays open.
  if (invoiceOpen && !onAccount) sale.settled = settleInvoice(session, *invoice, today(), sumOf(lines), kind);
  accounts::bookOrder(session, saleBooking(sale));
}

void reopenOrder(Session& session, const Receipt& correction) {
  const OrderRef order = correction.paidOrder();
  const Rows<B> lines = linesOfOrder(correction);
  const bool wasOnAccount = isOnAccount(session, lines.front()[B::zahlart]);
  const Rows<B> others = receiptsOfOrder(session, order.lf_nr);
  // Receipts are undone in reverse order: while a later one pays the order, the one on account
  // cannot be corrected.
  if (wasOnAccount && !others.empty())
    throw Refusal("Der Auftrag wurde mit Bon " + others.back()[B::bonnum] +
                  " bezahlt. Bitte zuerst diesen korrigieren.");

  const auto invoice = invoiceOfOrder(session, order);
  OrderReopening reopened{.order = order,
                          .bonnum = correction.corrects,
                          .earlier = others.empty() ? std::nullopt : std::optional(others.front())};
  // The sign is turned because a correction carries negative amounts: lines adding up to -150 take
  // back 150.
  if (invoice && !wasOnAccount) reopened.paymentTakenBack = takeBackPayment(session, *invoice, -sumOf(lines));
  // Asked only after the payment has been taken back, since the invoice may count as open again
  // only then. Without an invoice, a remaining receipt means that the order is still owed on
  // account.
  reopened.owing = invoice ? openInvoiceOfOrder(session, order).has_value() : !others.empty();
  accounts::bookOrder(session, reopening(reopened));
}

}  // namespace

accounts::OrderBooking saleBooking(const OrderSale& sale) {
  const bool settles = sale.invoice == OrderSale::Invoice::Open && !sale.onAccount;
  // Starts from what the settlement has changed, so that the fields below are added to it and both
  // are stored in one booking.
  accounts::OrderBooking booking = settles ? sale.settled : accounts::OrderBooking{};
  booking.order = sale.order;
  booking.stamped = true;
  booking.rebuildsAccount = true;
  const bool owing = sale.onAccount && sale.invoice != OrderSale::Invoice::Paid;
  // On account, a stored level of 0 becomes 1 and a level of 3 stays 3. An order that owes nothing
  // goes back to 0.
  const qint64 level = owing ? std::max<qint64>(sale.dunningLevel, firstDunningLevel) : 0;
  booking.head.insert(booking.head.end(),
                      {H::datumrech.to(today()), H::zahlcode.to(sale.bonnum), H::zahlart.to(sale.kind),
                       H::zszahlart.to(sale.kind), H::abgabe.to(sale.cashier), H::mahnstufe.to(level)});
  // The settlement of the invoice sells them on its payment date.
  if (sale.order.kind == OrderKind::HearingAids && !settles)
    booking.devices = accounts::SaleAtCompletion{sale.handOver.devices, DeviceEvent::OrderCompleted};
  booking.handOver = handOverBooking(sale.handOver, sale.bonnum);
  if (sale.order.kind == OrderKind::Spectacles) {
    for (const Pair pair : bothPairs) {
      const HandOver::OfPair& noted = sale.handOver.of(pair);
      booking.head.insert(booking.head.end(), {pairFields(pair).workshop.to(noted.workshop),
                                               pairFields(pair).workshopCode.to(noted.workshopCode)});
    }
  }
  return booking;
}

accounts::OrderBooking reopening(const OrderReopening& correction) {
  accounts::OrderBooking booking = correction.paymentTakenBack;
  booking.order = correction.order;
  booking.stamped = true;
  booking.rebuildsAccount = true;
  // Without an earlier receipt, an empty line supplies empty values, which clear the payment
  // fields of the order.
  const ReceiptLine earlier = correction.earlier.value_or(ReceiptLine());
  booking.head.insert(booking.head.end(),
                      {H::datumrech.to(earlier[B::datum]), H::zahlcode.to(earlier[B::bonnum]),
                       H::zahlart.to(earlier[B::zahlart]), H::zszahlart.to(earlier[B::zahlart]),
                       H::abgabe.to(earlier[B::kassier]), H::mahnstufe.to(correction.owing ? firstDunningLevel : 0)});
  if (correction.order.kind == OrderKind::HearingAids) booking.devices = accounts::SaleTakenBack{};
  // The number is that of the corrected receipt, not of the correction, because the hand-over was
  // booked under it.
  booking.handOver = accounts::HandOverBooking{.bonnum = correction.bonnum, .takesBack = true};
  return booking;
}

void bookOrder(Session& session, const Receipt& receipt, const QString& bonnum, const VatRates& rates) {
  for (const auto& line : receipt.lines) {
    // Each deposit line names its own order, which `bookDeposit` locks itself; the order paid in
    // full is locked further down.
    if (isDeposit(line) && orderOf(line)) bookDeposit(session, receipt, line, rates);
  }
  if (receipt.repurchase() != 0) bookRepurchase(session, receipt, bonnum, rates);
  if (!receipt.paidOrder()) return;
  holdOrder(session, receipt.paidOrder());
  if (receipt.korrekturbon()) {
    reopenOrder(session, receipt);
  } else {
    payOrder(session, receipt, bonnum, rates);
  }
}

}  // namespace money
