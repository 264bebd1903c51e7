#pragma once

#include "data/tables/orders/order_kind.h"
#include "devices/hub/rules/readers.h"

// The import of what the workstation's topographer or keratograph left in its exchange folder, for the customer on
// whom the caller's session stands.

namespace devices {

struct TopographerExchange {
  /// The order whose refraction entry the reading becomes; none for the customer's protocol alone.
  OrderRef order = {};
  /// Where the device leaves its files.
  QString folder = {};
  /// Read only: the caller looks at the values, stores them and asks about the file itself.
  bool readOnly = false;
};

/// Reads by `KeratometerSystem` into `read.values`, copies the pictures and, unless `readOnly`, stores an entry
/// with its topometry record and offers to delete the files. False when nothing was read for the customer.
bool importTopographer(DeviceRead& read, const TopographerExchange& exchange);

/// A new refraction entry of today with the values, and its topometry record, in one transaction; the entry's key.
QString storeKeratometry(Session& session, const Measurement& values, OrderRef order);

}  // namespace devices
