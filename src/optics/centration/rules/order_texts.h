#pragma once

#include <QString>

// Measures as the order writes them in its texts.

namespace optics {

/// A lens diameter of the lens order: "65/70" is 65 decentred by 5, "70E" an elliptic 70.
struct DiameterText {
  int diameter = 0;
  int decentration = 0;
  bool elliptic = false;
};
DiameterText readDiameterText(QString text);

/// The frame's boxing text "52/40-18": lens width, lens height and the distance between the lenses, 14 when not given.
struct Boxing {
  double width = 0, height = 0, distance = 0;
};
Boxing readBoxing(const QString& text);

}  // namespace optics
