#pragma once

#include <QPixmap>
#include <QTimer>

#include "core/folder.h"
#include "frame/controls/button.h"

/// A clock with three hands, which runs while it is visible. Its dial is one of the pictures "clock*.jpg" in
/// bitmaps\uhranalog, chosen with two arrows, or a plain one when there are none.
class AnalogClock : public Chained<AnalogClock, QWidget> {
 public:
  AnalogClock();

  /// Counted from 1; 0 without pictures.
  int currentimage() const { return currentimage_; }
  QSize sizeHint() const override { return {140, 140}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  /// Beyond either end it goes round to the other.
  void showPicture(int number);

  /// The dials' pictures, by their names in their folder.
  std::optional<Folder> folder_;
  QStringList pictures_;
  int currentimage_ = 0;
  QPixmap dial_;
  QTimer timer_;
};
