#include "money/register/rules/order_bookings.h"

#include "accounts/positions/rules/header_totals.h"
#include "accounts/positions/rules/order_records.h"
#include "accounts/positions/rules/rebuild.h"
#include "core/error.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "data/assignments.h"
#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/orders/spectacle_fields.h"
#include "hearing/orders/rules/device_sale.h"
#include "money/invoices/rules/payments.h"
#include "money/register/rules/hand_over.h"
#include "money/register/rules/order_lines.h"

namespace money {
namespace {

using B = Bonstati;
using H = OrderHead;
using R = Rechnung;

constexpr int firstDunningLevel = 1;

/// The lines of a receipt that belong to its order.
Rows<B> linesOfOrder(const Receipt& receipt) {
  Rows<B> lines = receipt.lines;
  std::erase_if(lines, [](const auto& line) { return line[B::lf_nr] == 0 && line[B::kauf_nr] == 0; });
  return lines;
}

void requireUnchanged(const Rows<B>& onReceipt, const Rows<B>& due) {
  if (sumOf(onReceipt) != sumOf(due) || onReceipt.front()[B::rechnum] != due.front()[B::rechnum])
    throw Refusal("Der Auftrag wurde inzwischen geändert. Bitte vom Bon entfernen und neu übernehmen.");
}

/// The lines were taken from what the invoice left open then; a payment entered elsewhere since may have closed it, or
/// paid part of it.
void requireStillOpen(const Rows<B>& lines, const std::optional<Row<R>>& invoice) {
  if (!invoice || sumOf(lines) <= openOnInvoice(*invoice)) return;
  throw PaidMeanwhile(
      QString("Die Rechnung %1 wurde inzwischen an einem anderen Arbeitsplatz bezahlt: offen sind jetzt %2, "
              "der Bon nimmt %3. Es wurde nichts gespeichert; der Bon zeigt den Auftrag jetzt neu.")
          .arg((*invoice)[R::rechnum], formatMoney(openOnInvoice(*invoice)), formatMoney(sumOf(lines))));
}

void writeHead(Session& session, OrderRef order, std::vector<Assignment> values) {
  for (const Assignment& stamp : changeStamp()) values.push_back(stamp);
  accounts::writeOrderFields(session, orderTable(order.kind), order.lf_nr, values);
}

/// Sells the devices of a hearing-aid order, or takes their sale back, and lets the order's sides say so.
void noteDevices(Session& session, OrderRef order,
                 const std::function<std::vector<hearing::SoldDevice>(const Record& head)>& change) {
  const auto changed = change(session.find<Hgauftr>(Hgauftr::lf_nr == order.lf_nr).value());
  if (!changed.empty()) writeHead(session, order, hearing::soldStates(changed));
}

/// All deposits of an order share one position; a redeemed voucher in the same price line keeps its own.
void addToDeposit(Session& session, OrderRef order, Decimal amount) {
  accounts::fillkonto(session, order);
  const auto group = accounts::GoodsGroups(session).defaultOf(PositionType::Deposit, order.kind);
  const Condition ofOrder = Konto::lf_nr == order.lf_nr;
  auto position = session.find<Konto>(ofOrder && Konto::pos_typ == positionCode(PositionType::Deposit) &&
                                      Konto::kurznam == group[Wgruppen::kurznam]);
  const Decimal deposit = amount - (position ? accounts::amountOf(*position) : 0);
  if (deposit < 0) throw Refusal("Die Anzahlung steht nicht mehr im Auftrag. Bitte dort zuerst wieder eintragen.");

  if (!position) {
    const auto customer = accounts::customerRecord(session, orderHead(session, order)[H::kd_nr]);
    position =
        session.insert(accounts::newPosition(customer, order, PositionType::Deposit, group).set(Konto::vonwo, 2));
  }
  if (deposit.isZero()) {
    session.remove(*position);
  } else {
    session.update(position->set(Konto::stk, 1).set(Konto::preis, -deposit));
  }
  accounts::writeHeaderTotals(session, order, session.rows<Konto>(ofOrder).all());
  accounts::fillkonto(session, order);
}

void bookDeposit(Session& session, const Receipt& receipt, const ReceiptLine& line, const VatRates& rates) {
  const OrderRef order = orderOf(line);
  holdOrder(session, order);
  if (!receipt.korrekturbon()) {
    if (isOnAccount(session, receipt.payment.kind))
      throw Refusal("Eine Anzahlung ist mit der Zahlart " + receipt.payment.kind + " nicht möglich.");
    // Refuses what another workstation has made impossible meanwhile.
    depositLine(session, order, line[B::betrag], rates);
  } else if (const Rows<B> rest = receiptsOfOrder(session, order.lf_nr); !rest.empty()) {
    throw Refusal("Die Anzahlung ist mit Bon " + rest.front()[B::bonnum] +
                  " verrechnet. Bitte zuerst diesen korrigieren.");
  }
  addToDeposit(session, order, line[B::betrag]);
}

void bookRepurchase(Session& session, const Receipt& receipt, const QString& bonnum, const VatRates& rates) {
  using N = Prtnachk;
  const bool paid = !receipt.korrekturbon();
  if (paid) requireUnchanged(linesOfOrder(receipt), repurchaseLines(session, receipt.repurchase(), rates));
  session.rows<N>(N::kauf_nr == receipt.repurchase())
      .update({N::bonnum.to(paid ? bonnum : ""), N::zahlart.to(paid ? receipt.payment.kind : ""),
               N::datum.to(paid ? today() : QDate())});
}

void noteWorkshop(Session& session, OrderRef order, const HandOver& handOver) {
  for (const Pair pair : bothPairs) {
    const HandOver::OfPair& noted = handOver.of(pair);
    writeHead(session, order,
              {pairFields(pair).workshop.to(noted.workshop), pairFields(pair).workshopCode.to(noted.workshopCode)});
  }
}

void payOrder(Session& session, const Receipt& receipt, const QString& bonnum, const VatRates& rates) {
  const OrderRef order = receipt.paidOrder();
  const Rows<B> lines = linesOfOrder(receipt);
  const QString kind = receipt.payment.kind;
  const auto invoice = holdInvoiceOfOrder(session, order);
  requireStillOpen(lines, invoice);
  requireUnchanged(lines, remainderLines(session, order, rates));

  const bool onAccount = isOnAccount(session, kind);
  const bool invoiceOpen = invoice && !(*invoice)[R::bezdat].isValid();
  if (!onAccount && isOnCollectiveInvoice(session, order))
    throw Refusal("Der Auftrag steht auf einer Sammelrechnung und kann nur mit Zahlschein gebucht werden.");
  if (onAccount && !receiptsOfOrder(session, order.lf_nr).empty())
    throw Refusal("Der Auftrag wurde bereits auf Rechnung gebucht. Bitte eine andere Zahlart wählen.");
  if (onAccount && lines.size() != receipt.lines.size())
    throw Refusal("Auf Rechnung geht nur der Auftrag selbst. Bitte die übrigen Zeilen getrennt kassieren.");

  const bool settles = invoiceOpen && !onAccount;
  if (settles) settleInvoice(session, *invoice, today(), sumOf(lines), kind);
  const bool owing = onAccount && (!invoice || invoiceOpen);
  const qint64 level = owing ? std::max<qint64>(orderHead(session, order)[H::mahnstufe], firstDunningLevel) : 0;
  writeHead(session, order,
            {H::datumrech.to(today()), H::zahlcode.to(bonnum), H::zahlart.to(kind), H::zszahlart.to(kind),
             H::abgabe.to(receipt.payment.cashier), H::mahnstufe.to(level)});
  // Settling the invoice has sold the devices already.
  if (order.kind == OrderKind::HearingAids && !settles) {
    noteDevices(session, order, [&](const Record& head) {
      return hearing::sellAtCompletion(session, head, receipt.handOver.devices, DeviceEvent::OrderCompleted);
    });
  }
  bookHandOver(session, order, receipt.handOver, bonnum);
  if (order.kind == OrderKind::Spectacles) noteWorkshop(session, order, receipt.handOver);
  accounts::fillkonto(session, order);
}

/// The goods stay with the order; its payment, and that of its invoice, is open again, and so is its hand-over.
void reopenOrder(Session& session, const Receipt& correction) {
  const OrderRef order = correction.paidOrder();
  const Rows<B> lines = linesOfOrder(correction);
  const bool wasOnAccount = isOnAccount(session, lines.front()[B::zahlart]);
  const Rows<B> others = receiptsOfOrder(session, order.lf_nr);
  if (wasOnAccount && !others.empty())
    throw Refusal("Der Auftrag wurde mit Bon " + others.back()[B::bonnum] +
                  " bezahlt. Bitte zuerst diesen korrigieren.");

  const auto invoice = invoiceOfOrder(session, order);
  if (invoice && !wasOnAccount) takeBackPayment(session, *invoice, -sumOf(lines));

  const ReceiptLine earlier = others.empty() ? ReceiptLine() : others.front();
  const bool owing = invoice ? openInvoiceOfOrder(session, order).has_value() : !others.empty();
  writeHead(session, order,
            {H::datumrech.to(earlier[B::datum]), H::zahlcode.to(earlier[B::bonnum]), H::zahlart.to(earlier[B::zahlart]),
             H::zszahlart.to(earlier[B::zahlart]), H::abgabe.to(earlier[B::kassier]),
             H::mahnstufe.to(owing ? firstDunningLevel : 0)});
  if (order.kind == OrderKind::HearingAids)
    noteDevices(session, order, [&](const Record& head) { return hearing::takeBackSale(session, head); });
  takeBackHandOver(session, order, correction.corrects);
  accounts::fillkonto(session, order);
}

}  // namespace

void bookOrder(Session& session, const Receipt& receipt, const QString& bonnum, const VatRates& rates) {
  for (const auto& line : receipt.lines) {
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
