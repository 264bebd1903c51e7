#pragma once

#include "data/session.h"
#include "data/tables/orders/order_kind.h"
#include "reports/report_data.h"

namespace desktop {

/// What the sheets of an order print: the customer as `stamm`, the order as `order`, and all his orders of its kind
/// as `rows`. An order has its own fields, its price `lines` and sums, and one of `pairs`, `lenses` and `devices`.
ReportData sheetData(const Session& session, qint64 kd_nr, OrderRef order);

/// The lines of the short order lists.
struct Curliste {
  FIELDS(Curliste);
  TEXT_FIELD(name, 101);
  DATE_FIELD(datum);
  DATE_FIELD(datumrech);
  TEXT_FIELD(fer_naeh, 40);
  TEXT_FIELD(fer_naeh2, 40);
  DECIMAL_FIELD(sumbrille1, 14, 2);
  DECIMAL_FIELD(sumbrille2, 14, 2);
  TEXT_FIELD(re_gruppe, 60);
  TEXT_FIELD(li_gruppe, 60);
  DECIMAL_FIELD(sumlinsen, 14, 2);
  DECIMAL_FIELD(sumandere, 14, 2);
  DECIMAL_FIELD(sumkk, 14, 2);
  DECIMAL_FIELD(anzhlg, 14, 2);
};

/// The customer's spectacle or contact-lens orders that are later than the day.
Rows<Curliste> ordersAfter(const Session& session, qint64 kd_nr, OrderKind kind, QDate day, bool onlyOpen);

}  // namespace desktop
