/*
 * Turns a text box into one for measures: typing is checked against one range, the arrow keys step
 * within another. The overloads for a record field and for a free value both end in the first
 * measureBox().
 */
#include "optics/centration/windows/measure_box.h"

#include <cmath>

#include "core/error.h"
#include "core/numbers.h"

namespace optics {

double numberIn(const Input& input) { return input.value().toDecimal().toDouble(); }

TextBox* measureBox(TextBox* box, const MeasureLimits& limits) {
  const auto shown = [limits](double value) { return formatNumber(Decimal::fromDouble(value), limits.places); };
  box->places(limits.places)->chars(5)->validate([limits, shown](const Value& typed) -> Value {
    const double value = typed.toDecimal().toDouble();
    // Both limits are themselves allowed. Refusal carries the message with the limits written to
    // the box's number of places.
    if (value < limits.typedMin || value > limits.typedMax) {
      throw Refusal(
          QString("Bitte einen Wert von %1 bis %2 eingeben.").arg(shown(limits.typedMin), shown(limits.typedMax)));
    }
    return typed;
  });
  const auto spin = [box, limits](double direction) {
    const double now = numberIn(*box);
    // A typed value outside the spin range is pulled to its edge by the first step: with spinMax
    // 99, 120 goes to 99. At the edge nothing is entered.
    const double next = std::clamp(now + direction * limits.step, limits.spinMin, limits.spinMax);
    if (next != now) box->enter(Decimal::fromDouble(next).rounded(limits.places));
  };
  box->onKey(Qt::Key_Up, [spin] { spin(1); });
  box->onKey(Qt::Key_Down, [spin] { spin(-1); });
  // A tip that the box already has is kept.
  box->setToolTip(box->toolTip().isEmpty() ? "Pfeiltasten: " + shown(limits.step) + " auf oder ab" : box->toolTip());
  return box;
}

TextBox* measureBox(const AnyCursor& cursor, const FieldInfo& field, const MeasureLimits& limits) {
  return measureBox(ui::edit(cursor, field), limits);
}

TextBox* measureInput(const QString& name, const MeasureLimits& limits, double start) {
  return measureBox(ui::numberInput(name, 6, limits.places), limits)->withValue(Decimal::fromDouble(start));
}

}  // namespace optics
