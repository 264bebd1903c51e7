/*
 * Keeps the lenses and their annotations as named marks on a canvas and moves them when measures
 * change. The constructor creates hidden frames, outlines and letters; draw() fills one place at a
 * time, annotate() lays the dimensions over them and placeCentring() positions the crosses, blanks
 * and near points that annotate() has only created. Millimetres become canvas units through
 * tracerScale. The rectangles in the marks are the shared state: later calls read them back
 * instead of computing the layout anew.
 */
#include "devices/tracers/windows/tracer_drawing.h"

#include "optics/centration/windows/canvas.h"

namespace devices {
namespace {

using optics::Canvas;
using Kind = Canvas::Kind;

// Both name arrays are indexed by Place, left first.
const std::array<QString, 2> outlineNames{"shpMain", "shpMain2"};
const std::array<QString, 2> boxNames{"Shape3", "Shape4"};

// Mark names count from one: index 4 gives "shpLabel005".
QString annotationName(std::size_t index) { return QString("shpLabel%1").arg(index + 1, 3, 10, QChar('0')); }

std::size_t index(Place place) { return std::size_t(place); }

Kind canvasKind(Annotation::Kind kind) {
  switch (kind) {
    case Annotation::Kind::Bar: return Kind::Box;
    case Annotation::Kind::Line: return Kind::Line;
    case Annotation::Kind::Circle: return Kind::Circle;
    case Annotation::Kind::Text: return Kind::Text;
  }
  return Kind::Box;
}

}  // namespace

// The other methods dereference find() on these names without a check, so the marks have to be
// created here, before a first trace.
TracerDrawing::TracerDrawing(Canvas& canvas) : canvas_(canvas) {
  for (std::size_t place = 0; place < 2; ++place) {
    canvas_.mark(boxNames[place], Kind::Box).visible = false;
    Canvas::Mark& outline = canvas_.mark(outlineNames[place], Kind::Outline);
    outline.visible = false;
    outline.pen = QPen(Qt::black, 1);
  }
  for (const QString letter : {"Label15", "Label16"}) {
    Canvas::Mark& mark = canvas_.mark(letter, Kind::Text);
    mark.text = letter == "Label15" ? "R" : "L";
    mark.visible = false;
  }
}

double TracerDrawing::centre() const { return canvas_.width() / 2.0; }

std::array<QRectF, 2> TracerDrawing::boxes() const {
  return {canvas_.find(boxNames[0])->rect, canvas_.find(boxNames[1])->rect};
}

std::array<QRectF, 2> TracerDrawing::outlines() const {
  return {canvas_.find(outlineNames[0])->rect, canvas_.find(outlineNames[1])->rect};
}

void TracerDrawing::placeOutline(Place place, const QRectF& rect) {
  Canvas::Mark& mark = *canvas_.find(outlineNames[index(place)]);
  // The outline's own rectangle is kept in `rect`; its points follow it.
  mark.rect = rect;
  // The points are computed from the stored trace each time, so repeated moving and stretching
  // does not add up rounding errors.
  const std::vector<QPointF> points = outlineIn(outlines_[index(place)], rect);
  mark.points = QPolygonF(QList<QPointF>(points.begin(), points.end()));
}

void TracerDrawing::draw(const TracerOutline& outline, Place place, double dbl, const QString& letter) {
  const QSizeF size(outline.boxWidth * tracerScale, outline.boxHeight * tracerScale);
  // Both sizes are this lens's own, as only the rectangle of its own place is taken from the
  // result.
  const TracerBoxes placed = placeBoxes({centre(), canvas_.height() / 2.0}, dbl, size, size);
  const QRectF rect = place == Place::Left ? placed.left : placed.right;
  outlines_[index(place)] = outline;
  last_ = outline;
  canvas_.find(boxNames[index(place)])->rect = rect;
  placeOutline(place, rect);
  canvas_.find(outlineNames[index(place)])->visible = true;
  Canvas::Mark& label = *canvas_.find(letter == "R" ? "Label15" : "Label16");
  label.rect = QRectF(rect.center().x() - 10, rect.top() - 50, 20, 18);
  label.visible = true;
  drawn_ = true;
  canvas_.redraw();
}

void TracerDrawing::moveApart(double dbl) {
  // Each box keeps half the distance from the middle. With 18 mm and 5.25 units per millimetre
  // that is 47.25 to either side.
  const double half = dbl * tracerScale / 2;
  for (std::size_t place = 0; place < 2; ++place) {
    QRectF& box = canvas_.find(boxNames[place])->rect;
    box.moveLeft(place == 0 ? centre() - box.width() - half : centre() + half);
    // A copy, unlike the box above, because placeOutline() writes the mark. It keeps its size,
    // which may have been stretched away from the box.
    QRectF outline = canvas_.find(outlineNames[place])->rect;
    outline.moveLeft(box.left());
    placeOutline(Place(place), outline);
  }
  canvas_.redraw();
}

void TracerDrawing::stretchOutlines(std::optional<double> width, std::optional<double> height) {
  for (std::size_t place = 0; place < 2; ++place) {
    QRectF outline = canvas_.find(outlineNames[place])->rect;
    if (width) outline.setWidth(*width * tracerScale);
    if (height) outline.setHeight(*height * tracerScale);
    placeOutline(Place(place), outline);
  }
  canvas_.redraw();
}

void TracerDrawing::annotate(const AnnotationValues& values) {
  annotations_ = annotations(values);
  for (std::size_t i = 0; i < annotations_.size(); ++i) {
    const Annotation& annotation = annotations_[i];
    Canvas::Mark& mark = canvas_.mark(annotationName(i), canvasKind(annotation.kind));
    mark.pen = QPen(annotation.colour, 1);
    mark.fill = annotation.kind == Annotation::Kind::Bar ? QBrush(annotation.colour) : QBrush(Qt::NoBrush);
    mark.text = annotation.text;
    mark.alignment = annotation.alignment;
    // Centring marks get only their style here; place and visibility come from placeCentring(),
    // which has to follow.
    if (annotation.centring) continue;
    mark.rect = annotation.rect;
    mark.line = annotation.line;
    // Dimensions hidden by toggleDimensions() come back into view with each call.
    mark.visible = true;
  }
  for (const QString& box : boxNames) canvas_.find(box)->visible = true;
  canvas_.redraw();
}

void TracerDrawing::placeCentring(const CentringMarks& marks) {
  // Before the first annotate() the marks do not exist.
  if (annotations_.empty()) return;
  // The annotations 5 to 12: the crosses, then the blanks, then the near points, left-hand lens first.
  const auto place = [this](std::size_t number, const QRectF& rect, bool shown) {
    Canvas::Mark& mark = *canvas_.find(annotationName(number - 1));
    mark.rect = rect;
    mark.visible = shown;
  };
  // The left place takes numbers 5, 6, 9 and 11, the right one 7, 8, 10 and 12; 5 and 7 are the
  // horizontal bars of the crosses.
  for (std::size_t lens = 0; lens < 2; ++lens) {
    const QPointF cross = marks.cross[lens];
    place(5 + 2 * lens, QRectF(cross.x() - 15, cross.y(), 30, 1), true);
    place(6 + 2 * lens, QRectF(cross.x(), cross.y() - 15, 1, 30), true);
    place(9 + lens, marks.blank[lens], marks.blankShown);
    place(11 + lens, marks.near[lens], marks.nearShown);
  }
  canvas_.redraw();
}

void TracerDrawing::toggleDimensions() {
  // The left box frame serves as the record of the current state, so frames and dimensions have to
  // be switched together.
  const bool shown = !canvas_.isShown(boxNames[0]);
  for (const QString& box : boxNames) canvas_.find(box)->visible = shown;
  for (std::size_t i = 0; i < annotations_.size(); ++i) {
    if (annotations_[i].dimension) canvas_.find(annotationName(i))->visible = shown;
  }
  canvas_.redraw();
}

}  // namespace devices
