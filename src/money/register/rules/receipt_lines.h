#pragma once

#include "data/tables/stock/wgruppen.h"
#include "money/register/rules/receipt.h"

// The lines of a sale over the counter. Nothing is written.

namespace money {

/// One of the goods groups that takings.h names; made up when the shop has lost it.
Row<Wgruppen> programGroup(const Session& session, const QString& shortName);

/// One piece at this price, with its sign, and with the group's VAT rate.
ReceiptLine groupLine(const Row<Wgruppen>& group, Decimal price, const VatRates& rates);
/// One piece of the branch's article with this number or barcode; a Refusal when there is none to be sold.
ReceiptLine articleLine(const Session& session, const QString& entered, const VatRates& rates);

/// Adds the line, or one more piece to an equal one. A single piece that is there already is a Refusal. Answers the
/// position.
size_t addLine(Rows<Bonstati>& lines, const ReceiptLine& line);

/// The unit price before the discount.
Decimal listPrice(const ReceiptLine& line);
/// Sets the three and what follows from them. A negative quantity takes goods back.
void reprice(ReceiptLine& line, qint64 quantity, Decimal listPrice, Decimal discountPercent);
/// The VAT contained in the line's amount.
Decimal vatOf(const ReceiptLine& line);

}  // namespace money
