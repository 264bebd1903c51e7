#pragma once

#include "data/outbox/outbox.h"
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
/// A letter's first printout, or a copy where it may have been printed already.
enum class Letter { Original, Copy };
/// The letter of the level that the row shows, dated as that level was recorded (today where it is not yet). Nothing
/// when the invoice's order does not exist.
std::optional<ReportData> dunningData(const Session& session, const Row<Rechnung>& invoice,
                                      Letter letter = Letter::Original);
/// Since the last letter, or else since the invoice.
qint64 daysSinceLastLetter(const Row<Rechnung>& invoice);
/// What a letter recorded changed in the row, the amounts as they are stored now included, and its printout, owed and
/// begun with it (`kinds::dunningLetter`), for `outbox::finish` to print right after.
struct Dunned {
  std::vector<Assignment> changed;
  std::optional<outbox::Job> letter;
};
/// Stores today's letter of the level that the row shows, with its printout owed and begun, and answers what it
/// changed; nothing at a level that has no letter of its own. A ConflictError when the invoice has been dunned
/// elsewhere since the row was read, and a Refusal when it is no longer open or its last letter is not known printed:
/// then nothing is stored.
Dunned recordDunning(Session& session, const Row<Rechnung>& invoice);
/// The invoice as stored, showing the level of the last letter recorded, which an owed printout prints; nothing where
/// the invoice is gone or has no letter.
std::optional<Row<Rechnung>> recordedLetter(const Session& session, const QString& rech_id);
/// The row's amounts, letters and level as they are stored now.
std::vector<Assignment> storedDunning(const Session& session, const Row<Rechnung>& invoice);

/// Gives invoices with implausibly high totals the sum of their lines.
void repairInvoiceTotals(Session& session);

}  // namespace money
