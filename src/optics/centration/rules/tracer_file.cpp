/*
 * Reads a tracer file into radii for each lens and turns one lens into measures and an outline.
 * Reading refuses nothing: it only counts the radii, and tracedLens checks that count before it
 * uses them. Radii stay whole hundredths of a millimetre until tracedLens divides by 100.
 */
#include "optics/centration/rules/tracer_file.h"

#include <cmath>
#include <numbers>

#include "core/error.h"
#include "optics/centration/rules/shape_geometry.h"

namespace optics {
namespace {

constexpr double degrees = std::numbers::pi / 180;

/// The side that a trace line names, if any: "TRCFMT=1;400;E;R;F".
std::optional<Side> namedSide(const QString& line) {
  const QStringList fields = line.split(';');
  if (fields.size() < 4) return {};
  const QString side = fields[3].trimmed().toUpper();
  if (side == "R") return Side::Right;
  if (side == "L") return Side::Left;
  return {};
}

void readRadii(QString line, TracerFile::Trace& trace) {
  line.remove("R=");
  // The count advances for blank or unreadable places too, which become 0, so that later radii
  // keep their angle. Past 1024 it still advances, but nothing is stored. Each place takes five
  // characters: four digits and a separator.
  for (int place = 0; place < 8; ++place, ++trace.count) {
    if (trace.count >= tracerRadii) continue;
    bool isNumber = false;
    const int radius = line.mid(place * 5, 4).trimmed().toInt(&isNumber);
    trace.radii[trace.count] = isNumber ? radius : 0;
  }
}

double round2(double value) { return std::round(value * 100) / 100; }

}  // namespace

TracerFile readTracerFile(const QString& text) {
  TracerFile file;
  TracerFile::Trace* trace = &file.lenses[int(Side::Left)];
  int traces = 0;
  for (QString line : text.split('\n')) {
    line.remove('\r');
    if (line.startsWith("TRCFMT=1")) {
      // Without a side letter the first trace is the right lens and later ones are the left.
      const Side side = namedSide(line).value_or(traces == 0 ? Side::Right : Side::Left);
      trace = &file.lenses[int(side)];
      *trace = {};
      ++traces;
    } else if (line.startsWith("R=")) {
      readRadii(line, *trace);
    }
  }
  return file;
}

TracedLens tracedLens(const TracerFile& file, Side side, bool tilted) {
  const TracerFile::Trace& trace = file.lenses[int(side)];
  if (trace.count < tracerRadii) {
    throw Refusal(QString("Die Tracerdatei enthält für das %1 Glas nur %2 von %3 Radien.")
                      .arg(side == Side::Right ? "rechte" : "linke")
                      .arg(trace.count)
                      .arg(tracerRadii));
  }
  // Radius i (from 1) lies at 360 × i / 1024 degrees.
  const auto radius = [&](int i) { return double(trace.radii[i - 1]); };
  std::array<double, 4> tallest{}, widest{};
  // Radius 1024 is left out because its quarter would be 4, past the end of the arrays.
  for (int i = 1; i < tracerRadii; ++i) {
    const double angle = 360.0 * i / tracerRadii * degrees;
    const int quarter = i / 256;
    tallest[quarter] = std::max(tallest[quarter], std::abs(radius(i) * std::sin(angle)));
    widest[quarter] = std::max(widest[quarter], std::abs(radius(i) * std::cos(angle)));
  }
  TracedLens lens;
  lens.boxHeight = round2(std::max(tallest[0] + tallest[2], tallest[1] + tallest[3]) / 100);
  // Opposite quarters add up to one extent. With all radii 2500 the sum gives 49.9995 mm, which
  // rounds to 50.
  lens.boxWidth = round2(std::max(widest[0] + widest[2], widest[1] + widest[3]) / 100);
  lens.width = (radius(1024) + radius(512)) / 100;
  lens.height = (radius(256) + radius(768)) / 100;

  Shape& millimetres = lens.millimetres;
  const double turn = tilted ? -1 : 1;
  for (int m = 1; m <= 128; ++m) {
    // The radii run backwards while the angle grows, because y points downwards: m = 1 takes
    // radius 1017, recorded at 357.5°, and m = 128 takes radius 1.
    const double r = radius(1 + 8 * (128 - m));
    const double angle = 360.0 * m / 128 * degrees;
    millimetres.emplace_back(turn * r * std::cos(angle) / 100, turn * r * std::sin(angle) / 100);
  }
  lens.shape = fromMillimetres(millimetres);
  return lens;
}

}  // namespace optics
