/*
 * Draws a pair of lens boxes with frame shapes, fitting points and dimension lines on a Canvas,
 * over a photo or a plain background, and turns drags back into measurements. The marks are made
 * once, in stacking order, and paint() then places, colours and shows them from values(), the
 * layer switches and the photo's calibration. Drags on the fitting circles are reported through
 * fittingMoved and nearMoved, while calibration drags change photo_ directly; both end in a full
 * paint(). Page 2 replaces the pair with a drawing of the frame angles, and page 3 adds the edging
 * details.
 */
#include "optics/centration/windows/centration_drawing.h"

#include <cmath>
#include <numbers>

#include "core/numbers.h"

namespace optics {
namespace {

using Kind = Canvas::Kind;

// Distance of the boxes from the canvas top before the arrow keys add top_: after five steps down
// the boxes start at 155.
constexpr double boxTop = 150;
const QColor orange(255, 128, 0), yellow(255, 255, 0), white(255, 255, 255), violet(128, 0, 255);

// The right name comes first. The painting methods use the result of find() unchecked, so a name
// pair has to be spelled there exactly as in makeMarks().
QString sideName(const QString& right, const QString& left, Side side) { return side == Side::Right ? right : left; }

// A square of 12 pixels about the point: (100,50) gives the corner (94,44). dragCalibration() adds
// the 6 back.
QRectF handle(QPointF centre) { return {centre - QPointF(6, 6), QSizeF(12, 12)}; }

}  // namespace

CentrationDrawing::CentrationDrawing(Canvas& canvas, CentrationPhoto photo, DrawingScale fixed)
    : canvas_(canvas), photo_(std::move(photo)), fixed_(fixed) {
  // Needs photo_ to be filled already, because the picture is taken from it and hasPhoto() decides
  // whether calibration marks exist. Most marks get their place only at the first paint().
  makeMarks();
  canvas_.onArrow([this](int right, int down) {
    if (!moveMode_) return;
    left_ += right, top_ += down;
    // Called before the repaint, so what the handler changes in the values is drawn in the same
    // pass.
    if (offsetsMoved) offsetsMoved();
    paint();
  });
}

// The order of creation matters twice: later marks cover earlier ones and are also offered a press
// first. The photo therefore comes right after the background, so that in move mode a calibration
// handle lying on it can still be grabbed.
void CentrationDrawing::makeMarks() {
  Canvas::Mark& background = canvas_.mark("shpBackground", Kind::Box);
  background.rect = QRectF(QPointF(0, 0), canvas_.sizeHint());
  background.fill = QColor(236, 241, 247);
  background.pen = Qt::NoPen;
  Canvas::Mark& picture = canvas_.mark("imgAdjust", Kind::Picture);
  picture.picture = photo_.image;
  // The calibration is kept relative to photo_.place, so moving the photo carries its points and
  // lines along without changing them.
  canvas_.draggable(
      "imgAdjust", [this](QPointF topLeft) { photo_.place = topLeft, paint(); }, [this] { return moveMode_; });
  for (const QString name : {"Line22", "Line23", "linInk1", "linInk2", "linInkHor", "lblLine1", "lblLine2"}) {
    canvas_.mark(name, name.startsWith("lbl") ? Kind::Text : Kind::Line).pen = QPen(QColor(23, 92, 163), 2);
  }
  for (const Side side : bothSides) {
    canvas_.mark(sideName("shpMainR", "shpMainL", side), Kind::Outline);
    canvas_.mark(sideName("shpOutline", "shpOutlineL", side), Kind::Box).pen = QPen(QColor(90, 90, 90), 1, Qt::DotLine);
    canvas_.mark(sideName("lblfsgweite", "l_lblfsgweite", side), Kind::Text).text = "50.0";
    canvas_.mark(sideName("lblfsghohe", "l_lblfsghohe", side), Kind::Text).text = "30";
    canvas_.mark(sideName("Shape1", "Shape2", side), Kind::Box).pen = QPen(QColor(0, 160, 255), 1);
    canvas_.mark(sideName("lnhright", "lnhleft", side), Kind::Line);
    canvas_.mark(sideName("lnvright", "lnvleft", side), Kind::Line);
  }
  for (int number = 1; number <= 10; ++number) canvas_.mark(QString("Line%1").arg(number), Kind::Line);
  canvas_.mark("lblstegweite", Kind::Text).pen = QPen(QColor(0, 160, 255), 1);
  // A second pass over the sides, so that the fitting marks of both lenses lie above the boxes,
  // shapes and dimension lines of both.
  for (const Side side : bothSides) {
    canvas_.mark(sideName("shpCircle1", "shpCircle2", side), Kind::Circle).pen = QPen(QColor(0, 200, 120), 1.5);
    canvas_.mark(sideName("txtDiaR", "txtDiaL", side), Kind::Text).pen = QPen(QColor(0, 130, 80));
    canvas_.mark(sideName("bifo1", "bifo2", side), Kind::Dots);
    canvas_.mark(sideName("shpCircleR", "shpCircleL", side), Kind::Circle).pen = QPen(orange, 2);
    canvas_.mark(sideName("shpMitHor1", "shpMitHor2", side), Kind::Line);
    canvas_.mark(sideName("shpMitVer1", "shpMitVer2", side), Kind::Line);
    canvas_.mark(sideName("shpCircle3", "shpCircle4", side), Kind::Circle).pen = QPen(QColor(255, 60, 160), 2);
    // Allowed only outside move mode, the opposite of the photo's condition, so a press on the
    // circle never has to choose between moving the photo and moving the fitting point.
    canvas_.draggable(
        sideName("shpCircleR", "shpCircleL", side), [this, side](QPointF at) { dragFitting(side, at, false); },
        [this] { return !moveMode_; });
    canvas_.draggable(
        sideName("shpCircle3", "shpCircle4", side), [this, side](QPointF at) { dragFitting(side, at, true); },
        [this] { return !moveMode_; });
  }
  // Made last and so on top of everything else. paintCalibration() tests hasPhoto() as well, since
  // without a photo these names do not exist.
  if (hasPhoto()) makeCalibrationMarks();
  // Marks start out visible and these have no place yet; each gets its visibility from paint()
  // later.
  for (const Side side : bothSides) {
    for (const QString& name : {sideName("shpCircleR", "shpCircleL", side), sideName("shpMitHor1", "shpMitHor2", side),
                                sideName("shpMitVer1", "shpMitVer2", side), sideName("shpCircle1", "shpCircle2", side),
                                sideName("txtDiaR", "txtDiaL", side), sideName("shpCircle3", "shpCircle4", side),
                                sideName("bifo1", "bifo2", side)}) {
      canvas_.setShown(name, false);
    }
  }
}

void CentrationDrawing::makeCalibrationMarks() {
  for (int number = 1; number <= 13; ++number) {
    const bool isHandle = number == 7 || number == 9 || number == 11 || number == 13;
    const QString name = QString("lcName%1").arg(number);
    Canvas::Mark& mark = canvas_.mark(name, isHandle ? Kind::Box : Kind::Line);
    mark.pen = QPen(number <= 4 ? white : yellow, number <= 6 ? 1.5 : 1);
    if (isHandle) mark.fill = QColor(255, 255, 255, 160), mark.pen = QPen(QColor(60, 60, 60));
    // The first two crosses have no handle and are grabbed by their upright arm, which takes
    // presses up to 4 pixels beside it.
    if (number == 1 || number == 3 || isHandle) {
      // The name is captured by value, because the loop's variable is gone by the time a drag
      // happens.
      canvas_.draggable(
          name, [this, name](QPointF at) { dragCalibration(name, at); }, [this] { return layers_.marks; });
    }
  }
}

// Computed afresh at each call from the current values, offsets and photo, so painting and
// dragging work with the same geometry.
PairBoxes CentrationDrawing::boxes() const {
  const CentrationValues shown = values();
  PairBoxes boxes{.middle = canvas_.sizeHint().width() / 2.0,
                  .top = boxTop + top_,
                  .scale = fixed_,
                  .width = shown.width,
                  .height = shown.height,
                  .bridge = shown.bridge};
  // A calibrated photo has one scale for both axes, and the middle lies halfway between its left
  // and right lines: place 100 with lines at 180 and 220 gives 300. Without a scale the fixed one
  // and the canvas middle stay. The top comes from boxTop and top_ in both cases.
  if (photo_.scale) {
    boxes.scale = {*photo_.scale, *photo_.scale};
    boxes.middle = photo_.place.x() + (photo_.calibration.leftLine + photo_.calibration.rightLine) / 2;
  }
  return boxes;
}

// A pd of 0 is drawn as 10. values() is read here again and once more in boxes(), so its answer
// must not change during one paint().
QPointF CentrationDrawing::cross(Side side) const {
  const CentrationValues::Lens lens = values().lenses[int(side)];
  return boxes().fittingPoint(side, lens.pd == 0 ? 10 : lens.pd, lens.height);
}

// Leaves the fitting layer as it was, which lets setkreuze() switch that on first and still paint
// only once.
void CentrationDrawing::showshapenew() {
  layers_.boxes = layers_.centreLines = true;
  layers_.outlines = layers_.outlineRectangles = false;
  paint();
}

// The side is not used: the fitting marks of both lenses appear together.
void CentrationDrawing::setkreuze(std::optional<Side>) {
  layers_.fitting = true;
  showshapenew();
}

// Takes away only the fitting layer; boxes, centre lines and outlines keep their state.
void CentrationDrawing::stepshow() {
  layers_.fitting = false;
  paint();
}

// These switches store a wish and repaint everything, because visibility also depends on the page:
// showBoxes(true) on page 2 shows no box until the page changes.
void CentrationDrawing::showPhoto(bool on) { layers_.photo = on, paint(); }
void CentrationDrawing::showOutlines(bool on) { layers_.outlines = on, paint(); }
void CentrationDrawing::showCentreLines(bool on) { layers_.centreLines = on, paint(); }
void CentrationDrawing::showOutlineRectangles(bool on) { layers_.outlineRectangles = on, paint(); }
void CentrationDrawing::showMarks(bool on) { layers_.marks = on, paint(); }
void CentrationDrawing::showBridge(bool on) { layers_.bridge = on, paint(); }
void CentrationDrawing::showBoxes(bool on) { layers_.boxes = on, paint(); }

// Has to run after each change of values, layers, photo or offsets, as nothing else places the
// pair. The photo's visibility is settled first, because the steps below ask isShown("imgAdjust")
// to choose colours and to show the calibration.
void CentrationDrawing::paint() {
  const CentrationValues shown = values();
  const PairBoxes pair = boxes();
  const bool overlay = shown.page != 2;
  const bool photoShown = hasPhoto() && layers_.photo && overlay;
  Canvas::Mark& picture = *canvas_.find("imgAdjust");
  // The photo is drawn at one canvas pixel for each image pixel, which is why calibration points
  // need only photo_.place added.
  picture.rect = QRectF(photo_.place, QSizeF(photo_.image.size()));
  picture.visible = photoShown;
  // The plain background stands in whenever the photo is not drawn, on page 2 too.
  canvas_.setShown("shpBackground", !photoShown);
  paintBoxes(shown, pair);
  for (const Side side : bothSides) {
    paintLens(side, shown, pair);
    paintNearSegment(side, shown, pair);
  }
  paintCalibration();
  paintAngles(shown);
  canvas_.redraw();
}

void CentrationDrawing::paintBoxes(const CentrationValues& shown, const PairBoxes& pair) {
  const bool overlay = shown.page != 2;
  const bool photoShown = canvas_.isShown("imgAdjust");
  const DrawingScale& scale = pair.scale;
  for (const Side side : bothSides) {
    const QRectF box = pair.box(side);
    Canvas::Mark& frame = *canvas_.find(sideName("Shape1", "Shape2", side));
    frame.rect = box;
    frame.visible = overlay && layers_.boxes;
    Canvas::Mark& across = *canvas_.find(sideName("lnhright", "lnhleft", side));
    across.line = QLineF(box.left(), box.center().y(), box.right(), box.center().y());
    Canvas::Mark& down = *canvas_.find(sideName("lnvright", "lnvleft", side));
    down.line = QLineF(box.center().x(), box.top(), box.center().x(), box.bottom());
    for (Canvas::Mark* line : {&across, &down}) {
      line->visible = overlay && layers_.centreLines;
      line->pen = QPen(photoShown ? yellow : QColor(120, 120, 120), 1, Qt::DashLine);
    }
    // The frame shape, drawn in its 80 × 60 mm area about the middle of the box; the left lens is its mirror image.
    const QRectF area(box.center() - QPointF(40 * scale.x, 30 * scale.y), QSizeF(80 * scale.x, 60 * scale.y));
    Canvas::Mark& outline = *canvas_.find(sideName("shpMainR", "shpMainL", side));
    // Marks keep their points between paints, so the previous outline has to go first.
    outline.points.clear();
    for (const QPointF& point : shown.shape) {
      // Shape points run from 0 to 100 along both sides of the area. At 4 pixels per mm it is 320
      // wide, so x = 25 lies 80 from its left edge on the right lens, and mirrored to 75, at 240,
      // on the left one.
      const double x = side == Side::Right ? point.x() : 100 - point.x();
      outline.points << QPointF(area.left() + x * area.width() / 100, area.top() + point.y() * area.height() / 100);
    }
    // Without a shape both the outline and its rectangle stay hidden.
    outline.visible = overlay && layers_.outlines && !outline.points.isEmpty();
    outline.pen = QPen(photoShown ? orange : violet, 2);
    // Filled only on the plain background; over a photo the frame has to show through.
    outline.fill = photoShown ? QBrush(Qt::NoBrush) : QBrush(QColor(128, 0, 255, 60));
    Canvas::Mark& rectangle = *canvas_.find(sideName("shpOutline", "shpOutlineL", side));
    // Measured from the points just drawn, so it has to follow the loop above.
    rectangle.rect = outline.points.boundingRect();
    rectangle.visible = overlay && layers_.outlineRectangles && !outline.points.isEmpty();
    Canvas::Mark& widthLabel = *canvas_.find(sideName("lblfsgweite", "l_lblfsgweite", side));
    widthLabel.rect = QRectF(box.left(), box.bottom() + 2, box.width(), 16);
    Canvas::Mark& heightLabel = *canvas_.find(sideName("lblfsghohe", "l_lblfsghohe", side));
    // On the outer side of each box: the right lens is drawn on the left, so its label goes to the
    // left.
    heightLabel.rect = QRectF(side == Side::Right ? box.left() - 24 : box.right() + 4, box.center().y() - 8, 22, 16);
    widthLabel.visible = heightLabel.visible = rectangle.visible;
  }
  paintBridgeLines(overlay, shown, pair);
}

void CentrationDrawing::paintBridgeLines(bool overlay, const CentrationValues& shown, const PairBoxes& pair) {
  // A dimension drawing above and beside the boxes: the bridge between the nasal edges, each lens width, the whole
  // width from temple to temple, and each lens height on its temporal side.
  const QRectF right = pair.box(Side::Right), left = pair.box(Side::Left);
  // With the boxes' top at 150 the bridge and lens widths are drawn at 138, the whole width at
  // 122, and the nasal edge lines run from 130 to 180.
  const double top = right.top(), across = top - 12, whole = top - 28, rise = 20;
  const std::array<QLineF, 10> lines{
      QLineF(right.right(), top - rise, right.right(), top + 30),  // nasal edges
      QLineF(left.left(), top - rise, left.left(), top + 30),
      QLineF(right.right(), across, left.left(), across),  // bridge
      QLineF(right.left(), whole - 6, right.left(), top + 30),  // temporal edges
      QLineF(left.right(), whole - 6, left.right(), top + 30),
      QLineF(right.left(), across, right.right(), across),  // lens widths
      QLineF(left.left(), across, left.right(), across),
      QLineF(right.left(), whole, left.right(), whole),  // whole width
      QLineF(right.left() - 12, right.top(), right.left() - 12, right.bottom()),  // lens heights
      QLineF(left.right() + 12, left.top(), left.right() + 12, left.bottom())};
  for (int number = 1; number <= 10; ++number) {
    Canvas::Mark& line = *canvas_.find(QString("Line%1").arg(number));
    line.line = lines[std::size_t(number - 1)];
    line.pen = QPen(QColor(0, 160, 255), number == 3 ? 1.5 : 1,
                    number <= 2 || number == 4 || number == 5 ? Qt::DotLine : Qt::SolidLine);
    line.visible = overlay && layers_.bridge;
  }
  Canvas::Mark& bridgeText = *canvas_.find("lblstegweite");
  // Reaches 20 pixels past each nasal edge, so that a narrow bridge still has room for its number:
  // edges at 300 and 340 give 80 pixels from 280.
  bridgeText.rect = QRectF(right.right() - 20, across - 18, left.left() - right.right() + 40, 16);
  bridgeText.text = formatNumber(Decimal::fromDouble(shown.bridge), 1);
  bridgeText.visible = overlay && layers_.bridge;
}

void CentrationDrawing::paintLens(Side side, const CentrationValues& shown, const PairBoxes& pair) {
  const CentrationValues::Lens& lens = shown.lenses[int(side)];
  const bool overlay = shown.page != 2, edging = shown.page == 3;
  const bool photoShown = canvas_.isShown("imgAdjust");
  const QPointF point = cross(side);
  Canvas::Mark& fitting = *canvas_.find(sideName("shpCircleR", "shpCircleL", side));
  // dragFitting() gets from the corner back to the centre with half of this 12, so the two have to
  // change together.
  fitting.rect = pair.circle(point, 12);
  fitting.visible = overlay && layers_.fitting;
  const QColor crossColour = photoShown ? orange : side == Side::Right ? QColor(64, 64, 64) : QColor(64, 64, 0);
  Canvas::Mark& across = *canvas_.find(sideName("shpMitHor1", "shpMitHor2", side));
  // The arms are 8 long each way before scaling, so they reach 2 beyond the circle's radius of 6.
  across.line = QLineF(point - QPointF(8 * pair.scale.x, 0), point + QPointF(8 * pair.scale.x, 0));
  Canvas::Mark& down = *canvas_.find(sideName("shpMitVer1", "shpMitVer2", side));
  down.line = QLineF(point - QPointF(0, 8 * pair.scale.y), point + QPointF(0, 8 * pair.scale.y));
  for (Canvas::Mark* line : {&across, &down}) line->pen = QPen(crossColour, 1), line->visible = fitting.visible;
  // The lens: on the edging page as the slide places it, elsewhere a circle of its diameter about the fitting point.
  Canvas::Mark& outline = *canvas_.find(sideName("shpCircle1", "shpCircle2", side));
  outline.rect = edging ? pair.lensOutline(side, point, lens.diameter, lens.elliptic, lens.offset, lens.shift)
                        : pair.circle(point, lens.diameter);
  outline.visible = fitting.visible;
  Canvas::Mark& text = *canvas_.find(sideName("txtDiaR", "txtDiaL", side));
  text.text = QString::number(lens.diameter, 'f', 0);
  const double textWidth = 24;
  // Sits at the lower outer corner of the lens: at the left end for the right lens, at the right
  // end for the left one.
  text.rect = QRectF(side == Side::Right ? outline.rect.left() : outline.rect.right() - textWidth,
                     outline.rect.bottom() - 16, textWidth, 16);
  text.visible = edging && fitting.visible;
  Canvas::Mark& near = *canvas_.find(sideName("shpCircle3", "shpCircle4", side));
  // Derived from the fitting point by length and inset, so it has no position of its own;
  // dragFitting() reverses the step with crossForNear().
  near.rect = pair.circle(pair.nearPoint(side, point, lens.length, lens.inset), 12);
  // Depends on the page and lens type, but not on the fitting layer, so stepshow() does not hide
  // it.
  near.visible = edging && shown.lensType == 2;
}

void CentrationDrawing::paintNearSegment(Side side, const CentrationValues& shown, const PairBoxes& pair) {
  Canvas::Mark& dots = *canvas_.find(sideName("bifo1", "bifo2", side));
  dots.visible = shown.page == 3 && shown.lensType == 3;
  // Hidden dots keep their old points; they are rebuilt below before they are seen again.
  if (!dots.visible) return;
  const NearSegment segment = nearSegment(shown.segment, shown.segmentWidth, side);
  const QPointF point = cross(side);
  dots.points.clear();
  // Both chains go into one mark. That works because dots are painted as separate points, so no
  // line joins the end of one chain to the start of the next.
  for (const auto* chain : {&segment.lower, &segment.top}) {
    // Dots are offsets from the fitting point before scaling: (5,-2) at scale 4 lies 20 pixels to
    // the right and 8 up.
    for (const QPointF& dot : *chain) dots.points << point + QPointF(dot.x() * pair.scale.x, dot.y() * pair.scale.y);
  }
  dots.pen = QPen(canvas_.isShown("imgAdjust") ? yellow : QColor(192, 192, 192), 1.5);
}

void CentrationDrawing::paintCalibration() {
  if (!hasPhoto()) return;
  const Calibration& points = photo_.calibration;
  const QPointF at = photo_.place;
  // Takes the number of the upright arm; the level arm is the next number. Both reach 10 pixels
  // from the point, and dragCalibration() counts on that length.
  const auto cross = [&](int vertical, QPointF point) {
    canvas_.find(QString("lcName%1").arg(vertical))->line = QLineF(point - QPointF(0, 10), point + QPointF(0, 10));
    canvas_.find(QString("lcName%1").arg(vertical + 1))->line = QLineF(point - QPointF(10, 0), point + QPointF(10, 0));
  };
  cross(1, at + points.first);
  cross(3, at + points.second);
  cross(5, at + points.centre);
  canvas_.find("lcName7")->rect = handle(at + points.centre);
  // The upright lines start 30 pixels below the first point: place 20 and point 60 give 110, so
  // they end at 310 and their handles are centred at 296.
  const double lineTop = at.y() + points.first.y() - 10 + 40;
  const double leftX = at.x() + points.leftLine, rightX = at.x() + points.rightLine, lowY = at.y() + points.lowLine;
  canvas_.find("lcName8")->line = QLineF(leftX, lineTop, leftX, lineTop + 200);
  canvas_.find("lcName9")->rect = handle({leftX, lineTop + 200 - 14});
  canvas_.find("lcName10")->line = QLineF(rightX, lineTop, rightX, lineTop + 200);
  canvas_.find("lcName11")->rect = handle({rightX, lineTop + 200 - 14});
  // Keeps 10 pixels clear of both upright lines. When these are closer than 20 pixels the maximum
  // shrinks it to nothing: left 100 and right 110 give a line from 110 to 110.
  canvas_.find("lcName12")->line = QLineF(leftX + 10, lowY, std::max(leftX + 10, rightX - 10), lowY);
  canvas_.find("lcName13")->rect = handle({(leftX + rightX) / 2, lowY});
  // Follows the photo as painted, so the marks also vanish on page 2 or when the photo layer is
  // off.
  const bool shown = layers_.marks && canvas_.isShown("imgAdjust");
  for (int number = 1; number <= 13; ++number) canvas_.setShown(QString("lcName%1").arg(number), shown);
}

void CentrationDrawing::paintAngles(const CentrationValues& shown) {
  const bool anglesShown = shown.page == 2;
  const double tilt = std::atan(shown.tilt * std::numbers::pi / 180);
  const double faceForm = std::atan(shown.faceForm * std::numbers::pi / 180);
  // The frame from the side, tilted by the inclination, and from above, bent by the face-form angle.
  const QPointF side(200, 120), above(470, 200);
  canvas_.find("linInkHor")->line = QLineF(side.x() - 80, side.y() + 100, side.x() + 80, side.y() + 100);
  // Both edges of the frame use the same lean and stay parallel, 12 pixels apart; a larger
  // inclination moves their lower ends to the left.
  canvas_.find("linInk1")->line = QLineF(side, side + QPointF(-tilt * 200, 200));
  canvas_.find("linInk2")->line = QLineF(side + QPointF(12, 0), side + QPointF(12 - tilt * 200, 200));
  // The two halves start 30 pixels apart and are 140 wide each. As y grows downwards, a larger
  // angle lowers their outer ends.
  canvas_.find("Line22")->line = QLineF(above, above + QPointF(-140, faceForm * 140));
  canvas_.find("Line23")->line = QLineF(above + QPointF(30, 0), above + QPointF(170, faceForm * 140));
  Canvas::Mark& tiltText = *canvas_.find("lblLine1");
  tiltText.rect = QRectF(side.x() - 100, side.y() - 40, 220, 20);
  tiltText.text = "Inklination in Grad: " + formatNumber(Decimal::fromDouble(shown.tilt), 1);
  Canvas::Mark& faceText = *canvas_.find("lblLine2");
  faceText.rect = QRectF(above.x() - 100, above.y() - 40, 240, 20);
  faceText.text = "SBW: " + formatNumber(Decimal::fromDouble(shown.faceForm), 1);
  // The lines are placed on every page, but shown only on page 2, where the pair is hidden.
  for (const QString name : {"Line22", "Line23", "linInk1", "linInk2", "linInkHor", "lblLine1", "lblLine2"}) {
    canvas_.setShown(name, anglesShown);
  }
}

// Turns the corner reported by the canvas back into a calibration value relative to the photo.
// Only the matching value changes, and photo_.scale is left alone.
void CentrationDrawing::dragCalibration(const QString& name, QPointF topLeft) {
  Calibration& points = photo_.calibration;
  const QPointF at = topLeft - photo_.place;
  // The upright arm starts 10 above its point and the canvas widens lines by 4, so the corner is
  // (4,14) before it. With place (100,50) and point (200,80) the corner is (296,116); less the
  // place that is (196,66), and adding (4,14) gives (200,80) again.
  if (name == "lcName1") points.first = at + QPointF(4, 14);
  if (name == "lcName3") points.second = at + QPointF(4, 14);
  if (name == "lcName7") points.centre = at + QPointF(6, 6);
  // Only the sideways part counts, as the handle belongs to an upright line; paint() puts it back
  // at its fixed height.
  if (name == "lcName9") points.leftLine = at.x() + 6;
  if (name == "lcName11") points.rightLine = at.x() + 6;
  // Here only the height counts; the handle returns to the middle between the two lines.
  if (name == "lcName13") points.lowLine = at.y() + 6;
  paint();
}

void CentrationDrawing::dragFitting(Side side, QPointF topLeft, bool near) {
  const PairBoxes pair = boxes();
  // Both circles are 12 across before scaling, so at scale 4 the centre lies 24 pixels right of
  // and below the corner.
  const QPointF centre = topLeft + QPointF(6 * pair.scale.x, 6 * pair.scale.y);
  if (!near) {
    // The circle is not moved here. The handler receives the new measurements, and paint() places
    // the circle from whatever values() then answers, so a change that is not taken over makes it
    // jump back.
    fittingMoved(side, pair.pdAt(side, centre), pair.heightAt(centre));
  } else {
    const CentrationValues::Lens lens = values().lenses[int(side)];
    // Dragging the near circle moves the fitting point itself: length and inset stay, and the
    // cross belonging to the new near position is worked out.
    const QPointF point = pair.crossForNear(side, centre, lens.length, lens.inset);
    nearMoved(side, pair.pdAt(side, point), pair.heightAt(point) + 0.2);
  }
  paint();
}

}  // namespace optics
