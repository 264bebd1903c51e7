/*
 * Turns millimetre values into pixel positions by multiplying with `tracerScale`, measured from
 * the drawing's centre and the edges of the two boxes. `annotations` builds a list in fixed order,
 * in which the centring entries carry only kind and colour; `centringMarks` computes their places
 * separately. Both treat lens 0 as the one left of the centre. The functions keep no state, so a
 * changed value means calling them again.
 */
#include "devices/tracers/rules/tracer_marks.h"

#include <cmath>

#include "core/numbers.h"
#include "devices/tracers/rules/tracer_outline.h"

namespace devices {
namespace {

// `tick` is in pixels, but `nearDiameter` is in millimetres: it is scaled to 21 pixels where the
// circle is made.
constexpr double tick = 15, nearDiameter = 4;
const QColor dimensionColour = Qt::blue;
const QColor centringColour = Qt::red;
const QSizeF labelSize(70, 16);

/// −1 for the lens at the left-hand position, +1 for the other.
double outwards(std::size_t lens) { return lens == 0 ? -1 : 1; }

QRectF circle(QPointF centre, double diameter) {
  return {centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter};
}

Annotation bar(QRectF rect, QColor colour = Qt::black) { return {.rect = rect, .colour = colour}; }

Annotation line(QPointF from, QPointF to) {
  return {.kind = Annotation::Kind::Line, .line = {from, to}, .colour = dimensionColour, .dimension = true};
}

Annotation text(double value, int places, QPointF anchor, Qt::Alignment alignment) {
  // The anchor is the middle of the label's top, or of its near side for a label beside a box.
  QRectF rect(QPointF(), labelSize);
  if (alignment & Qt::AlignRight) {
    rect.moveTopRight(anchor - QPointF(0, labelSize.height() / 2));
  } else if (alignment & Qt::AlignLeft) {
    rect.moveTopLeft(anchor - QPointF(0, labelSize.height() / 2));
  } else {
    rect.moveTopLeft(anchor - QPointF(labelSize.width() / 2, 0));
  }
  return {.kind = Annotation::Kind::Text,
          .rect = rect,
          .colour = dimensionColour,
          .text = formatNumber(Decimal::fromDouble(value, places), places),
          .alignment = alignment | Qt::AlignVCenter,
          .dimension = true};
}

Annotation centring(Annotation::Kind kind) { return {.kind = kind, .colour = centringColour, .centring = true}; }

}  // namespace

CentringMarks centringMarks(double centre, const std::array<QRectF, 2>& boxes,
                            const std::array<LensMarkValues, 2>& lenses, const MarkSwitches& switches) {
  CentringMarks marks;
  // The switches set these flags and the blank's size and shift; the rectangles below are computed
  // even when they are not to be shown.
  marks.blankShown = switches.blank;
  marks.nearShown = switches.blank && switches.progressive;
  for (std::size_t lens = 0; lens < 2; ++lens) {
    const LensMarkValues& values = lenses[lens];
    const double side = outwards(lens);
    // y grows downwards, so the height is subtracted from the bottom edge. With a PD of 32, a
    // height of 24, a centre at 400 and a bottom at 260, lens 1 has its cross at (568, 134).
    const QPointF cross(centre + side * values.pd * tracerScale,
                        boxes[lens].bottom() - values.fittingHeight * tracerScale);
    marks.cross[lens] = cross;
    const double decentring = switches.decentred ? side * 2.5 * tracerScale : 0;
    marks.blank[lens] = circle(cross + QPointF(decentring, 0), switches.diameter * tracerScale);
    // The near point lies below by the progression length and towards the nose by the inset.
    marks.near[lens] =
        circle(cross + QPointF(-side * values.inset, values.progression) * tracerScale, nearDiameter * tracerScale);
  }
  return marks;
}

double heightOverCentre(double fittingHeight, double outlineHeight) {
  // The outline's height is in pixels, the fitting height in millimetres: 24 over an outline of
  // 210 pixels gives 24 − 20 = 4. A negative result lies below the middle.
  return std::round((fittingHeight - outlineHeight / 2 / tracerScale) * 10) / 10;
}

// Widens the lens distance by what half the box reaches past the radius at 360 degrees, once per
// lens: 18, 50 and 24 give 18 + 2 × 1 = 20.
double bridgeWidth(double dbl, double boxWidth, double at360) { return dbl + 2 * (boxWidth / 2 - at360); }

std::vector<Annotation> annotations(const AnnotationValues& v) {
  using enum Annotation::Kind;
  const auto& [left, right] = v.boxes;
  std::vector<Annotation> all;
  for (const QRectF& outline : v.outlines) {
    all.push_back(bar({outline.left(), outline.center().y(), outline.width(), 1}));
  }
  for (const QRectF& outline : v.outlines) {
    all.push_back(bar({outline.center().x(), outline.top(), 1, outline.height()}));
  }
  // These eight entries, 4 to 11, hold their places in the order: adding or dropping one shifts
  // the index of what follows.
  for (int lens = 0; lens < 2; ++lens) all.insert(all.end(), {centring(Bar), centring(Bar)});
  for (int mark = 0; mark < 4; ++mark) all.push_back(centring(Circle));
  for (const QRectF& box : v.boxes) {
    for (const double x : {box.left(), box.right()})
      all.push_back(line({x, box.top() - 30}, {x, box.top() - 30 + tick}));
  }
  const auto frameTick = [&](double x, const QRectF& box) {
    all.push_back(line({x, box.bottom() + tick}, {x, box.bottom() + 2 * tick}));
  };
  // One pair of radii serves both boxes, so the ticks mirror each other: `at180` lies on the outer
  // side, `at360` on the inner one.
  frameTick(left.center().x() - v.at180 * tracerScale, left);
  frameTick(left.center().x() + v.at360 * tracerScale, left);
  frameTick(right.center().x() + v.at180 * tracerScale, right);
  frameTick(right.center().x() - v.at360 * tracerScale, right);
  for (const double y : {left.top(), left.bottom()})
    all.push_back(line({left.left() - 30, y}, {left.left() - 30 + tick, y}));
  for (const double y : {right.top(), right.bottom()}) {
    all.push_back(line({right.right() + 30, y}, {right.right() + 30 - tick, y}));
  }
  for (const QRectF& box : v.boxes) {
    all.push_back(text(v.boxWidth, 1, {box.center().x(), box.top() - 30}, Qt::AlignHCenter));
  }
  all.push_back(text(v.boxHeight, 1, {left.left() - 4, left.center().y()}, Qt::AlignRight));
  all.push_back(text(v.boxHeight, 1, {right.right() + 4, right.center().y()}, Qt::AlignLeft));
  for (const QRectF& box : v.boxes) {
    all.push_back(text(v.frameWidth, 1, {box.center().x(), box.bottom() + 5}, Qt::AlignHCenter));
  }
  all.push_back(text(v.dbl, 2, {v.centre, left.top() - 30}, Qt::AlignHCenter));
  all.push_back(text(bridgeWidth(v.dbl, v.boxWidth, v.at360), 2, {v.centre, left.bottom() + 5}, Qt::AlignHCenter));
  // 60 mm are 315 pixels. The two bars start at the drawing's origin and carry no dimension flag,
  // unlike the ticks and texts above.
  constexpr double reference = 60 * tracerScale;
  all.push_back(bar({0, 0, 1, reference}));
  all.push_back(bar({0, 0, reference, 1}));
  return all;
}

}  // namespace devices
