#pragma once

#include <QWidget>

class TextBox;

namespace contactlenses {

/// A line drawn over a control picture with the pointer, and its length in millimetres at the calibrated scale.
class MeasuringLine : public QWidget {
 public:
  MeasuringLine(QWidget* picture, TextBox* length);

  /// Pixels per millimetre.
  void setScale(double scale) { scale_ = scale; }
  /// "4,25 mm"; empty before a line is drawn.
  QString lengthText() const;
  void clear();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showLength();

  TextBox* length_;
  double scale_ = 13;
  QPointF from_, to_;
  bool drawn_ = false;
};

}  // namespace contactlenses
