/*
 * Rewrites lens powers between the two cylinder signs, with the notation passed in or taken from
 * the settings.
 */
#include "core/lens_power.h"

#include "core/settings.h"

LensPower transposed(const LensPower& power) {
  if (power.cyl.isZero()) return power;
  // Sphere 2, cylinder -0.5, axis 170 becomes 1.5, 0.5, 80; axes from 0 to 180 end within 1 to
  // 180.
  return {power.sph + power.cyl, -power.cyl, power.ax > 90 ? power.ax - 90 : power.ax + 90};
}

LensPower CylUmrech(const LensPower& power, std::optional<CylinderNotation> notation) {
  const bool otherSign =
      (notation == CylinderNotation::Plus && power.cyl < 0) || (notation == CylinderNotation::Minus && power.cyl > 0);
  return otherSign ? transposed(power) : power;
}

std::optional<CylinderNotation> shopNotation() {
  switch (oSettings.Cylinder) {
    case int(CylinderNotation::Plus): return CylinderNotation::Plus;
    case int(CylinderNotation::Minus): return CylinderNotation::Minus;
    default: return std::nullopt;
  }
}
