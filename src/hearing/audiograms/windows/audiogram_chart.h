#pragma once

#include <QWidget>

#include <functional>
#include <optional>

// One audiogram chart: a tone chart of one ear (frequency across, level downwards) or the speech chart (level across,
// score downwards), with symbols joined by lines, and in the edit mode a cross-hair that snaps to the grid.

namespace hearing {

struct ChartPoint {
  /// Frequency in Hz or level in dB across, level in dB or score in % downwards.
  double x = 0;
  double y = 0;
  /// A picture relative to the program folder; without one a small dot stands for the point.
  QString picture;
  /// Shown while the pointer rests on the symbol.
  QString toolTip = {};
};

struct ChartCurve {
  QColor colour;
  bool dotted = false;
  std::vector<ChartPoint> points;
};

/// A cell of the grid: the frequency or level of its column and the level or score of its row.
struct ChartCell {
  int column = 0;
  int row = 0;
  int x = 0;
  int y = 0;
};

class AudiogramChart : public QWidget {
 public:
  enum class Kind { Tone, Speech };

  AudiogramChart(Kind kind, const QString& name, const QString& caption);

  /// Where the grid begins in the widget.
  static constexpr int marginLeft = 34;
  static constexpr int marginTop = 26;
  /// The width of a column unit in pixels, a row being half of it: 20 for tone and 18 for speech at first.
  void setUnit(int unit);

  void setCurves(std::vector<ChartCurve> curves);
  const std::vector<ChartCurve>& curves() const { return curves_; }
  void setEditing(bool editing);
  std::optional<ChartCell> cell() const { return cell_; }

  /// The pixel of a value pair, or nothing off the grid.
  std::optional<QPointF> pixelOf(double x, double y) const;
  /// The cell under a pixel, as the cross-hair snaps to it; nothing beyond the last column.
  std::optional<ChartCell> cellAt(QPoint pixel) const;

  std::function<void(const ChartCell&)> moved;
  std::function<void(const ChartCell&)> clicked;
  std::function<void(const ChartCell&, QPoint global)> menuAsked;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int columns() const;
  int rows() const;
  double columnX(int index) const;
  double rowY(int index) const;
  QRectF gridArea() const;
  void paintGrid(QPainter& painter) const;
  /// The grid's lines; `endsOnly` leaves out what lies inside the frame of those that do not lie on it.
  void paintLines(QPainter& painter, bool endsOnly) const;
  const QImage& insideOfGrid() const;
  void paintCurve(QPainter& painter, const ChartCurve& curve) const;

  Kind kind_;
  QString caption_;
  std::vector<ChartCurve> curves_;
  bool editing_ = false;
  bool hovering_ = false;
  std::optional<ChartCell> cell_;
  int unit_;
};

}  // namespace hearing
