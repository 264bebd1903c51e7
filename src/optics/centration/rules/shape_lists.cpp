/*
 * Places preview slots around a list row and turns stored texts into outlines; tracer previews are
 * scaled through the caller's `last`, so their result depends on the order of calls.
 */
#include "optics/centration/rules/shape_lists.h"

#include "core/error.h"
#include "optics/centration/rules/shape_geometry.h"
#include "optics/centration/rules/tracer_file.h"

namespace optics {

Strip stripAround(int row, int rows, int slots) {
  Strip strip{std::max(row - 4, 0), std::min(row, 4)};
  // Near the end the strip stops and the highlight moves on: row 18 of 20 gives first 12,
  // highlighted 6.
  if (strip.first > rows - slots) {
    strip.first = std::max(rows - slots, 0);
    strip.highlighted = row - strip.first;
  }
  return strip;
}

Shape storedOutline(const QString& text, PreviewSize& last) {
  if (shapeKind(text) != ShapeKind::TracerFile) return readPointList(text);
  try {
    const TracedLens lens = tracedLens(readTracerFile(text), Side::Right, false);
    Shape shape = scaledOnce(lens.millimetres, lens.width, lens.height, last.width, last.height);
    // Reached only once the lens was read, so a refused file leaves `last` unchanged.
    last = {lens.width, lens.height};
    return shape;
  } catch (const Refusal&) {
    return {};  // a file without a whole right lens has nothing to show
  }
}

}  // namespace optics
