#pragma once

#include <array>

#include "data/tables/orders/side.h"
#include "optics/centration/rules/shape_text.h"

// Files of a frame tracer: a trace line "TRCFMT=1;..." for each lens, then radius lines "R=" with eight radii of four
// digits each, in hundredths of a millimetre, 1024 to the lens, counter-clockwise from 0°.

namespace optics {

inline constexpr int tracerRadii = 1024;

struct TracerFile {
  struct Trace {
    std::array<int, tracerRadii> radii{};
    int count = 0;
  };
  /// Right and left lens.
  std::array<Trace, 2> lenses;
};
TracerFile readTracerFile(const QString& text);

/// One lens of the file as an outline of 128 points in the drawing area, with its measures in millimetres.
struct TracedLens {
  Shape shape;
  /// The same points in millimetres about the trace's centre.
  Shape millimetres;
  double width = 0, height = 0;  // the chords through the middle
  double boxWidth = 0, boxHeight = 0;
};
/// Refuses a lens of which the file holds fewer than 1024 radii. Tilted turns the shape by half a turn.
TracedLens tracedLens(const TracerFile& file, Side side, bool tilted);

}  // namespace optics
