/*
 * Derives corneal eccentricities from central and peripheral radii and tells whether a record
 * holds enough to do so. `topometer` feeds `eccentricity` once for each direction, then averages
 * the results by meridian and over the eye, and leaves them pending in the cursor.
 */
#include "optics/refraction/rules/topometry.h"

#include <QtMath>

#include "data/tables/orders/contact_lens_fields.h"

namespace optics {

Decimal eccentricity(Decimal central, Decimal sagittal, qint64 angle) {
  // Keeps the division and the sine away from zero; within 1 to 179 degrees the sine is positive,
  // so the sign comes from the radii alone.
  if (central <= 0 || sagittal <= 0 || angle <= 0 || angle >= 180) return 0;
  const double flattening = 1 - std::pow(central.toDouble() / sagittal.toDouble(), 2);
  // The root is taken of the absolute value and gets its sign back: 7,8 against 7,7 at 30 degrees
  // gives -0,32 instead of NaN.
  const double root = std::copysign(std::sqrt(std::abs(flattening)), flattening);
  return Decimal::fromDouble(root / std::sin(qDegreesToRadians(double(angle))), 2);
}

// Tests for empty values, not zeros, and leaves the central radii out. `topometer` does not ask
// this itself: a missing nasal radius counts as 0 there and halves the horizontal mean.
bool isMeasured(const Record& cornea, Side side) {
  const KeratometryFields& eye = keratometryFields(side);
  const std::vector<FieldInfo> needed{eye.measuringAngle, eye.nasal, eye.temporal, eye.superior, eye.inferior};
  return std::ranges::none_of(needed, [&](const FieldInfo& field) { return cornea.value(field).isEmpty(); });
}

void topometer(const Cursor<CorneaFields>& cornea, Side side) {
  const KeratometryFields& eye = keratometryFields(side);
  const auto of = [&](auto central, auto sagittal) {
    return eccentricity(cornea[central], cornea[sagittal], cornea[eye.measuringAngle]);
  };
  const auto mean = [](Decimal a, Decimal b) { return ((a + b) / 2).rounded(); };
  const Decimal nasal = of(eye.horizontal, eye.nasal), temporal = of(eye.horizontal, eye.temporal);
  const Decimal superior = of(eye.vertical, eye.superior), inferior = of(eye.vertical, eye.inferior);
  const Decimal horizontal = mean(nasal, temporal), vertical = mean(superior, inferior);
  // A meridian without a central radius has come out as 0, so the sum is the other meridian
  // unchanged.
  const bool hasBoth = !cornea[eye.horizontal].isZero() && !cornea[eye.vertical].isZero();
  cornea.assign({eye.nasalEccentricity.to(nasal), eye.temporalEccentricity.to(temporal),
                 eye.superiorEccentricity.to(superior), eye.inferiorEccentricity.to(inferior),
                 eye.horizontalEccentricity.to(horizontal), eye.verticalEccentricity.to(vertical),
                 eye.totalEccentricity.to(hasBoth ? mean(horizontal, vertical) : horizontal + vertical)});
}

bool isemptyrecord(const Record& cornea) {
  return std::ranges::all_of(allKeratometryFields, [&](const KeratometryFields& eye) {
    return std::ranges::all_of(
        std::array{eye.horizontal, eye.vertical, eye.nasal, eye.temporal, eye.superior, eye.inferior},
        [&](const auto& radius) { return cornea[radius].isZero(); });
  });
}

}  // namespace optics
