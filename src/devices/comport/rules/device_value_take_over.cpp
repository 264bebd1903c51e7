/*
 * Turns the values of a data file into order fields, places the file's window on the desktop and
 * counts the looks without activity.
 */
#include "devices/comport/rules/device_value_take_over.h"

namespace devices {

std::vector<std::pair<QString, Value>> prescriptionFields(const ComPortValues& values) {
  std::vector<std::pair<QString, Value>> fields;
  for (const QString eye : {"r", "l"}) {
    const QString prefix = eye.toUpper();
    fields.emplace_back("auftrag." + eye + "_sph", values.number(prefix + "SPH").rounded(2));
    fields.emplace_back("auftrag." + eye + "_cyl", values.number(prefix + "CYL").rounded(2));
    fields.emplace_back("auftrag." + eye + "_ax", values.number(prefix + "AXS").rounded(0).toInt());
  }
  for (const QString eye : {"r", "l"}) {
    // Rounding comes before the test for zero, so 0.004 counts as no addition.
    const Decimal addition = values.number(eye.toUpper() + "ADD").rounded(2);
    if (!addition.isZero()) fields.emplace_back("auftrag." + eye + "_add", addition);
  }
  return fields;
}

QPoint cascadedPlace(const QRect& desktop, QSize window, int slot) {
  // On a desktop 1920 wide at 0,0, a window 600 wide in slot 2 gets x = 1920 - 600 - 100 = 1220
  // and y = 100.
  constexpr int step = 50;
  return {desktop.left() + desktop.width() - window.width() - step * slot, desktop.top() + step * slot};
}

bool IdleWatch::look(QPoint mouse) {
  // `std::exchange` stores the new position in either case, so the next look compares with this
  // one.
  if (std::exchange(mouse_, mouse) != mouse) {
    resting_ = 0;
    return false;
  }
  return ++resting_ >= restingLooks;
}

}  // namespace devices
