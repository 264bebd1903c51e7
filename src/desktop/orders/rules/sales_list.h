#pragma once

#include "data/session.h"
#include "data/tables/orders/order_kind.h"
#include "reports/report_data.h"

namespace desktop {

/// What is proposed for a list of the last orders: from the start of the month 40 days ago.
Period recentSalesPeriod();

struct SalesList {
  /// Of `lilarepolist`.
  qint64 rep_id;
  bool isEmpty;
  ReportData data;
};
/// The orders of a kind whose date lies in the period.
SalesList salesList(const Session& session, OrderKind kind, const Period& period);

}  // namespace desktop
