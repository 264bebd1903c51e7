/*
 * Collects the orders of a firm's persons as lines on a draft account row, keeps that row's sum in
 * step, and finally numbers, discards or prints it. A blank rechnummer is what makes a row a
 * draft, and the functions that change a stored draft first pass through storedDraft inside a
 * transaction. Lines are tied to their account by the two numbers in personsOf, which summing,
 * issuing, discarding and printing share. The report stores nothing and works for drafts and
 * numbered invoices alike.
 */
#include "money/invoices/rules/collective_invoices.h"

#include "accounts/positions/rules/order_items.h"
#include "accounts/positions/rules/order_records.h"
#include "accounts/prices/rules/order_totals.h"
#include "core/error.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/orders/hgauftr.h"
#include "money/invoices/rules/invoice_report.h"
#include "money/invoices/rules/issuing.h"
#include "money/rules/paid_orders.h"
#include "money/rules/takings.h"
#include "money/rules/vat_rates.h"

namespace money {
namespace {

using A = Sammelkonto;
using L = Sammelrech;

constexpr int daysToPay = 30;

// Reads the row anew by its record number instead of relying on the caller's copy, which may be
// older than a change made elsewhere. Callers go on with the returned row.
Row<A> storedDraft(const Session& session, const Row<A>& account) {
  const auto stored = session.hold<A>(account.recno());
  if (!stored) throw Refusal("Die Sammelrechnung wurde inzwischen gelöscht.");
  if (!isBlank((*stored)[A::rechnummer]))
    throw Refusal(QString("Die Sammelrechnung %1 ist bereits abgeschlossen.").arg((*stored)[A::rechnummer]));
  return *stored;
}

/// The goods of an order as its invoice names them: group and text, two like pieces as one line.
std::vector<ReportData> goodsOf(const accounts::OrderRecords& order, const accounts::GoodsGroups& groups) {
  std::vector<ReportData> goods;
  // Runs parallel to goods: both grow together, so an index found here is the index of the line to
  // raise there.
  QStringList seen;
  for (const accounts::OrderItem& item : accounts::orderItems(order, groups)) {
    if (!item.present) continue;
    Row<Konto> position;
    position.assign(item.values);
    const QString group = item.group[isBlank(item.group[Wgruppen::rechtext]) ? Wgruppen::gruppe : Wgruppen::rechtext];
    const QString text = position[Konto::artikel].simplified();
    // A quantity of zero or less counts as one piece, so a row with 0 and a like row with 2 print
    // as one line of 3.
    const qint64 pieces = std::max<qint64>(position[Konto::stk], 1);
    // simplified() leaves no line break in the text, so the last one in the key is the separator
    // and two different pairs cannot give the same key.
    if (const qsizetype same = seen.indexOf(group + '\n' + text); same >= 0) {
      goods[same].set("menge", goods[same].find("menge")->value().toInt() + pieces);
      continue;
    }
    seen << group + '\n' + text;
    goods.push_back({{"kind", group}, {"artikel", text}, {"menge", pieces}});
  }
  return goods;
}

/// The delivery period: from the first to the last order handed over, or the invoice's day for what has no order.
struct Delivery {
  QDate first, last;

