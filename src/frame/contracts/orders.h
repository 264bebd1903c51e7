#pragma once

#include "data/tables/orders/order_kind.h"

class Session;

namespace windows {

/// For a window that is about a customer and perhaps one of his orders, and reads all else from their stored records.
struct CustomerOrder {
  qint64 kd_nr = 0;
  OrderRef order = {};
};

}  // namespace windows

/// A modeless window that belongs to the order which the desktop shows derives from this besides `Form`. When that
/// order is left, the window is closed with its `tsclose`, unless it stays.
class OrderCompanion {
 public:
  virtual ~OrderCompanion() = default;

  virtual bool staysOpen() const { return false; }
  /// For a window that has stayed: what the desktop shows now.
  virtual void reshow(const windows::CustomerOrder&) {}
};
