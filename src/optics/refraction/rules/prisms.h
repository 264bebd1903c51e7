#pragma once

#include "core/decimal.h"
#include "data/tables/orders/side.h"

// The two forms of a prism. Base in lies at 0° for the right eye and at 180° for the left; base up at 90° for both.

namespace optics {

inline constexpr char baseIn[] = "IN";
inline constexpr char baseOut[] = "AU";
inline constexpr char baseUp[] = "OB";
inline constexpr char baseDown[] = "UN";

/// What the values stand for. The arithmetic is the same for prism dioptres and millimetres.
enum class PrismMode { Unset = 0, Prism = 1, Decentration = 2, Cleared = 3 };
enum class Component { Horizontal, Vertical };

/// One eye's prism as components and as the resulting prism with the angle of its base.
struct EyePrism {
  Decimal horizontal;
  QString horizontalBase;
  Decimal vertical;
  QString verticalBase;
  Decimal resulting;
  qint64 angle = 0;

  bool hasComponents() const { return !horizontal.isZero() || !vertical.isZero(); }
  Decimal amount(Component component) const { return component == Component::Horizontal ? horizontal : vertical; }
  bool operator==(const EyePrism&) const = default;
};

/// Both eyes.
struct Prisms {
  EyePrism right;
  EyePrism left;

  EyePrism& operator[](Side side) { return side == Side::Right ? right : left; }
  const EyePrism& operator[](Side side) const { return side == Side::Right ? right : left; }
};

/// With the result worked out from the components. A missing base counts as in, or as down.
EyePrism resolved(EyePrism prism, Side side);
/// With the components worked out from the result. An angle outside 0 to 360 leaves the bases alone.
EyePrism reszupris(EyePrism prism, Side side);
/// With the form that is missing, as when a device has delivered only the result, worked out from the other.
EyePrism completed(const EyePrism& prism, Side side);

/// After a component was entered: an eye with a value gets the bases in and up where it has none, an eye without any
/// loses its bases.
EyePrism withUsualBases(EyePrism prism);
/// The same in the prism window, where the left eye takes its bases from the right.
void presetBases(Prisms& prisms, Side side, Component entered);
/// Gives the other eye the same horizontal, or the opposite vertical, base.
void setbasis(Prisms& prisms, Side side, Component chosen);

/// "2,00 innen, 1,00 oben"; empty without components.
QString componentsText(const EyePrism& prism);

}  // namespace optics
