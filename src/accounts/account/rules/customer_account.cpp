/*
 * Gathers what a customer has bought into one list of debit and credit, newest first.
 * custbgridfull collects orders, then counter receipts, then repurchases, each turned into a
 * CurKonto row by its own function on top of entryFrom. Repurchases have to come last, because one
 * that went through the register replaces the receipt entry already in the list. Sorting,
 * numbering and totals follow once the list is complete. Nothing is written except by
 * detachReceipt.
 */
#include "accounts/account/rules/customer_account.h"

#include "accounts/prices/rules/order_totals.h"
#include "core/text.h"
#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"

namespace accounts {
namespace {

using C = CurKonto;
using B = Bonstati;

// The record number alone is ambiguous, since the entries come from several tables; it is to be
// read together with modul.
Row<C> entryFrom(const Record& source, Purchase kind, const QString& title) {
  Row<C> entry{C::csrecno.to(source.recno()), C::modul.to(int(kind)), C::art.to(title)};
  for (const FieldInfo& field : std::initializer_list<FieldInfo>{C::filiale, C::kd_nr, C::lf_nr, C::zahlart})
    entry.setValue(field, source.value(field));
  return entry;
}

QString goodsText(OrderKind kind, const Record& order) {
  const auto sides = [](const QString& right, const QString& left) {
    return "R: " + right.trimmed() + " L: " + left.trimmed();
  };
  if (kind == OrderKind::Spectacles) return joinFilled({order[Auftrag::fer_naeh], order[Auftrag::fer_naeh2]});
  if (kind == OrderKind::ContactLenses) return sides(order[Cauftrag::re_bez], order[Cauftrag::li_bez]);
  return sides(order[Hgauftr::hg_re], order[Hgauftr::hg_li]);
}

Row<C> orderEntry(const Session& session, OrderKind kind, const Record& order) {
  using H = OrderHead;
  constexpr const char* titles[] = {"Brillenauftrag", "Linsenauftrag", "Hörgeräteauftrag"};
  // Spectacles orders have their totals looked up through the session by order number, the other
  // kinds have them computed from the order row itself.
  const bool holdsItsPrices = kind != OrderKind::Spectacles;
  const Decimal due =
      (holdsItsPrices ? orderTotals(kind, order) : orderTotals(session, {kind, order[H::lf_nr]})).rest();
  // An order is credited in full or not at all. With 120 due, an invoice date and mahnstufe 0 give
  // a credit of 120; without the date, or at mahnstufe 1, the credit is 0 and 120 stay open.
  const bool isSettled = order[H::datumrech].isValid() && order[H::mahnstufe] == 0;
  Row<C> entry = entryFrom(order, Purchase(kind), titles[int(kind) - 1]);
  entry.assign({C::kaufdat.to(order[H::datum]), C::bonnum.to(order[H::zahlcode]), C::datumrech.to(order[H::datumrech]),
                C::ztext.to(goodsText(kind, order)), C::begr.to(order[accountTextField(kind)].trimmed()),
                C::soll.to(due), C::haben.to(isSettled ? due : 0)});
  return entry;
}

/// An invoice that cannot be found counts as paid.
bool awaitsPayment(const Session& session, const Row<B>& line) {
  if (isBlank(line[B::rechnum])) return false;
  // Each branch numbers its invoices by itself.
  const Condition numbered = Rechnung::rechnum == line[B::rechnum].trimmed();
  auto invoice = session.find<Rechnung>(numbered && Rechnung::filiale == line[B::filiale]);
  // The same number in another branch is accepted only if the line's own branch has none.
  if (!invoice) invoice = session.find<Rechnung>(numbered);
  // Just the last digit of mstufe counts: 10 is treated like 0, while 12 awaits payment. So does
  // an invoice without a payment date.
  return invoice && ((*invoice)[Rechnung::mstufe] % 10 != 0 || !(*invoice)[Rechnung::bezdat].isValid());
}

// Needs at least one line. The first speaks for the whole receipt in date, invoice and text, while
// debit and credit cover all lines: lines of 30 and 12 give a debit of 42, with bezsum and zahlsum
// at 30.
Row<C> receiptEntry(const Session& session, const Rows<B>& lines, const QString& title) {
  Decimal sum;
  QStringList groups;
  for (const Row<B>& line : lines) {
    sum += line[B::betrag];
    groups << line[B::gruppe];
  }
  const Row<B>& first = lines.front();
  Row<C> entry = entryFrom(first, Purchase::Receipt, title);
  entry.assign({C::kaufdat.to(first[B::datum]), C::datumrech.to(first[B::datum]), C::bezdat.to(first[B::datum]),
                C::bonnum.to(first[B::bonnum]), C::rechnum.to(first[B::rechnum]), C::art_nr.to(first[B::art_nr]),
                C::ztext.to(joinFilled(groups, ", ")), C::begr.to(first[B::bemerkung].trimmed()),
                C::bezsum.to(first[B::betrag]), C::zahlsum.to(first[B::betrag]), C::soll.to(sum),
                C::haben.to(awaitsPayment(session, first) ? 0 : sum)});
  return entry;
}

// Credited with its full price, since there is no receipt to look up an invoice by. The debit
// needs a purchase date and is 0 without one.
Row<C> repurchaseEntry(const Row<Prtnachk>& sale) {
  using P = Prtnachk;
  const Decimal price = sale[P::pr_cl_r] + sale[P::pr_cl_l];
  Row<C> entry = entryFrom(sale, Purchase::Repurchase, "CL-Nachkauf");
  entry.assign({C::kaufdat.to(sale[P::kaufdat]), C::bonnum.to(sale[P::bonnum]), C::kauf_nr.to(sale[P::kauf_nr]),
                C::ztext.to("R-" + sale[P::bez_r].trimmed() + " L-" + sale[P::bez_l].trimmed()),
                C::begr.to(sale[P::nachmkon] ? "Nachkauf mit Kontrolle" : "Nachkauf ohne Kontrolle"),
                C::zahlsum.to(price), C::haben.to(price), C::soll.to(sale[P::kaufdat].isValid() ? price : 0)});
  return entry;
}

/// Each begins with a line that belongs to no order, and takes the lines of its receipt that follow.
std::vector<Rows<B>> counterSales(const Session& session, qint64 kd_nr) {
  std::vector<Rows<B>> sales;
  // Customer number 0 is what detachReceipt leaves behind, so asking for it would gather the
  // detached lines of other customers.
  if (kd_nr <= 0) return sales;
  bool continues = false;
  // Only neighbouring rows are joined. With receipt A on orders 0 and 5, then B on 7 and 0, the
  // first sale takes both lines of A; the first line of B is skipped and its second begins a new
  // sale.
  for (const Row<B>& line : session.rows<B>(B::kd_nr == kd_nr).all()) {
    // Once true, continues guarantees that there is a sale, so back() is never called on an empty
    // list.
    continues = continues && sales.back().front()[B::bonnum] == line[B::bonnum];
    if (!continues && line[B::lf_nr] == 0) {
      sales.emplace_back();
      continues = true;
    }
    if (continues) sales.back().push_back(line);
  }
  return sales;
}

/// A repurchase that went through the register is its receipt, which stands in the list only once.
void addRepurchase(const Session& session, const Row<Prtnachk>& sale, Rows<C>& entries) {
  const QString bonnum = sale[Prtnachk::bonnum].trimmed();
  if (bonnum.isEmpty()) return;
  // Read by receipt number alone, so the entry covers all lines of the receipt, also those that
  // belong to an order.
  const Rows<B> lines = receiptLines(session, bonnum);
  if (lines.empty()) return entries.push_back(repurchaseEntry(sale));
  // Also removes the entry left by an earlier repurchase on the same receipt, so two of them still
  // give one entry.
  std::erase_if(entries, [&](const Row<C>& entry) {
    return Purchase(entry[C::modul]) == Purchase::Receipt && entry[C::bonnum] == bonnum;
  });
  entries.push_back(receiptEntry(session, lines, "PC-Kasse/CL-Nachkauf"));
}

}  // namespace

CustomerAccount custbgridfull(const Session& session, qint64 kd_nr) {
  CustomerAccount account;
  Rows<C>& entries = account.entries;
  for (const OrderKind kind : orderKinds) {
    for (const auto& order : session.rows<OrderHead>(orderTable(kind), OrderHead::kd_nr == kd_nr).all())
      entries.push_back(orderEntry(session, kind, order));
  }
  for (const Rows<B>& lines : counterSales(session, kd_nr)) entries.push_back(receiptEntry(session, lines, "PC-Kasse"));
  const Rows<Prtnachk> repurchases = session.rows<Prtnachk>(Prtnachk::kd_nr == kd_nr).all();
  // Counted before the repurchases are added, so those that are left out or replace a receipt
  // still take up a number. With 3 entries and 2 repurchases, one replacing and one without a
  // receipt number, the three rows are numbered 5, 4, 3.
  qint64 number = qint64(entries.size() + repurchases.size());
  for (const auto& sale : repurchases) addRepurchase(session, sale, entries);

  // Stable, so purchases of the same day stay in the order of collection: orders, receipts,
  // repurchases.
  std::ranges::stable_sort(entries, std::greater(), [](const Row<C>& entry) { return entry[C::kaufdat]; });
  for (Row<C>& entry : entries) {
    entry.set(C::zahler, number--);
    account.debit += entry[C::soll];
    account.credit += entry[C::haben];
  }
  return account;
}

// The order by position matters to receiptEntry, which takes its details from the first line.
Rows<B> receiptLines(const Session& session, const QString& bonnum) {
  return isBlank(bonnum) ? Rows<B>() : session.rows<B>(B::bonnum == bonnum.trimmed()).orderBy({B::pos}).all();
}

void detachReceipt(Session& session, const QString& bonnum) {
  // The check keeps a blank number from detaching the lines that have no receipt number.
  // Afterwards counterSales no longer finds the receipt, as it selects by customer; a repurchase
  // with this number still does.
  if (!isBlank(bonnum)) session.rows<B>(B::bonnum == bonnum.trimmed()).update({B::kd_nr.to(0), B::lf_nr.to(0)});
}

}  // namespace accounts
