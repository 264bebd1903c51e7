#pragma once

#include "data/session.h"
#include "data/tables/money/rechnung.h"

namespace launcher {

enum class InvoiceScope { PayingInForms, AllPayable };

/// The branch's invoices that are neither paid nor cancelled.
Rows<Rechnung> currech(const Session& session, InvoiceScope scope);

}  // namespace launcher
