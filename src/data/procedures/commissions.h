#pragma once

#include "data/session.h"
#include "data/tables/orders/order_kind.h"

struct Woprokto;

/// The percent of a share choice: 1 to 7 are 0, 100, 10, 25, 50, 75 and 90; any other is 0.
int chkProzent(qint64 choice);

struct Commission {
  Decimal points;
  /// For the wait window: one text for each rate that `woprov` lacks and that was taken as 1.
  QStringList notices;
};

/// The points that a sheet earns on an order of that kind. Each kind of work is rounded to one decimal.
Commission commissionOf(const Session& session, const Row<Woprokto>& sheet, OrderKind kind);
/// Sets `ges12` of the current sheet to its points, pending like any edit, and answers the notices.
QStringList provberechnung(const Session& session, const Cursor<Woprokto>& sheet, OrderKind kind);
