#pragma once

#include "data/session.h"
#include "data/tables/orders/order_kind.h"
#include "data/tables/stock/quantity_stock.h"

// The traces that goods leave when they go out through an order or an account. Each is stored at once.

namespace accounts {

/// The current branch's row in `artikel`, `clager` or `plager`. Eight digits are an article number or else a barcode,
/// any other number is a barcode.
std::optional<Row<QuantityStock>> findStockArticle(const Session& session, const TablePtr& stock, qint64 number);

/// Where goods were booked out: on the customer desktop, in the position window or in an accessory account.
enum class IssuedAt { Desktop, Positions, Accessories };

/// Adds a row to `umsatz` with a copy of the stock row. The stock itself is left alone.
void logIssue(Session& session, const Record& article, qint64 quantity, IssuedAt place);

/// Logs the lenses of a contact-lens order with the quantities that it has for them. A number that the branch's stock
/// lacks, such as 0, is skipped.
void fillumsatz(Session& session, qint64 lf_nr, const TablePtr& stock, qint64 rightNumber, qint64 leftNumber);

/// Notes in the history of the two devices that they were entered in the order. Unknown numbers are skipped.
void fillhghistorie(Session& session, qint64 kd_nr, qint64 lf_nr, const QString& rightDevice,
                    const QString& leftDevice);

}  // namespace accounts
