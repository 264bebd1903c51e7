#pragma once

#include "core/folder.h"
#include "data/session.h"
#include "data/tables/orders/order_kind.h"
#include "money/rules/vat_rates.h"
#include "reports/catalogue.h"

// The forms that a customer takes home, other than invoices: the rows "FORMULAR" of `lilarepolist`. Their `orderart` is
// an order kind, or 0 for any order.

namespace money {

Rows<Lilarepolist> formsFor(OrderRef order);
/// Its data are `stamm`, `order`, the order's positions as `rows` with their sums at these rates, and the address.
Report formReport(Session& session, const Row<Lilarepolist>& form, OrderRef order, const VatRates& rates);
// A form kept among the customer's documents is a PDF file with its row in `vorlagentab`, which the window prints
// into the file with the row (`print(…, Destination::document(newFormFile(…)), storedWith)`), on one commit.
/// A file for it below "PDF\Formulare" that does not exist yet.
Folder::Entry newFormFile(const Row<Lilarepolist>& form, OrderRef order);
/// The row of the form's file, a stored path. Once with the file `archiveForm`.
void recordForm(Session& session, const Row<Lilarepolist>& form, OrderRef order, const QString& file);

}  // namespace money
