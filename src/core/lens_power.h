#pragma once

#include <optional>

#include "core/decimal.h"

/// The power of one lens: sphere and cylinder in dioptres, the axis in degrees.
struct LensPower {
  Decimal sph;
  Decimal cyl;
  qint64 ax = 0;

  bool operator==(const LensPower&) const = default;
};

/// The sign with which cylinders are written, in the codes of the setting Cylinder.
enum class CylinderNotation { Plus = 1, Minus = 2 };

/// The same lens written with the opposite cylinder. An axis of 0 is the axis 180, so it becomes 90.
LensPower transposed(const LensPower& power);
/// The same lens in the given notation; as it is without one.
LensPower CylUmrech(const LensPower& power, std::optional<CylinderNotation> notation);
/// The notation of the setting Cylinder. Any other value than 1 or 2, or none, names no notation: prescriptions then
/// stay as they were typed.
std::optional<CylinderNotation> shopNotation();
