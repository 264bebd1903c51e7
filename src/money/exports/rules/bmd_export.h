#pragma once

#include "money/exports/rules/fibu.h"

namespace money {

/// The receipts on account ("ZS" or "BU" in their invoice number) as a booking file and a customer file for BMD.
/// Customers without a debit-customer number get one first.
void exportbmd(Session& session, const Fibu& job);
/// The second form: the invoice number, not the customer, says what is a direct debit. It numbers nobody, knows no
/// closing and writes no payment term.
void exportbmdneu(Session& session, const Fibu& job);

}  // namespace money
