#pragma once

#include "data/tables/money/sammelkonto.h"
#include "data/tables/money/sammelrech.h"
#include "money/invoices/rules/invoice.h"
#include "money/rules/vat_rates.h"
#include "reports/report.h"

// A firm's collective invoice gathers the persons served until it gets its number; from then on it stays as it is.

namespace money {

/// An empty one, stored with the customer's address.
Row<Sammelkonto> openCollectiveInvoice(Session& session, qint64 firm);
Condition personsOf(const Row<Sammelkonto>& account);
/// A line for the customer of an order, with what is left to pay of it. A Refusal when it is billed or paid elsewhere.
Row<Sammelrech> personOfOrder(Session& session, OrderRef order);
/// Stores the line of an order on the draft and its new sum; refused as `personOfOrder` refuses it, also when another
/// workstation takes the order or the register is paid for it at the same moment. Answers the line as stored.
Row<Sammelrech> takeOrder(Session& session, const Row<Sammelkonto>& account, OrderRef order);
/// Stores the sum of the stored lines. A Refusal once it has a number.
void updateCollectiveSum(Session& session, const Row<Sammelkonto>& account);
/// Gives it number, date and due date.
void issueCollectiveInvoice(Session& session, const Row<Sammelkonto>& account);
/// Removes one that has no number, with its lines.
void discardCollectiveInvoice(Session& session, const Row<Sammelkonto>& account);

/// Salutation, name, two street lines and town.
QStringList firmAddress(const Row<Sammelkonto>& account);
/// Each line names the goods of its order and when they were delivered; the head gives the day or the period. Each
/// person's amount bears the normal rate.
Report collectiveReport(Session& session, const Row<Sammelkonto>& account, const VatRates& rates);

}  // namespace money
