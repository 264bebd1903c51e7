#pragma once

#include <QImage>
#include <QPen>
#include <QPolygonF>
#include <QWidget>
#include <functional>
#include <map>

namespace optics {

/// A drawing of named marks in logical pixels: lines, boxes, circles, outlines, dots, pictures and texts, each shown
/// or hidden by itself. Marks can be dragged with the mouse; presses and arrow keys go to the window's handlers.
class Canvas : public QWidget {
 public:
  enum class Kind { Line, Box, Circle, Outline, Dots, Picture, Text };
  struct Mark {
    Kind kind = Kind::Box;
    QRectF rect;  // boxes, circles, pictures and texts
    QLineF line;
    QPolygonF points;  // outlines and dots
    QPen pen{Qt::black};
    QBrush fill = Qt::NoBrush;
    QImage picture;
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignBottom;  // of a text in its rectangle
    bool visible = true;

    QRectF bounds() const;
  };

  Canvas(const QString& name, QSize size, QWidget* parent = nullptr);

  /// The mark of that name, made on top of all others when there is none.
  Mark& mark(const QString& name, Kind kind);
  Mark* find(const QString& name);
  const Mark* find(const QString& name) const;
  void setShown(const QString& name, bool visible);
  bool isShown(const QString& name) const;
  /// Changes have been made to the marks; paint them.
  void redraw() { update(); }

  /// While the condition holds the mark follows the mouse; the handler gets its new top left corner, and `done` runs
  /// when the button is released. Without the grab point the corner goes to the pointer itself.
  void draggable(const QString& name, std::function<void(QPointF)> moved, std::function<bool()> when = {},
                 std::function<void()> done = {}, bool keepsGrab = true);
  /// A press where no mark can be dragged.
  void onPress(std::function<void(QPointF)> handler) { press_ = std::move(handler); }
  /// An arrow key, as the steps right and down.
  void onArrow(std::function<void(int, int)> handler) { arrow_ = std::move(handler); }
  /// The space bar; the handler answers whether it has taken the key.
  void onSpace(std::function<bool()> handler) { space_ = std::move(handler); }
  void setBackground(const QColor& colour) { background_ = colour, update(); }

  QSize sizeHint() const override { return size_; }
  QSize minimumSizeHint() const override { return size_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Dragging {
    std::function<void(QPointF)> moved;
    std::function<bool()> when;
    std::function<void()> done;
    bool keepsGrab = true;
  };

  QSize size_;
  QColor background_ = Qt::white;
  std::vector<QString> order_;
  std::map<QString, Mark> marks_;
  std::map<QString, Dragging> draggable_;
  std::function<void(QPointF)> press_;
  std::function<void(int, int)> arrow_;
  std::function<bool()> space_;
  QString dragged_;
  QPointF grab_;
};

}  // namespace optics
