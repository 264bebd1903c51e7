/*
 * Ties receipts to invoices both ways while storeReceiptLines() has its transaction open: a new
 * sale on account gets its invoice and carries that invoice's number in its lines, and a
 * correction finds the invoice again by these lines and cancels it.
 */
#include "money/register/rules/receipt_invoice.h"

#include "core/error.h"
#include "money/invoices/rules/drafts.h"
#include "money/invoices/rules/issuing.h"
#include "money/invoices/rules/payments.h"
#include "money/register/rules/receipt_lines.h"

namespace money {
namespace {

using B = Bonstati;
using R = Rechnung;

}  // namespace

void noteInvoice(Rows<B>& lines, const Row<R>& invoice) {
  // The VAT of the whole receipt over all its rates; each line bears this same sum, not its own
  // share.
  const Decimal vat = vatByRate(lines).vat();
  for (auto& line : lines) {
    line.assign({B::rechnung.to(true), B::rechnum.to(invoice[R::rechnum]), B::reform.to(invoice[R::printtype]),
                 B::re_mwst.to(vat)});
  }
}

void issueInvoiceIfDue(Session& session, Rows<B>& lines, const Rows<Zahlart>& kinds) {
  const ReceiptLine& first = lines.front();
  // The first line speaks for the receipt, as linesToStore() gives the receipt's own kind to the
  // goods lines and puts them before the shares.
  if (first[B::rechnung] || sumOf(lines) <= 0 || !isOnAccount(kinds, first[B::zahlart])) return;
  if (paysOrder(first) && isOnCollectiveInvoice(session, orderOf(first))) return;
  // On a copy: the lines that are stored keep their order number.
  Rows<B> billed = lines;
  for (auto& line : billed) {
    // The invoice for a repurchase must not become that of the order which it repeats.
    if (line[B::kauf_nr] != 0) line.set(B::lf_nr, 0);
  }
  noteInvoice(lines, issueInvoice(session, draftReceiptInvoice(session, billed)).head);
}

std::optional<Row<R>> invoiceMadeFrom(const Session& session, const Rows<B>& receipt) {
  const ReceiptLine& first = receipt.front();
  std::optional<Row<R>> invoice;
  if (!first[B::rechnum].isEmpty()) {
    invoice = findInvoiceNumber(session, first[B::rechnum]);
  } else if (paysOrder(first)) {
    invoice = invoiceOfOrder(session, orderOf(first));
  }
  // An invoice found through the order may stem from something else; it counts only if it names
  // this receipt as its origin.
  return invoice && (*invoice)[R::bonorgut] == first[B::bonnum] && !(*invoice)[R::storno] ? invoice : std::nullopt;
}

void cancelInvoiceMadeFrom(Session& session, const Rows<B>& receipt) {
  const auto invoice = invoiceMadeFrom(session, receipt);
  if (!invoice) return;
  if (isOnAccount(session, receipt.front()[B::zahlart]) && !(*invoice)[R::bezahlt].isZero())
    throw Refusal("Auf die Rechnung " + (*invoice)[R::rechnum] +
                  " wurde bereits bezahlt. Bitte zuerst das zurücknehmen.");
  setCancelled(session, *invoice, true);
}

}  // namespace money
