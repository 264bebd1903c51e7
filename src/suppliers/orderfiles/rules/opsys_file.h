#pragma once

#include <QDateTime>

#include "data/session.h"
#include "data/tables/suppliers/bestell.h"

// The order file of Essilor's ordering program Opsys: tagged records of one order line with the customer's
// centration, and the program's command line.

namespace suppliers {

/// What the file takes from the customer and the spectacle order.
struct OpsysCustomer {
  QString surname;
  QString firstName;
  QString salesperson;
  /// Right, left.
  Decimal pd[2];
  QString height[2];
};
/// The customer and the spectacle order of the line's order number.
OpsysCustomer opsysCustomer(const Session& session, const Row<Bestell>& line);

struct OpsysSender {
  QString code;
  QString name;
  QString street;
  QString town;
  QString phone;
};
OpsysSender opsysSender();

/// The file of one line; the customer's name goes only when `withName`.
QByteArray opsysFile(const Row<Bestell>& line, const OpsysCustomer& customer, const OpsysSender& sender, bool withName,
                     const QDateTime& moment);

}  // namespace suppliers
