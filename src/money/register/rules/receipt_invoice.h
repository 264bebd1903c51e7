#pragma once

#include "data/tables/money/rechnung.h"
#include "money/register/rules/receipt.h"

// The invoices that belong to receipts.

namespace money {

/// Writes number, kind and VAT of their invoice into the lines.
void noteInvoice(Rows<Bonstati>& lines, const Row<Rechnung>& invoice);
/// A sale by transfer form or direct debit that has no invoice yet gets one, and its lines that number. An order on a
/// collective invoice has one.
void issueInvoiceIfDue(Session& session, Rows<Bonstati>& lines, const Rows<Zahlart>& kinds);
/// The invoice that was made from the stored receipt, unless it is cancelled.
std::optional<Row<Rechnung>> invoiceMadeFrom(const Session& session, const Rows<Bonstati>& receipt);
/// For a correction. An invoice on account on which money has come in is a Refusal.
void cancelInvoiceMadeFrom(Session& session, const Rows<Bonstati>& receipt);

}  // namespace money
