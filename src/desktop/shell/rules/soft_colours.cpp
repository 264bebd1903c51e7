/*
 * Makes signal colours pale by capping their HSL saturation at 0.55 and raising their lightness to
 * at least 0.83.
 */
#include "desktop/shell/rules/soft_colours.h"

namespace desktop {

QColor softened(const QColor& colour) {
  // A grey has no hue to carry over, so it is returned before the conversion.
  if (!colour.isValid() || colour.hslSaturation() == 0) return colour;
  const float saturation = std::min(colour.hslSaturationF(), 0.55f);
  return QColor::fromHslF(colour.hslHueF(), saturation, std::max(colour.lightnessF(), 0.83f)).toRgb();
}

QColor activeColour() { return softened({204, 255, 102}); }

}  // namespace desktop
