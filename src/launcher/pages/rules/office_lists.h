#pragma once

#include "data/session.h"
#include "data/tables/orders/order_kind.h"
#include "reports/report_data.h"

// The rows of the lists on the page "Info". Branch 0 stands for all branches.

namespace launcher {

/// A first month after the last one lies in the year before.
Period datezuweis(int firstMonth, int lastMonth, int year);

/// An order counts as paid once it has an invoice date.
enum class Payment { Any = 1, Paid, Open };

/// The orders of a period with `titvorname`, `telefon`, `telefon1` and `mitarbei`, by branch, employee and customer.
std::vector<ReportData> orderList(const Session& session, OrderKind kind, Period period, qint64 branch,
                                  Payment payment);
/// The customers marked "V", by home branch and name.
std::vector<ReportData> vipList(const Session& session, qint64 branch);
/// The delivered table "szkleer\ohneszk.dbf", by seller; a Refusal when it is missing.
AnyCursor customersWithoutSzk();

}  // namespace launcher
