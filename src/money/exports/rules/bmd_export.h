#pragma once

#include "data/tables/money/rechnung.h"
#include "money/exports/rules/fibu.h"

namespace money {

/// The receipts on account ("ZS" or "BU" in their invoice number, paid by a kind on account) as a booking file and a
/// customer file for BMD. Customers without a debit-customer number get one first. Answers the bookings written; the
/// files are written without any, too.
int exportbmd(Session& session, const Fibu& job);
/// The second form: the invoice number, not the customer, says what is a direct debit. It numbers nobody, knows no
/// closing and writes no payment term.
int exportbmdneu(Session& session, const Fibu& job);
/// The period's invoices on account of the branch that no receipt carries, so that no export has them: the register
/// has not rung their order up, or they have none.
Rows<Rechnung> invoicesOffTheRegister(const Session& session, const Fibu& job);

}  // namespace money
