#pragma once

#include <QPoint>
#include <QRect>
#include <utility>
#include <vector>

#include "data/value.h"
#include "devices/refraction_units/rules/com_port_values.h"

// What the device value window takes into a spectacle order, and when it closes by itself.

namespace devices {

/// The order fields that take the prescription, "auftrag.r_sph" and so on, each with its value: sphere and cylinder
/// with two places, the axis whole. An addition of 0 is left out, so that it does not clear the order's addition.
std::vector<std::pair<QString, Value>> prescriptionFields(const ComPortValues& values);

/// The window of the n-th data file stands 50·n pixels left of and below the desktop's top right corner.
QPoint cascadedPlace(const QRect& desktop, QSize window, int slot);

/// Looks every three seconds whether the window is being worked; at the fifth look in a row without a mouse
/// movement or a key it is time to close.
class IdleWatch {
 public:
  static constexpr int intervalMs = 3000;
  static constexpr int restingLooks = 5;

  explicit IdleWatch(QPoint mouse) : mouse_(mouse) {}
  /// Answers whether the window has rested long enough.
  bool look(QPoint mouse);
  /// A key or a click.
  void activity() { resting_ = 0; }

 private:
  QPoint mouse_;
  int resting_ = 0;
};

}  // namespace devices
