/*
 * Tells the kinds of stored shape text apart and converts between text and points by fixed
 * character positions. Reader and writer must agree on a count of four digits and on ten digits
 * for each coordinate, the last four of them decimals.
 */
#include "optics/centration/rules/shape_text.h"

#include <cmath>

#include "core/numbers.h"

namespace optics {
namespace {

const QString selfMade = "MADE-SELF";
const QString crlf = "\r\n";

QString firstLine(const QString& text) {
  const qsizetype end = text.indexOf(crlf);
  return end < 0 ? QString() : text.left(end).remove('\r').remove('\n');
}

double numberAt(const QString& text, qsizetype from, qsizetype length) {
  return leadingNumber(QStringView(text).mid(from, length).left(length)).toDouble();
}

// 18.75 becomes 0000187500; what lies beyond four decimals is rounded away.
QString coordinate(double value) { return zeroPadded(std::llround(std::max(value, 0.0) * 10'000), 10).right(10); }

}  // namespace

ShapeKind shapeKind(const QString& text) {
  const QString line = firstLine(text);
  if (line.startsWith(selfMade)) return ShapeKind::SelfMade;
  if (line.startsWith("REQ=FIL")) return ShapeKind::TracerFile;
  return ShapeKind::PointList;
}

Shape readPointList(QString text) {
  if (shapeKind(text) == ShapeKind::SelfMade) text.remove(selfMade + crlf);
  const int count = text.size() >= 1 ? int(numberAt(text, 0, 4)) : 0;
  Shape shape;
  for (int k = 0; k < count; ++k) {
    const qsizetype at = 4 + 20 * qsizetype(k);
    // The count alone decides how many points there are; one that begins past the end of the text
    // becomes (0, 0).
    const auto read = [&](qsizetype from) { return from < text.size() ? numberAt(text, from, 10) / 10'000 : 0.0; };
    shape.emplace_back(read(at), read(at + 10));
  }
  return shape;
}

QString pointListText(const Shape& shape) {
  QString text = zeroPadded(qint64(shape.size()) % 10'000, 4);
  for (const QPointF& point : shape) text += coordinate(point.x()) + coordinate(point.y());
  return text;
}

QString radiusList(const Shape& shape, double width, double height) {
  QString text = zeroPadded(qint64(shape.size()) % 10'000, 4);
  for (const QPointF& point : shape) {
    // Percent is taken of the lens here, not of the area: for 50 × 32 the corner (18.75, 23.3333)
    // lies 15.625 mm across and 8.533 mm up, which gives 1780.
    const double across = width * point.x() / 100 - width / 2;
    const double up = height / 2 - height * point.y() / 100;
    text += zeroPadded(std::llround(std::hypot(across, up) * 100) % 10'000, 4);
  }
  return text;
}

}  // namespace optics
