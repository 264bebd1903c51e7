#pragma once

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
/// Keeps the form as a PDF file among the customer's documents in `vorlagentab`, and answers that file.
QString archiveForm(Session& session, const Row<Lilarepolist>& form, OrderRef order, const VatRates& rates);

}  // namespace money
