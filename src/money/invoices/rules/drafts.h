#pragma once

#include "data/tables/money/bonstati.h"
#include "data/tables/stock/wgruppen.h"
#include "money/invoices/rules/invoice.h"
#include "money/rules/vat_rates.h"

// Documents before they are stored; `issueInvoice` in issuing.h stores them.

namespace money {

/// Of today, for a customer, with the positions of the order if there is one, at their groups' rates. An invoice for an
/// order that has been paid at the register is paid from the start.
Invoice draftInvoice(Session& session, const Row<Repofile>& form, qint64 kd_nr, OrderRef order, const VatRates& rates);

/// The invoice for the lines of one receipt, which tell customer, address, order, receipt number and payment kind. It
/// is paid unless that kind is a transfer form or a direct debit.
Invoice draftReceiptInvoice(Session& session, const Rows<Bonstati>& receipt);

/// What a line takes from its goods group: the names and the VAT rate.
std::vector<Assignment> goodsGroupFields(const Row<Wgruppen>& group, const VatRates& rates);
/// The head with the address that its customer has now.
Row<Rechnung> withPresentAddress(const Session& session, Row<Rechnung> head);

}  // namespace money
