/*
 * Draws a tone or speech audiogram and turns the mouse position into a cell of its grid. Painting,
 * size and mouse all rest on the same column and row positions, which follow from the margins and
 * one unit in pixels. Measured values become pixels for curves and tooltips, and pixels become the
 * nearest cell on the way back. While editing is on, the current cell is kept, shown as a
 * crosshair and reported through callbacks that the owner may leave unset.
 */
#include "hearing/audiograms/windows/audiogram_chart.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

#include <cmath>
#include <map>

#include "core/paths.h"
#include "core/pictures.h"
#include "core/shop_folders.h"
#include "hearing/audiograms/rules/audiogram_editing.h"

namespace hearing {
namespace {

constexpr int marginRight = 16;
constexpr int marginBottom = 12;
constexpr int symbolSize = 11;

// One caption for each entry of toneFrequencies, in the same order, since both are indexed by
// column.
const QStringList frequencyCaptions{"125", "250", "500", "750", "1K", "1,5K", "2K", "3K", "4K", "6K", "8K", "12K"};

/// Units from the 125 Hz column: two from 125 to 250 and to 500 Hz, one for each column after.
int toneUnits(int index) { return index == 0 ? 0 : index == 1 ? 2 : index + 2; }

// Loads a symbol once and keeps it in the pixmap cache under its resolved path. A picture that
// cannot be read stays null and is not cached, so it is tried again at the next painting, and
// paintCurve draws a dot instead.
QPixmap symbol(const QString& picture) {
  QPixmap pixmap;
  const QString path = resolvePath(picture, programPath());
  if (QPixmapCache::find(path, &pixmap)) return pixmap;
  if (pixmap = QPixmap::fromImage(readPicture(chosenFile(path))); !pixmap.isNull()) {
    // White counts as background and becomes transparent, so that lines show through around the
    // symbol. The mask is set before caching, so a cached symbol already has it.
    pixmap.setMask(pixmap.createMaskFromColor(Qt::white));
    QPixmapCache::insert(path, pixmap);
  }
  return pixmap;
}

}  // namespace

AudiogramChart::AudiogramChart(Kind kind, const QString& name, const QString& caption)
    : kind_(kind), caption_(caption), unit_(kind == Kind::Tone ? 20 : 18) {
  setObjectName(name);
  // Without tracking, move events would arrive only while a button is held, and neither tooltip
  // nor crosshair would follow the mouse.
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AudiogramChart::setUnit(int unit) {
  // The lower limit keeps half a unit, the distance of two rows, at 2 pixels or more.
  unit_ = std::max(unit, 4);
  updateGeometry();
  update();
}

int AudiogramChart::columns() const { return kind_ == Kind::Tone ? 12 : speechColumns; }
int AudiogramChart::rows() const { return kind_ == Kind::Tone ? toneRows : speechRows; }

// With a unit of 20 the tone columns for 125, 250, 500 and 750 Hz lie 0, 40, 80 and 100 pixels
// from the left margin. Speech columns are one unit apart.
double AudiogramChart::columnX(int index) const {
  return marginLeft + (kind_ == Kind::Tone ? toneUnits(index) : index) * unit_;
}

double AudiogramChart::rowY(int index) const { return marginTop + index * unit_ / 2.0; }

QSize AudiogramChart::sizeHint() const {
  return {int(columnX(columns() - 1)) + marginRight, int(rowY(rows() - 1)) + marginBottom + 4};
}

// Gives the place of a measured point, or nothing if it lies off the chart. A frequency has to be
// one of the columns, while levels and scores may fall between the lines. With a unit of 20, a
// tone level of 40 lies (40 + 10) / 5 * 10 = 100 pixels below the top margin; speech scores count
// down from 100.
std::optional<QPointF> AudiogramChart::pixelOf(double x, double y) const {
  double across = -1;
  double down = -1;
  if (kind_ == Kind::Tone) {
    for (int c = 0; c < 12; ++c)
      if (toneFrequencies[c] == int(x)) across = columnX(c);
    if (y >= -10 && y <= 130) down = marginTop + (y + 10) / 5 * unit_ / 2.0;
  } else {
    if (x >= 0 && x <= 130) across = marginLeft + x / 5 * unit_;
    if (y >= 0 && y <= 100) down = marginTop + (100 - y) / 5 * unit_ / 2.0;
  }
  if (across < 0 || down < 0) return std::nullopt;
  return QPointF(across, down);
}

// Finds the cell nearest to a pixel, starting from the last known one. Left of or above the grid
// the first column or row counts. Too far right, the last cell is returned unchanged; too far
// down, the column still follows but the row stays. Without an earlier cell both give nothing.
std::optional<ChartCell> AudiogramChart::cellAt(QPoint pixel) const {
  const int x = pixel.x() - marginLeft;
  const int y = pixel.y() - marginTop;
  ChartCell cell = cell_.value_or(ChartCell{});
  int column = -1;
  const int row = unit_ / 2;
  if (kind_ == Kind::Tone) {
    for (int c = 0; c < 12 && column < 0; ++c) {
      // A column reaches halfway to the next one. With a unit of 20 the columns at 0, 40, 80 and
      // 100 have their limits at 20, 60 and 90; only the first two gaps are wider than one unit.
      const int threshold = c == 0 ? unit_ : c == 1 ? 3 * unit_ : toneUnits(c) * unit_ + row;
      if (x <= threshold) column = c;
    }
  } else {
    for (int c = 0; c < speechColumns && column < 0; ++c)
      if (x <= c * unit_ + unit_ / 2) column = c;
  }
  if (column < 0) return cell_;
  const int pitch = row;
  int found = -1;
  for (int r = 0; r < rows() && found < 0; ++r)
    if (y <= r * pitch + pitch / 2) found = r;
  // The cell carries both the value and the pixel of its grid lines, so the crosshair snaps to the
  // grid instead of following the mouse exactly.
  cell.column = kind_ == Kind::Tone ? toneFrequencies[column] : 5 * column;
  cell.x = int(columnX(column));
  if (found >= 0) {
    // The eleventh row, found = 10, is a level of 40 on a tone chart and a score of 50 on a speech
    // chart.
    cell.row = kind_ == Kind::Tone ? -10 + 5 * found : 100 - 5 * found;
    cell.y = int(rowY(found));
  } else if (!cell_) {
    return std::nullopt;
  }
  return cell;
}

void AudiogramChart::setCurves(std::vector<ChartCurve> curves) {
  curves_ = std::move(curves);
  update();
}

void AudiogramChart::setEditing(bool editing) {
  editing_ = editing;
  // The crosshair from paintEvent takes the place of the mouse pointer.
  setCursor(editing ? Qt::BlankCursor : Qt::ArrowCursor);
  update();
}

QRectF AudiogramChart::gridArea() const {
  return {columnX(0), rowY(0), columnX(columns() - 1) - columnX(0), rowY(rows() - 1) - rowY(0)};
}

void AudiogramChart::paintLines(QPainter& painter, bool endsOnly) const {
  const QRectF area = gridArea();
  // The lines on the frame are drawn whole; of those inside it, the ends that reach over it. A thin pen draws each
  // line of a batch on its own, as one at a time.
  std::vector<QLineF> lines;
  const auto add = [&](QPointF from, QPointF to, bool onFrame) {
    if (!endsOnly || onFrame) return lines.push_back({from, to});
    // A vector one pixel long in the direction of the line, so just the first and last pixel of an
    // inner line are drawn.
    const QPointF step = (to - from) / QLineF(from, to).length();
    lines.insert(lines.end(), {{from, from + step}, {to - step, to}});
  };
  for (int c = 0; c < columns(); ++c)
    add(QPointF(columnX(c), area.top()), QPointF(columnX(c), area.bottom()), c == 0 || c == columns() - 1);
  for (int r = 0; r < rows(); ++r) {
    // Speech rows are 5 percent apart, but lines are drawn every 10, matching the captions in
    // paintGrid.
    if (kind_ == Kind::Speech && r % 2 == 1) continue;
    add(QPointF(area.left(), rowY(r)), QPointF(area.right(), rowY(r)), r == 0 || r == rows() - 1);
  }
  painter.setPen(QColor(200, 205, 215));
  if (!endsOnly) {
    for (const QLineF& line : lines) painter.drawLine(line);
  } else {
    painter.drawLines(lines.data(), int(lines.size()));
  }
}

// Returns the finished inside of the grid for this kind and unit, drawing it at the first request.
// The images are shared by all charts and stay until the program ends. References into a std::map
// survive later insertions, so the result remains valid. There is no lock, so this belongs to the
// thread that paints the widgets.
const QImage& AudiogramChart::insideOfGrid() const {
  static std::map<std::pair<Kind, int>, QImage> drawn;
  QImage& inside = drawn[{kind_, unit_}];
  if (!inside.isNull()) return inside;
  // Drawn with some room around, so that every line is drawn as on the chart, and kept without it.
  const QRect frame = gridArea().toRect();
  QImage image(frame.size() + QSize(4, 4), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  // Moves the frame's corner to (2, 2), which leaves two pixels of room on every side.
  painter.translate(2 - frame.left(), 2 - frame.top());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(gridArea(), Qt::white);
  paintLines(painter, false);
  painter.setPen(QColor(60, 70, 90));
  painter.drawRect(gridArea());
  // Painting has to be finished before the image is copied.
  painter.end();
  inside = image.copy(QRect(QPoint(2, 2), frame.size()));
  return inside;
}

void AudiogramChart::paintGrid(QPainter& painter) const {
  const QRectF area = gridArea();
  // Inside its frame the grid looks alike on every chart of a kind and size, whatever lies behind the chart, so it is
  // drawn once and copied after, where the copy falls on whole pixels.
  const QTransform& placed = painter.deviceTransform();
  // A copy matches direct drawing only pixel for pixel: the area must lie on whole pixels, the
  // painter may be shifted by whole pixels but not scaled or turned, and the device must not be
  // scaled. Otherwise everything is drawn afresh.
  const bool copied = area.toRect() == area && placed.type() <= QTransform::TxTranslate &&
                      placed.dx() == std::round(placed.dx()) && placed.dy() == std::round(placed.dy()) &&
                      painter.device()->devicePixelRatio() == 1;
  if (!copied) painter.fillRect(area, Qt::white);
  QFont font = painter.font();
  font.setPointSizeF(7);
  painter.setFont(font);
  // If the inside is copied, only what reaches over the frame has to be drawn here.
  paintLines(painter, copied);
  painter.setPen(QColor(60, 70, 90));
  painter.drawRect(area);
  for (int c = 0; c < columns(); ++c) {
    if (kind_ == Kind::Speech && c % 2 == 1) continue;
    const QString text = kind_ == Kind::Tone ? frequencyCaptions[c] : QString::number(5 * c);
    painter.drawText(QRectF(columnX(c) - 15, marginTop - 14, 30, 12), Qt::AlignCenter, text);
  }
  for (int r = 0; r < rows(); r += 2) {
    const QString text = QString::number(kind_ == Kind::Tone ? -10 + 5 * r : 100 - 5 * r);
    painter.drawText(QRectF(0, rowY(r) - 6, marginLeft - 4, 12), Qt::AlignRight | Qt::AlignVCenter, text);
  }
  painter.drawText(QRectF(0, 0, width(), 12), Qt::AlignLeft | Qt::AlignVCenter, caption_);
  // The copy comes last and covers the inner part of the ends and frame drawn above, whose outer
  // part remains.
  if (copied) painter.drawImage(area.topLeft(), insideOfGrid());
}

// Lines come first and symbols in a second pass, so that no line crosses a symbol of its own
// curve. A point off the chart is left out, and the line joins its neighbours directly.
void AudiogramChart::paintCurve(QPainter& painter, const ChartCurve& curve) const {
  QPen pen(curve.colour, 1, curve.dotted ? Qt::DotLine : Qt::SolidLine);
  painter.setPen(pen);
  std::optional<QPointF> previous;
  for (const ChartPoint& point : curve.points) {
    const auto pixel = pixelOf(point.x, point.y);
    if (!pixel) continue;
    if (previous) painter.drawLine(*previous, *pixel);
    previous = pixel;
  }
  for (const ChartPoint& point : curve.points) {
    const auto pixel = pixelOf(point.x, point.y);
    if (!pixel) continue;
    const QPixmap picture = point.picture.isEmpty() ? QPixmap() : symbol(point.picture);
    const QRectF box(pixel->x() - symbolSize / 2.0, pixel->y() - symbolSize / 2.0, symbolSize, symbolSize);
    if (!picture.isNull()) {
      painter.drawPixmap(box, picture, picture.rect());
    } else {
      painter.setBrush(curve.colour);
      painter.drawEllipse(*pixel, 2.5, 2.5);
      // The brush would otherwise stay set for whatever is drawn next with the same painter.
      painter.setBrush(Qt::NoBrush);
    }
  }
}

void AudiogramChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintGrid(painter);
  for (const ChartCurve& curve : curves_) paintCurve(painter, curve);
  // The crosshair is painted last, over grid and curves, and only while the mouse is on the chart.
  if (editing_ && hovering_ && cell_) {
    painter.setPen(QPen(QColor(0, 140, 80), 1));
    painter.drawLine(QPointF(cell_->x, rowY(0)), QPointF(cell_->x, rowY(rows() - 1)));
    painter.drawLine(QPointF(columnX(0), cell_->y), QPointF(columnX(columns() - 1), cell_->y));
  }
}

// Tooltips work without editing too. The search does not stop at the first hit, so where symbols
// overlap the point drawn last, on top, gives its text; with no hit an empty text clears the old
// one.
void AudiogramChart::mouseMoveEvent(QMouseEvent* event) {
  QString tip;
  for (const ChartCurve& curve : curves_) {
    for (const ChartPoint& point : curve.points) {
      const auto pixel = pixelOf(point.x, point.y);
      if (pixel && QLineF(*pixel, event->position()).length() <= symbolSize / 2.0) tip = point.toolTip;
    }
  }
  setToolTip(tip);
  if (!editing_) return;
  hovering_ = true;
  // cellAt still reads the old cell here, which it needs as its starting point.
  cell_ = cellAt(event->position().toPoint());
  if (cell_ && moved) moved(*cell_);
  update();
}

void AudiogramChart::mousePressEvent(QMouseEvent* event) {
  if (!editing_) return;
  // The cell is worked out anew, so a press counts even if no move came before it. The owner hears
  // of the cell through moved before clicked or menuAsked follows.
  cell_ = cellAt(event->position().toPoint());
  if (!cell_) return;
  if (moved) moved(*cell_);
  if (event->button() == Qt::LeftButton && clicked) clicked(*cell_);
  if (event->button() == Qt::RightButton && menuAsked) menuAsked(*cell_, event->globalPosition().toPoint());
}

// Only the crosshair goes; the cell is kept, and cellAt can fall back on it when the mouse
// returns.
void AudiogramChart::leaveEvent(QEvent*) {
  hovering_ = false;
  update();
}

}  // namespace hearing
