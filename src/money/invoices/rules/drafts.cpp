/*
 * Composes invoices in memory, either from a form with a customer or order, or from the lines of a
 * register receipt. Both ways build the head in newHead and the lines in lineOf, and record a
 * payment through takeReceipt. The fields copied from the form steer the rest: whether the
 * document asks for money, whom it addresses and which positions it shows. Order positions get
 * their amount and rate worked out here, while receipt lines keep those booked at the register.
 */
#include "money/invoices/rules/drafts.h"

#include "accounts/positions/rules/order_records.h"
#include "accounts/positions/rules/positions.h"
#include "accounts/positions/rules/rebuild.h"
#include "core/checks.h"
#include "core/error.h"
#include "core/settings.h"
#include "core/text.h"
#include "customers/record/rules/addresses.h"
#include "data/tables/insurers/kadress.h"
#include "data/tables/money/zahlart.h"
#include "money/insurers/rules/insurer_letters.h"
#include "money/rules/paid_orders.h"
#include "money/rules/takings.h"
#include "money/rules/vat_rates.h"

namespace money {
namespace {

using R = Rechnung;
using P = Rechpos;
using enum PositionType;

void addressCustomer(const Session& session, Row<R>& head, const Row<Stamm>& customer) {
  // Copied by name, which works because both tables call these fields alike.
  for (const char* field : {"kd_nr", "anrede", "titel", "vorname", "name", "strasse", "plz", "ort", "uidnr"})
    head.setValue(field, customer.value(field));
  head.set(R::vers_nr, svNumberText(customer[Stamm::vers_nr], customer[Stamm::gebdat], customer[Stamm::sgebdat]));
  const auto addresses =
      session.find<Adress>(Adress::kd_nr == customer[Stamm::kd_nr]).value_or(customers::defaultAddresses(customer));
  // The customer's own address applies only where welche is 2 and the document does not go to an
  // insurer.
  const bool usesOwn = addresses[Adress::welche] == 2 && !head[R::kvkasse];
  // Address lines are counted from one, the field list from zero.
  const auto line = [&](int number) { return addresses[customers::addressLines(usesOwn ? 2 : 1)[number - 1]]; };
  head.assign({R::adress1.to(line(1)), R::adress6.to(line(6)), R::adress7.to(line(7)), R::adress8.to(line(8))});
  if (!usesOwn) return;
  // Overwrites what was copied from the customer above, so this must come last. Title, first name
  // and postcode are emptied because their old values would otherwise print beside the own
  // address.
  head.assign({R::anrede.to(line(2)), R::titel.to(""), R::vorname.to(""), R::name.to(line(3)), R::strasse.to(line(4)),
               R::plz.to(""), R::ort.to(line(5))});
}

void addressInsurer(const Session& session, Row<R>& head, const QString& kasse) {
  // An insurer without a record is addressed by the bare name from the customer's record.
  const auto insurer = session.find<Kadress>(Kadress::kasse.is(kasse)).value_or(Row<Kadress>{Kadress::name.to(kasse)});
  const InsurerAddress address = insurerAddressOf(insurer);
  head.assign({R::kvkkname.to(address.name), R::kvtitel2.to(address.name2), R::kvkkstrass.to(address.street),
               R::kvpostfach.to(address.postOfficeBox), R::kvplz.to(address.postCode), R::kvkkort.to(address.town)});
}

// The customer of an existing order replaces the given kd_nr. Where no customer is found, neither
// number nor address is written to the head.
Row<R> newHead(Session& session, const Row<Repofile>& form, qint64 kd_nr, OrderRef order) {
  Row<R> head;
  head.copyFrom(form);
  // Reads the head, so the form must have been copied into it before.
  const bool asksForMoney = isInvoice().matches(head);
  // A document that asks for no money gets mahnlauf 1, which keeps it out of dunnableInvoices; an
  // invoice starts at the first dunning level.
  head.assign({R::filiale.to(oSettings.ShopNumber), R::basisprint.to(int(OrderKind::None)), R::standgenau.to(2),
               R::datumrech.to(today()), R::datum.to(today()), R::mstufe.to(asksForMoney ? 1 : 0),
               R::mahnlauf.to(asksForMoney ? 0 : 1)});
  // With tage 14 the document is due in two weeks. With 0 an invoice is due today, and any other
  // document gets no due date here.
  if (asksForMoney || form[Repofile::tage] > 0) head.set(R::faellig, today().addDays(form[Repofile::tage]));
  if (asksForMoney || head[R::printtype] == "LIEF") head.set(R::lieferdat, today());

  if (const auto records = accounts::OrderRecords::read(session, order)) {
    kd_nr = records->customer();
    // ordmark is set only for an invoice whose order has no other invoice and is on no collective
    // one. draftInvoice looks for register payments under this mark alone.
    head.assign(
        {R::basisprint.to(int(order.kind)), R::lf_nr.to(order.lf_nr), R::datum.to(records->head[OrderHead::datum]),
         R::ordmark.to(asksForMoney && !invoiceOfOrder(session, order) && !isOnCollectiveInvoice(session, order))});
    const QDate handedOver = records->head[OrderHead::datumrech];
    // The day of handing over replaces a delivery date but never adds one to a document that has
    // none.
    if (head[R::lieferdat].isValid() && handedOver.isValid()) head.set(R::lieferdat, handedOver);
  }
  const Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == kd_nr).value_or(Row<Stamm>());
  if (customer.recno() > 0) addressCustomer(session, head, customer);
  if (head[R::kvkasse]) addressInsurer(session, head, customer[Stamm::kasse]);
  return head;
}

QString sideOf(PositionType type) {
  // Relies on the enumeration giving each left type the value right after its right one;
  // reordering PositionType would swap or lose sides.
  for (const auto right : {RightLens1, RightLens2, RightContactLens, RightHearingAid, RightEarMould}) {
    if (type == right) return "rechts";
    if (int(type) == int(right) + 1) return "links";
  }
  return {};
}

/// From a row of `konto` or `bonstati`, which name these fields alike.
Row<P> lineOf(const Record& source, const Row<Wgruppen>& group, Decimal amount, Decimal rate) {
  const QString name = isBlank(group[Wgruppen::rechtext]) ? source[Konto::gruppe] : group[Wgruppen::rechtext];
  const QString text = source[Konto::artikel];
  return {P::menge.to(source[Konto::stk]),
          P::artikel.to(source[Konto::gruppe].endsWith(text) ? name : text),
          P::kurznam.to(source[Konto::kurznam]),
          P::gruppe.to(source[Konto::gruppe]),
          P::rechtext.to(joinFilled({name, sideOf(positionTypeOf(source[Konto::pos_typ]))})),
          P::preis.to(source[Konto::preis]),
          P::betrag.to(amount),
          P::mwst.to(rate)};
}

// An unknown group gives an empty row, on which lineOf falls back to the group name in the source
// row.
Row<Wgruppen> groupOf(const accounts::GoodsGroups& groups, const Record& source) {
  return groups.find(Wgruppen::kurznam, source[Konto::kurznam]).value_or(Row<Wgruppen>());
}

/// A delivery note lists goods and work only; an insurer is asked for the price before anyone's share.
bool belongsInto(const Row<R>& head, PositionType type) {
  // The comparisons depend on the order of PositionType: goods and work must come before
  // InsurerShare.
  if (head[R::printtype] == "LIEF") return type < InsurerShare;
  if (head[R::kvkasse]) return type < InsurerShare || type == Discount;
  return type != Deposit || isInvoice().matches(head) || head[R::auftrbest];
}

Rows<P> orderLines(Session& session, const Row<R>& head, const VatRates& rates) {
  // Must run before the query, as the lines are read from konto.
  accounts::fillkonto(session, orderOf(head));
  const accounts::GoodsGroups groups(session);
  Rows<P> lines;
  for (auto& position : session.rows<Konto>(Konto::lf_nr == head[R::lf_nr]).orderBy({Konto::pos_typ}).all()) {
    if (!belongsInto(head, accounts::typeOf(position))) continue;
    // Negated before the amount is worked out, so price and amount carry the same sign: 120
    // becomes -120. Only the row in memory changes.
    if (head[R::gutschrift]) position.set(Konto::preis, -position[Konto::preis]);
    const Row<Wgruppen> group = groupOf(groups, position);
    lines.push_back(lineOf(position, group, accounts::amountOf(position), vatRateOf(group, rates)));
  }
  return lines;
}

void takeReceipt(const Session& session, Invoice& invoice, const Row<Bonstati>& line) {
  // The receipt number is noted in either case; on account, bezdat stays unset and the invoice
  // remains open.
  invoice.head.set(R::bonorgut, line[Bonstati::bonnum]);
  if (isOnAccount(session, line[Bonstati::zahlart])) return;
  invoice.head.assign({R::bezdat.to(line[Bonstati::datum].isValid() ? line[Bonstati::datum] : today()),
                       R::zszahlart.to(line[Bonstati::zahlart])});
}

QString codeOf(const Session& session, const QString& zahlart) {
  return session.find<Zahlart>(Zahlart::text.is(zahlart)).value_or(Row<Zahlart>())[Zahlart::kurzbez].trimmed();
}

}  // namespace

