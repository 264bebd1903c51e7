/*
 * Finds stored documents, relates them to orders, credit notes and templates, and works out their
 * sums. Issuing and payments build on these lookups: the order's own invoice is recognised by
 * ordmark, which issuing grants only while invoiceOfOrder finds none. There are two ways to sum:
 * InvoiceTotals computes everything from the lines, while InvoiceAmounts starts from the stored
 * btto and looks at the lines as lists show them.
 */
#include "money/invoices/rules/invoice.h"

#include "core/error.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/money/sammelrech.h"
#include "money/rules/vat_rates.h"

namespace money {

using R = Rechnung;

Invoice loadInvoice(const Session& session, const QString& rech_id) {
  const auto head = session.find<R>(R::rech_id == rech_id);
  if (!head) throw Refusal("Rechnung wurde nicht gefunden");
  return {*head, session.rows<Rechpos>(Rechpos::rech_id == rech_id).all()};
}

std::optional<Row<R>> findInvoiceNumber(const Session& session, const QString& rechnum) {
  // The number is trimmed before the search. drawInvoiceNumber relies on this lookup to pass over
  // numbers already taken in the branch.
  return session.find<R>(R::rechnum == rechnum.trimmed() && R::filiale == oSettings.ShopNumber);
}

// Serves as a query condition and, through matches, as a test on a row already loaded, as for the
// dunning level.
Condition isInvoice() { return R::rechorkv.in({"Rechnung", "Reparaturrechnung"}) && R::kvkasse == false; }

OrderRef orderOf(const Row<R>& head) { return {orderKindOf(head[R::basisprint]), head[R::lf_nr]}; }

std::optional<Row<R>> invoiceOfOrder(const Session& session, OrderRef order) {
  if (!order) return {};
  return session
      .rows<R>(R::lf_nr == order.lf_nr && R::basisprint == int(order.kind) && R::ordmark == true && R::storno == false)
      .last();
}

std::optional<Row<R>> correctedInvoice(const Session& session, const Row<R>& creditNote) {
  const OrderRef order = orderOf(creditNote);
  if (!creditNote[R::gutschrift] || !order) return {};
  Condition ofOrder = isInvoice() && R::gutschrift == false && R::lf_nr == order.lf_nr &&
                      R::basisprint == int(order.kind) && R::kd_nr == creditNote[R::kd_nr];
  // The bound keeps invoices made after the credit note out. A credit note with a blank rech_id
  // has no bound, so the last invoice of its order and customer is taken.
  if (!isBlank(creditNote[R::rech_id])) ofOrder &= R::rech_id < creditNote[R::rech_id];
  return session.rows<R>(ofOrder).last();
}

bool isOnCollectiveInvoice(const Session& session, OrderRef order) {
  return order && session.rows<Sammelrech>(Sammelrech::lf_nr == order.lf_nr).exists();
}

Row<Repofile> invoiceTemplate(const Session& session, const QString& rechkurz) {
  const auto found = session.find<Repofile>(Repofile::rechkurz.is(rechkurz));
  if (!found) throw Refusal(QString("Die Vorlage \"%1\" ist nicht vorhanden.").arg(rechkurz));
  return *found;
}

Row<Repofile> templateOf(const Session& session, const Row<R>& head) {
  const Condition ofKind = Repofile::rechorkv == head[R::rechorkv] && Repofile::auftrbest == head[R::auftrbest];
  // The order matters: the very template comes first, then one of the same rechorkv and auftrbest.
  // "BARRECHNUNG" is the last resort, and a Refusal follows if that is missing too.
  for (const Condition& condition : {Repofile::rechkurz == head[R::rechkurz], ofKind}) {
    if (const auto found = session.find<Repofile>(condition)) return *found;
  }
  return invoiceTemplate(session, "BARRECHNUNG");
}

QString titleOf(const Row<R>& head) { return head[R::auftrbest] ? "Auftragsbestätigung" : head[R::rechorkv]; }

QString rechname(const Record& head) { return joinFilled({head[R::name], head[R::vorname], head[R::titel]}); }

QString shownText(const Row<R>& head, const Record& line) {
  switch (head[R::standgenau]) {
    case 1: return line[Rechpos::gruppe];
    case 3: return line[Rechpos::rechtext];
    case 4: return line[Rechpos::eigentext];
    default: return line[Rechpos::artikel];
  }
}

bool isDepositLine(const Row<Rechpos>& line) { return line[Rechpos::kurznam].startsWith("A-"); }

InvoiceTotals::InvoiceTotals(const Rows<Rechpos>& lines) {
  VatByRate sold, deposits;
  // Deposit lines are kept apart so that rates, gross and tax describe the goods alone. Lines of
  // 500 and a deposit line of -100 give gross 500, deposit -100 and due 400.
  for (const auto& line : lines) {
    const Decimal amount = line[Rechpos::betrag], rate = line[Rechpos::mwst];
    (isDepositLine(line) ? deposits : sold).add(rate, amount);
  }
  rates = sold.shares();
  gross = sold.gross();
  tax = sold.vat();
  deposit = deposits.gross();
  depositTax = deposits.vat();
}

InvoiceAmounts::InvoiceAmounts(const Invoice& invoice) : gross(invoice.head[R::btto]) {
  Decimal sum, separateDeposits;
  for (const auto& line : invoice.lines) {
    const QString text = shownText(invoice.head, line);
    // A line left out here adds nothing to the top-up or the deposits either.
    if (isBlank(text) || line[Rechpos::betrag] == 0) continue;
    shownLines.push_back(line);
    sum += line[Rechpos::betrag];
    topUp += line[Rechpos::aufzahl];
    // Issuing puts a space before the hyphen of this text, so the deposit of an issued document,
    // already contained in btto, is not deducted again.
    if (text.startsWith(separateDepositText)) separateDeposits += line[Rechpos::betrag];
  }
  // A top-up replaces the gross total as the amount due. Without one, btto 400 and a separate
  // deposit of -100 make 300 due.
  due = topUp > 0 ? topUp : gross + separateDeposits;
  // With btto 0, shown lines of 200 and a top-up of 30, gross becomes 200 and due stays 30.
  if (topUp > 0 && gross == 0) gross = sum;
}

}  // namespace money
