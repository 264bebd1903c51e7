/*
 * Works out which lines an order, a deposit or a repurchase puts on a receipt, and refuses where
 * nothing may be collected. `remainderLines` is the centre: an order not yet rung up yields its
 * positions, less what its invoice has already received, while one rung up on account yields a
 * single settlement line. Lines start from a goods group and are then filled with amounts, origin
 * and the keys of the order. The booking step calls the same functions again and compares totals,
 * so a change in how amounts are formed here affects its checks as well.
 */
#include "money/register/rules/order_lines.h"

#include "accounts/positions/rules/order_records.h"
#include "accounts/positions/rules/positions.h"
#include "accounts/positions/rules/rebuild.h"
#include "accounts/prices/rules/order_totals.h"
#include "accounts/prices/rules/payment_state.h"
#include "core/error.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/procedures/lens_suppliers.h"
#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/insurers/ka_ab.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "data/tables/orders/spectacle_fields.h"
#include "data/tables/stock/clager.h"
#include "money/invoices/rules/invoice.h"
#include "money/register/rules/receipt_invoice.h"
#include "money/register/rules/receipt_lines.h"

namespace money {
namespace {

using B = Bonstati;
using K = Konto;
using N = Prtnachk;
using InvoiceIfAny = std::optional<Row<Rechnung>>;

std::vector<Assignment> orderFields(OrderRef order) { return {B::lf_nr.to(order.lf_nr), B::modul.to(int(order.kind))}; }

void requireSale(const Row<OrderHead>& head) {
  // An offer is recognised by this text in `reklamatio`, not by a flag of its own.
  if (sameText(head[OrderHead::reklamatio], u"ANGEBOT"))
    throw Refusal(
        QString("Der Auftrag %1 ist ein Angebot und kann nicht kassiert werden.").arg(head[OrderHead::lf_nr]));
}

[[noreturn]] void refuseAsRungUp(const ReceiptLine& line) {
  throw Refusal(QString("Der Auftrag %1 wurde am %2 mit Bon %3 kassiert.")
                    .arg(QString::number(line[B::lf_nr]), formatDate(line[B::datum]), line[B::bonnum]));
}

// False also when there is no invoice at all, so callers that must tell that from a paid one test
// for it themselves.
bool isOpen(const InvoiceIfAny& invoice) { return invoice && !(*invoice)[Rechnung::bezdat].isValid(); }

/// An invoice counts as paid once it has a payment date, whatever it holds as paid: the register takes nothing more.
void requireOpen(const InvoiceIfAny& invoice, OrderRef order) {
  if (!invoice || isOpen(invoice)) return;
  throw Refusal(
      QString("Die Rechnung %1 zum Auftrag %2 ist seit %3 bezahlt; an der Kassa ist nichts mehr offen.")
          .arg((*invoice)[Rechnung::rechnum], QString::number(order.lf_nr), formatDate((*invoice)[Rechnung::bezdat])));
}

bool isSpectacleLens(PositionType type) {
  return std::ranges::any_of(allLensFields, [type](const LensFields& lens) { return lens.position == type; });
}

ReceiptLine positionLine(const accounts::GoodsGroups& groups, const Row<K>& position, const VatRates& rates) {
  // The group is looked up by `gruppe`, then by `kurznam`. If both fail, a makeshift row with the
  // position's own two names stands in, so that the position still gets its line.
  auto group = groups.find(Wgruppen::gruppe, position[K::gruppe]);
  if (!group) group = groups.find(Wgruppen::kurznam, position[K::kurznam]);
  ReceiptLine line = groupLine(group.value_or(Row<Wgruppen>{Wgruppen::kurznam.to(position[K::kurznam]),
                                                            Wgruppen::gruppe.to(position[K::gruppe])}),
                               position[K::preis].rounded(), rates);
  // The line's amount comes from the position itself, not from the rounded unit price times the
  // pieces, which could differ.
  const Decimal amount = accounts::amountOf(position);
  // A goods group's number stands for no article, but a spectacle lens has no other and keeps it, as its account does.
  const bool hasArticle =
      !group || position[K::art_nr] != (*group)[Wgruppen::nummer] || isSpectacleLens(accounts::typeOf(position));
  // With no percentage in `proznachl`, the gross amount equals the amount. Otherwise it is the
  // gross price per piece times the pieces: 2 pieces at 100 give 200. The purchase price is
  // multiplied in the same way.
  line.assign({B::stk.to(position[K::stk]), B::betrag.to(amount), B::pos_typ.to(position[K::pos_typ]),
               B::art_nr.to(hasArticle ? position[K::art_nr] : 0), B::proznachl.to(position[K::proznachl]),
               B::bttobetrag.to(position[K::proznachl].isZero() ? amount : position[K::bttobetrag] * position[K::stk]),
               B::nettoek.to(position[K::nettoek] * position[K::stk])});
  if (!isBlank(position[K::artikel])) line.set(B::artikel, position[K::artikel]);
  // The insurer's share is noted without its sign: an amount of -80 gives 80 in `kk`, while
  // `betrag` stays -80.
  if (accounts::typeOf(position) == PositionType::InsurerShare) line.set(B::kk, amount.abs());
  return line;
}

/// Supplier, line and model of a frame, contact lens or hearing aid, as far as the order knows them.
void noteOrigin(ReceiptLine& line, const accounts::OrderRecords& order) {
  const PositionType type = positionTypeOf(line[B::pos_typ]);
  const auto take = [&](const Record& from, const FieldInfo& supplier, const FieldInfo& brand, const FieldInfo& model) {
    // The head's columns depend on the kind of order. The loops below try the fields of all kinds,
    // and this test passes over those the record does not have.
    if (!from.has(supplier)) return;
    // An empty supplier or brand leaves the line's present value alone; the model is written even
    // when empty.
    if (!from.value(supplier).isEmpty()) line.setValue(B::handler, from.value(supplier));
    if (!from.value(brand).isEmpty()) line.setValue(B::uhandler, from.value(brand));
    line.setValue(B::modell, from.value(model));
  };
  for (const auto& frame : allFrameFields) {
    if (frame.position == type) take(order.frames, frame.supplier, frame.brandLine, frame.model);
  }
  for (const auto& lens : allContactLensFields) {
    if (lens.position == type) take(order.head, lens.supplier, lens.group, lens.description);
  }
  for (const auto& device : allHearingAidFields) {
    if (device.position == type) take(order.head, device.supplier, device.brand, device.model);
  }
}

Rows<B> positionLines(Session& session, OrderRef order, const InvoiceIfAny& invoice, const VatRates& rates) {
  // This has to run before the query below, which reads the account's positions.
  accounts::fillkonto(session, order);
  const accounts::GoodsGroups groups(session);
  Rows<B> lines;
  for (const auto& position : session.rows<K>(K::lf_nr == order.lf_nr).orderBy({K::lf_nr, K::pos_typ}).all()) {
    // Relies on the order of the enum: types after `Deposit` are left out, the deposit itself is
    // included.
    if (accounts::typeOf(position) <= PositionType::Deposit) lines.push_back(positionLine(groups, position, rates));
  }
  // Guarantees callers at least one line; `requireUnchanged` reads the first without asking.
  if (lines.empty()) throw Refusal(QString("Der Auftrag %1 hat keine Positionen.").arg(order.lf_nr));
  const auto records = accounts::OrderRecords::read(session, order).value();
  for (auto& line : lines) {
    noteOrigin(line, records);
    if (order.kind != OrderKind::Spectacles) continue;
    // For spectacles, the supplier the lens was ordered from replaces the one found by
    // `noteOrigin`, so this must come second.
    const QString lensSupplier = orderedLensSupplier(session, order.lf_nr, positionTypeOf(line[B::pos_typ]));
    if (!lensSupplier.isEmpty()) line.set(B::handler, lensSupplier);
  }
  if (!invoice) return lines;

  noteInvoice(lines, *invoice);
  // A part payment becomes a negative line: positions of 200 with 50 paid leave 150, which agrees
  // with `openOnInvoice`. An invoice with a payment date gets no such line.
  if (const Decimal paid = (*invoice)[Rechnung::bezahlt]; isOpen(invoice) && !paid.isZero())
    lines.push_back(groupLine(programGroup(session, settlementGroup), -paid, rates).set(B::artikel, "bereits bezahlt"));
  return lines;
}

ReceiptLine settlementLine(const Session& session, const Row<OrderHead>& head, const Rows<B>& rungUp,
                           const InvoiceIfAny& invoice, const VatRates& rates) {
  // The invoice decides whether money is still owed; without one, the payment status of the order
  // does. `rungUp` must not be empty, since its first and last lines are read below.
  const bool open = invoice ? isOpen(invoice) : accounts::paymentStatus(head) != accounts::PaymentStatus::Paid;
  if (!open || !isOnAccount(session, rungUp.back()[B::zahlart])) refuseAsRungUp(rungUp.back());
  // Earlier settlement lines are skipped, because the invoice's paid amount already covers them.
  // Positions of 200, a line of -50 for a part payment and 50 paid on the invoice give -50 + 200 +
  // 0 = 150; counting the line as well would deduct the 50 twice.
  Decimal due = invoice ? -(*invoice)[Rechnung::bezahlt] : 0;
  for (const auto& line : rungUp) due += line[B::kurznam] == settlementGroup ? 0 : line[B::betrag];
  return groupLine(programGroup(session, settlementGroup), due, rates)
      .set(B::artikel, invoice ? "Zahlung zu Rechnung " + (*invoice)[Rechnung::rechnum]
                               : "Zahlung zu Bon " + rungUp.front()[B::bonnum]);
}

// Names the columns for one side of a repurchase, so that `lensLine` can treat both sides alike.
struct RepurchasedLens {
  Field<N, bool> bought, bookedOut;
  Field<ProtocolLenses, qint64> number, pieces;
  Field<ProtocolLenses, QString> name, supplier;
  Field<ProtocolLenses, Decimal> amount;
  const char* prefix;
};
// The values follow the order of the members above. Several neighbours share a type, so a swap
// would compile and read the wrong column.
constexpr RepurchasedLens repurchasedLenses[] = {
    {N::checkre, N::vomlager_r, N::art_nr_r, N::stk_r, N::bez_r, N::lie_r, N::pr_cl_r, "R"},
    {N::checkli, N::vomlager_l, N::art_nr_l, N::stk_l, N::bez_l, N::lie_l, N::pr_cl_l, "L"}};

ReceiptLine lensLine(const Session& session, const Row<Wgruppen>& group, const Row<N>& sale,
                     const RepurchasedLens& lens, const VatRates& rates) {
  // At least 1, which keeps the division below from failing: 0 pieces for 30 become 1 piece at 30.
  const qint64 pieces = std::max<qint64>(sale[lens.pieces], 1);
  ReceiptLine line = groupLine(group, (sale[lens.amount] / pieces).rounded(), rates);
  // The stored total is kept as it is. For 3 pieces at 100 altogether, the rounded unit price
  // times 3 need not make 100 again.
  line.assign({B::stk.to(pieces), B::betrag.to(sale[lens.amount]), B::bttobetrag.to(sale[lens.amount]),
               B::art_nr.to(sale[lens.number]), B::modell.to(sale[lens.name]),
               B::artikel.to(joinFilled({lens.prefix, isBlank(sale[lens.name]) ? line[B::gruppe] : sale[lens.name]}))});
  if (!isBlank(sale[lens.supplier])) line.set(B::handler, sale[lens.supplier]);
  // A lens without an article number, or one already booked out, gets no stock record on its line.
  if (sale[lens.number] == 0 || sale[lens.bookedOut]) return line;
  // Looks only in the stock of this shop. If the article is not kept there, the line stays without
  // stock record and purchase price from it.
  if (const auto row =
          session.find<Clager>(Clager::art_nr == sale[lens.number] && Clager::filiale == oSettings.ShopNumber)) {
    line.assign({B::lagertab.to(row->table().name), B::lagerrec.to(row->recno()),
                 B::nettoek.to((*row)[Clager::netto_ek] * pieces)});
  }
  return line;
}

}  // namespace

// The tables are tried in the order of `orderKinds`, and the first that holds the number wins. An
// empty reference, which tests as false, means that none does.
OrderRef findOrder(const Session& session, qint64 lf_nr) {
  for (const OrderKind kind : orderKinds) {
    if (session.rows<OrderHead>(orderTable(kind), OrderHead::lf_nr == lf_nr).exists()) return {kind, lf_nr};
  }
  return {};
}

OrderRef orderOfTyped(const Session& session, const QString& typed) {
  // An order number takes precedence over an invoice number: if 1234 is both, the order is meant.
  // Text that is no number converts to 0 and goes straight to the invoices.
  if (const qint64 number = typed.trimmed().toLongLong(); number > 0)
    if (const OrderRef order = findOrder(session, number)) return order;
  const auto invoice = session.find<Rechnung>(Rechnung::rechnum == typed.trimmed() && Rechnung::storno == false);
  if (!invoice) return {};
  const qint64 lf_nr = (*invoice)[Rechnung::lf_nr];
  // An invoice without an order is refused with a hint rather than answered with an empty
  // reference, which would look as if nothing had been found.
  if (const OrderRef order = lf_nr > 0 ? findOrder(session, lf_nr) : OrderRef{}) return order;
  throw Refusal(QString("Die Rechnung %1 gehört zu keinem Auftrag; sie wird in der Rechnungsübersicht bezahlt.")
                    .arg(typed.trimmed()));
}

Row<OrderHead> orderHead(const Session& session, OrderRef order) {
  const auto head = session.rows<OrderHead>(orderTable(order.kind), OrderHead::lf_nr == order.lf_nr).first();
  if (!head) throw Refusal(ORDERNOFOUND_LOC);
  return *head;
}

std::optional<Row<Rechnung>> holdInvoiceOfOrder(const Session& session, OrderRef order) {
  const InvoiceIfAny invoice = invoiceOfOrder(session, order);
  // `invoiceOfOrder` decides which invoice counts; it is then read again by its id and held, so
  // the caller gets the amounts as they stand under the hold.
  return invoice ? session.rows<Rechnung>(Rechnung::rech_id == (*invoice)[Rechnung::rech_id]).firstHeld() : invoice;
}

Decimal openOnInvoice(const Row<Rechnung>& invoice) {
  // The payment date outweighs the amounts: 200 invoiced and 50 paid leave 150 open, but 0 once a
  // date is set.
  return invoice[Rechnung::bezdat].isValid() ? Decimal(0) : invoice[Rechnung::btto] - invoice[Rechnung::bezahlt];
}

Rows<B> remainderLines(Session& session, OrderRef order, const VatRates& rates) {
  const auto head = orderHead(session, order);
  requireSale(head);
  const InvoiceIfAny invoice = invoiceOfOrder(session, order);
  const Rows<B> rungUp = receiptsOfOrder(session, order.lf_nr);
  // Only for an order not yet rung up. Otherwise `settlementLine` makes the check and names the
  // receipt in its refusal.
  if (rungUp.empty()) requireOpen(invoice, order);
  Rows<B> lines = rungUp.empty() ? positionLines(session, order, invoice, rates)
                                 : Rows<B>{settlementLine(session, head, rungUp, invoice, rates)};
  for (auto& line : lines) {
    line.assign(orderFields(order));
    // The seller's column differs with the kind of order, so it is read through the general
    // `Record`.
    line.set(B::verk, static_cast<const Record&>(head)[sellerField(order.kind)]);
  }
  return lines;
}

// Replaces the order's lines by what is due now and puts them in front; the other lines stay as
// they are.
Receipt withOrderAnew(Session& session, Receipt receipt, const VatRates& rates) {
  // Determined before the lines are erased, as the receipt may not name the order afterwards.
  const OrderRef order = receipt.paidOrder();
  if (!order) return receipt;
  std::erase_if(receipt.lines, paysOrder);
  try {
    const Rows<B> lines = remainderLines(session, order, rates);
    receipt.lines.insert(receipt.lines.begin(), lines.begin(), lines.end());
  } catch (const Refusal&) {
    // If nothing can be collected any more, the receipt goes on without the order, and the
    // hand-over noted for it must not remain either.
    receipt.handOver = {};
  }
  return receipt;
}

ReceiptLine depositLine(const Session& session, OrderRef order, Decimal amount, const VatRates& rates) {
  requireSale(orderHead(session, order));
  // Any receipt for the order rules out a deposit, even one on account that is still unpaid.
  if (const Rows<B> rungUp = receiptsOfOrder(session, order.lf_nr); !rungUp.empty()) refuseAsRungUp(rungUp.back());
  if (const InvoiceIfAny invoice = invoiceOfOrder(session, order)) {
    throw Refusal(QString("Zum Auftrag gibt es die Rechnung %1; eine Anzahlung ist nicht mehr möglich.")
                      .arg((*invoice)[Rechnung::rechnum]));
  }
  if (isOnCollectiveInvoice(session, order))
    throw Refusal("Der Auftrag steht auf einer Sammelrechnung; eine Anzahlung ist nicht mehr möglich.");
  const auto totals = accounts::orderTotals(session, order);
  if (totals.deposit < 0) throw Refusal("Die Anzahlungszeile des Auftrags ist mit einem Aufschlag belegt.");
  // An order may be paid on before its prices are known.
  if (amount <= 0) throw Refusal("Die Anzahlung muss über 0 liegen.");
  // With 200 left, a deposit of 200 passes and 250 is refused. An order total of 0 sets no upper
  // limit.
  if (totals.amount() > 0 && amount > totals.rest()) {
    throw Refusal(
        QString("Die Anzahlung darf nicht höher sein als der offene Betrag von %1.").arg(formatMoney(totals.rest())));
  }
  ReceiptLine line = groupLine(programGroup(session, depositGroup), amount, rates);
  line.assign(orderFields(order));
  return line.set(B::artikel, QString("Anzahlung Auftrag %1").arg(order.lf_nr))
      .set(B::pos_typ, positionCode(PositionType::Deposit));
}

Rows<B> repurchaseLines(const Session& session, qint64 kauf_nr, const VatRates& rates) {
  const auto sale = session.find<N>(N::kauf_nr == kauf_nr);
  if (!sale) throw Refusal("Der Nachkauf wurde nicht gefunden.");
  // One filled field is enough to count as paid.
  if ((N::bonnum.isFilled() || N::zahlart.isFilled() || N::datum.isFilled()).matches(*sale))
    throw Refusal("Dieser Nachkauf ist bereits bezahlt.");

  const accounts::GoodsGroups groups(session);
  Rows<B> lines;
  for (const RepurchasedLens& lens : repurchasedLenses) {
    // A side counts if it is ticked or has an amount, so an amount without the tick is charged
    // too.
    if ((*sale)[lens.bought] || !(*sale)[lens.amount].isZero())
      lines.push_back(lensLine(session, groups.fixed(accounts::FixedGroup::ContactLens), *sale, lens, rates));
  }
  // Tested before the discount is added, so that a discount alone never makes a receipt.
  if (lines.empty()) throw Refusal("Der Nachkauf enthält keine Linsen.");
  // The discount is stored as a positive number: 10 becomes a line of -10.
  if (const Decimal discount = (*sale)[N::pr_nachl]; !discount.isZero())
    lines.push_back(groupLine(groups.defaultOf(PositionType::Discount, OrderKind::ContactLenses), -discount, rates));
  for (auto& line : lines) {
    line.assign(orderFields({OrderKind::ContactLenses, (*sale)[N::lf_nr]}));
    // The repurchase number keeps these lines in `linesOfOrder` even where the order number is 0.
    line.set(B::kauf_nr, kauf_nr);
  }
  return lines;
}

HandOver handOverOf(const Session& session, OrderRef order) {
  HandOver handOver;
  // Takes one unbilled claim as the starting point for the whole order; `setClaims` later applies
  // its values to the unbilled claims together.
  if (const auto claim = session.find<KaAb>(KaAb::lf_nr == order.lf_nr && KaAb::rechnr.isEmpty()))
    handOver.claim = {(*claim)[KaAb::status], (*claim)[KaAb::monat], (*claim)[KaAb::abgabdat],
                      int((*claim)[KaAb::jahr]), (*claim)[KaAb::ka_ab_id]};
  // Only spectacle orders have workshop fields for two pairs; the other kinds return with the
  // claim alone.
  if (order.kind != OrderKind::Spectacles) return handOver;
  const Record head = orderHead(session, order);
  for (const Pair pair : bothPairs) {
    handOver.of(pair).workshop = head[pairFields(pair).workshop];
    handOver.of(pair).workshopCode = head[pairFields(pair).workshopCode];
  }
  return handOver;
}

}  // namespace money
