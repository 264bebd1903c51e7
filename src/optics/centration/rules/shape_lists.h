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

/// The outline of a stored shape text in the 80 × 60 mm area: a point list, or the right lens of a tracer file. Empty
/// when the text holds none.
Shape storedOutline(const QString& text);

}  // namespace optics
