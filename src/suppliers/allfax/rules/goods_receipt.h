#pragma once

#include "data/session.h"

// The arrival of goods that a supplier was asked for on a customer's behalf: the delivery note, the delivered tick
// and the status text of the customer's order in the active-order list.

namespace suppliers {

struct GoodsReceipt {
  QDate liefdat;
  QString lfs_nr;
  bool liefern = false;
  /// The order's status text; empty leaves it as it is.
  QString status;
};

/// The shop's status texts of active orders, as the selection list holds them, in its order.
QStringList orderStatuses(const Session& session);

/// The entry to preselect for an order's status, counted from 1: the last that reads like it, else the first; 0 for
/// an empty list.
int preselectedStatus(const QStringList& statuses, const QString& current);

/// The status text of the order in the active-order list, as the receipt shows it.
QString orderStatus(const Session& session, qint64 lf_nr);
/// Writes the order's status text into the active-order list; part of the receipt's transaction.
void setOrderStatus(Session& session, qint64 lf_nr, const QString& status);

}  // namespace suppliers
