#pragma once

#include "data/session.h"
#include "data/tables/money/rechnung.h"

namespace launcher {

/// The invoices on account (paying-in form or direct debit), or all that are paid to the shop.
enum class InvoiceScope { OnAccount, AllPayable };

/// The branch's invoices that are neither paid nor cancelled.
Rows<Rechnung> currech(const Session& session, InvoiceScope scope);

}  // namespace launcher