// Chooses the name as lineOf does, but without the side, which depends on the position and not on
// the group.
std::vector<Assignment> goodsGroupFields(const Row<Wgruppen>& group, const VatRates& rates) {
  return {P::kurznam.to(group[Wgruppen::kurznam]), P::gruppe.to(group[Wgruppen::gruppe]),
          P::rechtext.to(group[isBlank(group[Wgruppen::rechtext]) ? Wgruppen::gruppe : Wgruppen::rechtext]),
          P::mwst.to(vatRateOf(group, rates))};
}

// Works on its own copy of the head, which comes back unchanged when the customer is gone. The
// insurer's address is not renewed.
Row<R> withPresentAddress(const Session& session, Row<R> head) {
  if (const auto customer = session.find<Stamm>(Stamm::kd_nr == head[R::kd_nr]))
    addressCustomer(session, head, *customer);
  return head;
}

Invoice draftInvoice(Session& session, const Row<Repofile>& form, qint64 kd_nr, OrderRef order, const VatRates& rates) {
  Invoice invoice{newHead(session, form, kd_nr, order), {}};
  // Asks the head and not the parameter, since newHead enters the order there only if its records
  // exist.
  if (orderOf(invoice.head)) invoice.lines = orderLines(session, invoice.head, rates);
  if (!invoice.head[R::ordmark]) return invoice;
  const Rows<Bonstati> paying = receiptsOfOrder(session, order.lf_nr);
  // A payment and its reversal, such as 50 and -50, cancel out and leave the invoice open.
  // Otherwise the last receipt line supplies number, date and payment kind.
  if (sumOf(paying) != 0) takeReceipt(session, invoice, paying.back());
  return invoice;
}

