#pragma once

#include "money/invoices/rules/invoice.h"
#include "reports/report_data.h"

// In the rows that these functions hand out and take, `mstufe` is the next level to send, and 4 once all three are.

namespace money {

/// A letter that follows the last one sooner than this is asked about.
inline constexpr int daysBetweenLetters = 14;

/// The branch's open invoices that may be dunned, the oldest first.
Rows<Rechnung> dunnableInvoices(const Session& session);
/// The letter's number in `lilarepolist`.
qint64 dunningLetter(const Row<Rechnung>& invoice);
/// Nothing when the invoice's order does not exist.
std::optional<ReportData> dunningData(const Session& session, const Row<Rechnung>& invoice);
/// Since the last letter, or else since the invoice.
qint64 daysSinceLastLetter(const Row<Rechnung>& invoice);
/// Stores today's letter of the level that the row shows and answers what has changed in the row, the amounts as they
/// are stored now included; nothing at a level that has no letter of its own. A ConflictError when the invoice has been
/// dunned elsewhere since the row was read, and a Refusal when it is no longer open: then nothing is stored.
std::vector<Assignment> recordDunning(Session& session, const Row<Rechnung>& invoice);
/// The row's amounts, letters and level as they are stored now.
std::vector<Assignment> storedDunning(const Session& session, const Row<Rechnung>& invoice);

/// Gives invoices with implausibly high totals the sum of their lines.
void repairInvoiceTotals(Session& session);

}  // namespace money
