#pragma once

#include "optics/centration/rules/shape_text.h"

// The lists of stored shapes: which rows a strip of previews shows, and the outline each stored text gives.

namespace optics {

/// Eight previews around the current row: the list position of the first (from 0) and the highlighted slot (from 1).
struct Strip {
  int first = 0;
  int highlighted = 1;
  bool operator==(const Strip&) const = default;
};
Strip stripAround(int row, int rows, int slots = 8);

/// The lens size of the tracer preview drawn last, in millimetres; 50 × 50 before the first.
struct PreviewSize {
  double width = 50, height = 50;
};
/// The outline of a stored shape text in its preview: a point list as it stands in the 80 × 60 mm area, or the right
/// lens of a tracer file, one millimetre to one percent, scaled in one pass against the tracer preview drawn before it,
/// whose place it then takes. Empty when the text holds none.
Shape storedOutline(const QString& text, PreviewSize& last);

}  // namespace optics
