#pragma once

#include <QPolygonF>
#include <QWidget>

namespace suppliers {

/// The outline of the current line's frame, drawn to fill the widget.
class FrameShape : public QWidget {
 public:
  FrameShape();
  void setShape(const QPolygonF& percent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPolygonF percent_;
};

}  // namespace suppliers