  // An invalid date sorts before every valid one. std::min would therefore keep it, hence the
  // check for first, while std::max replaces it by itself. Adding 3 May and then 1 May gives first
  // 1 May and last 3 May.
  void add(QDate day) {
    first = first.isValid() ? std::min(first, day) : day;
    last = std::max(last, day);
  }
  ReportData data() const {
    if (first == last) return {{"deliveryCaption", "Lieferdatum"}, {"deliveryDate", formatDate(first)}};
    return {{"deliveryCaption", "Lieferzeitraum"}, {"deliveryDate", formatDate(first) + " – " + formatDate(last)}};
  }
};

}  // namespace

// Copies the address into the account row, and firmAddress later reads it from there, so a change
// to the customer's record does not reach this invoice's address.
Row<A> openCollectiveInvoice(Session& session, qint64 firm) {
  using S = Stamm;
  const Row<S> customer = accounts::customerRecord(session, firm);
  return session.insert<A>({A::samkd_nr.to(firm), A::samanrede.to(customer[S::anrede]),
                            A::samfaname.to(joinFilled({customer[S::vorname], customer[S::name]})),
                            A::samfanam2.to(customer[S::name2]), A::samstr.to(customer[S::strasse]),
                            A::samstr2.to(customer[S::strasse2]), A::samplz.to(customer[S::plz]),
                            A::samort.to(customer[S::ort]), A::telefon.to(customer[S::telefon])});
}

Condition personsOf(const Row<A>& account) {
  return L::samkd_nr == account[A::samkd_nr] && L::samkontoid == account[A::samkontoid];
}

// Checks the order and builds the line without storing it. The line still lacks the two numbers
// that tie it to an account; takeOrder adds them.
Row<L> personOfOrder(Session& session, OrderRef order) {
  const auto records = accounts::OrderRecords::read(session, order);
  if (!records) throw Refusal("Es wurde kein zugehöriger Auftrag gefunden!");
  if (isOnCollectiveInvoice(session, order)) throw Refusal("Der Auftrag steht bereits auf einer Sammelrechnung.");
  // An invoice with sam_ok set does not stand in the way of a collective one.
  if (const auto invoice = invoiceOfOrder(session, order); invoice && !(*invoice)[Rechnung::sam_ok])
    throw Refusal(QString("Zu diesem Auftrag gibt es bereits die Rechnung %1.").arg((*invoice)[Rechnung::rechnum]));
  // A receipt on account is no payment yet, so only the other payment kinds block the order.
  for (const auto& line : receiptsOfOrder(session, order.lf_nr)) {
    if (!isOnAccount(session, line[Bonstati::zahlart]))
      throw Refusal(QString("Der Auftrag wurde bereits mit Bon %1 bezahlt.").arg(line[Bonstati::bonnum]));
  }

  const Row<Stamm> customer = accounts::customerRecord(session, records->customer());
  Row<L> line{L::lf_nr.to(order.lf_nr), L::empname.to(joinFilled({customer[Stamm::name], customer[Stamm::vorname]})),
              L::setpreis.to(accounts::orderTotals(session, order).rest())};
  if (order.kind == OrderKind::HearingAids) {
    const Record& devices = records->head;
    line.assign({L::prodnum_r.to(devices[Hgauftr::hgr_nr]), L::prodnum_l.to(devices[Hgauftr::hgl_nr])});
  }
  return line;
}

Row<L> takeOrder(Session& session, const Row<A>& account, OrderRef order) {
  Transaction transaction{session};
  // What personOfOrder checks stays so until the line is stored: the register holds the order while it is paid, and
  // an invoice of the order is issued under this topic.
  holdOrder(session, order);
  transaction.lock(topicOf(Rechnung::ordmark), order.lf_nr);
  // Called for its refusal alone: a numbered or deleted invoice must stop here, before a line is
  // inserted.
  storedDraft(session, account);
  Row<L> line = personOfOrder(session, order);
  line = session.insert(line.set(L::samkd_nr, account[A::samkd_nr]).set(L::samkontoid, account[A::samkontoid]));
  // Has to follow the insert, since the sum is taken over the stored lines.
  updateCollectiveSum(session, account);
  transaction.commit();
  return line;
}

// Adds up all lines afresh instead of adding a difference, so repeated calls give the same result.
void updateCollectiveSum(Session& session, const Row<A>& account) {
  Transaction transaction{session};
  Row<A> stored = storedDraft(session, account);
  const Decimal sum = session.rows<L>(personsOf(stored)).sum(L::setpreis);
  // Lines of 200 and 150 with 100 already paid store 350 as the sum and 250 as still open.
  session.update(stored.set(A::rechbetrag, sum).set(A::nochoffen, sum - stored[A::bereitsbez]));
  transaction.commit();
}

void issueCollectiveInvoice(Session& session, const Row<A>& account) {
  Transaction transaction{session};
  // The sum must be brought up to date before the number is stored, because storedDraft refuses a
  // numbered row.
  updateCollectiveSum(session, account);
  // Read again after the sum was written, so that the update below carries the new sum and not the
  // caller's old one.
  Row<A> stored = storedDraft(session, account);
  // Stands before drawInvoiceNumber, so an empty draft is refused without drawing a number.
  if (!session.rows<L>(personsOf(stored)).exists()) throw Refusal("Bitte mindestens eine Position eingeben.");
  stored.assign({A::rechnummer.to(drawInvoiceNumber(session, "Sammelrechnung", "SR", today())), A::rechdat.to(today()),
                 A::zahlbiskto.to(today().addDays(daysToPay))});
  session.update(stored);
  transaction.commit();
}

void discardCollectiveInvoice(Session& session, const Row<A>& account) {
  Transaction transaction{session};
  // Goes first because storedDraft throws for a numbered invoice, whose lines then stay untouched.
  session.remove(storedDraft(session, account));
  session.rows<L>(personsOf(account)).remove();
  transaction.commit();
}

// The positions matter: collectiveReport inserts the contact person at index 2, between the name
// and the street.
QStringList firmAddress(const Row<A>& account) {
  return {account[A::samanrede], joinFilled({account[A::samfaname], account[A::samfanam2]}), account[A::samstr],
          account[A::samstr2], joinFilled({account[A::samplz], account[A::samort]})};
}

Report collectiveReport(Session& session, const Row<A>& account, const VatRates& rates) {
  // A draft has no invoice date yet and prints with today's.
  const QDate issued = account[A::rechdat].isValid() ? account[A::rechdat] : today();
  const accounts::GoodsGroups groups(session);
  std::vector<ReportData> lines;
  Rows<Rechpos> amounts;
  Delivery delivery;
  for (const auto& person : session.rows<L>(personsOf(account)).all()) {
    // Each person becomes a one-amount invoice position, the form in which InvoiceTotals takes its
    // input.
    amounts.push_back({Rechpos::betrag.to(person[L::setpreis]), Rechpos::mwst.to(rates.normal)});
    ReportData line(person);
    QDate delivered = issued;
    // The line stores just the order number, so the kind of order is derived from it. Where no
    // order is found, the goods stay empty and the invoice's day stands in as delivery day.
    if (const auto order =
            accounts::OrderRecords::read(session, {kindOfOrderNumber(person[L::lf_nr]), person[L::lf_nr]})) {
      line.set("goods", goodsOf(*order, groups));
      if (order->head[OrderHead::datumrech].isValid()) delivered = order->head[OrderHead::datumrech];
    } else {
      line.set("goods", std::vector<ReportData>());
    }
    delivery.add(delivered);
    lines.push_back(line.set("geliefert", delivered));
  }
  QStringList address = firmAddress(account);
  address.insert(2, account[A::kontaktper]);
  const QString number = account[A::rechnummer];
  // If the customer no longer exists, an empty row stands in and the report can still be built.
  const auto firm = session.find<Stamm>(Stamm::kd_nr == account[A::samkd_nr]).value_or(Row<Stamm>());

  ReportData data = letterData(session, oSettings.ShopNumber, address);
  data.add(totalsData(InvoiceTotals(amounts))).add(account).add(delivery.data()).set("rows", lines);
  data.add({{"title", "Sammelrechnung " + (number.isEmpty() ? "(Entwurf)" : number)},
            {"rechnum", number},
            {"uidnr", firm[Stamm::uidnr]}});
  return {"collective_invoice", data};
}

}  // namespace money