Invoice draftReceiptInvoice(Session& session, const Rows<Bonstati>& receipt) {
  // front() below needs at least one line.
  if (receipt.empty()) throw Refusal("Der Bon hat keine Positionen.");
  const Row<Bonstati>& first = receipt.front();
  const QString kind = first[Bonstati::zahlart];
  // Kinds that are not on account lead to BR; of those on account, code BU has its own form and
  // the others share ZS.
  const QString printtype = !isOnAccount(session, kind) ? "BR" : codeOf(session, kind) == "BU" ? "BU" : "ZS";
  const auto form = session.find<Repofile>(Repofile::printtype == printtype);
  if (!form) throw Refusal(QString("Für die Zahlart \"%1\" gibt es keine Rechnungsvorlage.").arg(kind));

  OrderRef order;
  for (const auto& line : receipt) {
    const qint64 number = line[Bonstati::lf_nr];
    // The order comes from the first line that names one; lines marked XX are passed over.
    if (!order && line[Bonstati::kurznam] != "XX") order = {kindOfOrderNumber(number), number};
  }
  Invoice invoice{newHead(session, *form, first[Bonstati::kd_nr], order), {}};
  // Zero means newHead found no customer, so name and address are taken from the receipt.
  if (invoice.head[R::kd_nr] == 0) {
    for (const char* field : {"anrede", "titel", "vorname", "name", "strasse", "plz", "ort"})
      invoice.head.setValue(field, first.value(field));
  }
  const accounts::GoodsGroups groups(session);
  for (const auto& line : receipt)
    invoice.lines.push_back(lineOf(line, groupOf(groups, line), line[Bonstati::betrag], line[Bonstati::p_mwst]));
  takeReceipt(session, invoice, first);
  return invoice;
}

}  // namespace money
