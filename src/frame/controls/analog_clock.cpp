/*
 * Loads a dial picture once and paints the hands over it from the current time at every repaint.
 * The constructor lists the pictures and has `showPicture` load one into `dial_`; a timer then
 * only requests repaints. `paintEvent` keeps no time of its own, so a late or skipped tick cannot
 * make the clock drift.
 */
#include "frame/controls/analog_clock.h"

#include <QPainter>

#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/pictures.h"
#include "core/shop_folders.h"
#include "frame/ui.h"

namespace {

// With fewer pictures, `showPicture` falls back to the first: of three, 5 becomes 1.
constexpr int startPicture = 5;

/// The clock is drawn in a square of 100 units around the origin.
void drawRay(QPainter& painter, double partOfTurn, double from, double to, const QColor& colour, double width) {
  // Without save and restore, each ray's rotation would add to the next one's. Unrotated, a ray
  // points up to twelve; positive turns run clockwise.
  painter.save();
  painter.rotate(360 * partOfTurn);
  painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(0, -from), QPointF(0, -to));
  painter.restore();
}

void drawPlainDial(QPainter& painter) {
  painter.setPen(QPen(theme().gnColorGrey, 1.5));
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPointF(), 49, 49);
  // The marks at 0, 3, 6 and 9 start further in and so are longer.
  for (int hour = 0; hour < 12; ++hour) drawRay(painter, hour / 12.0, hour % 3 ? 43 : 40, 45, theme().gnFore02, 1.5);
}

}  // namespace

AnalogClock::AnalogClock() {
  setObjectName("contuhranalog1");
  setMinimumSize(100, 100);
  folder_ = programFolder().folder("bitmaps\\uhranalog");
  if (folder_) pictures_ = folder_->files({"clock*.jpg"});
  if (pictures_.size() > 1) {
    const auto arrow = [this](const QString& name, const QString& icon, int step) {
      Button* button =
          ui::iconButton(name, icon, "anderes Zifferblatt", [=, this] { showPicture(currentimage_ + step); });
      button->setCursor(Qt::PointingHandCursor);
      return button->look(Button::Look::Flat);
    };
    ui::fill(this, ui::column({ui::stretch(), ui::row({arrow("Tsimage1", "chevron-left", 1), ui::stretch(),
                                                       arrow("imgNext", "chevron-right", -1)})}));
  }
  showPicture(startPicture);
  // Qt ignores `update()` on a hidden widget, so the timer may run on.
  timer_.callOnTimeout(this, [this] { update(); });
  timer_.start(1000);
}

void AnalogClock::showPicture(int number) {
  if (pictures_.isEmpty()) return;
  const int count = int(pictures_.size());
  // Of seven pictures, 8 leads to 1 and 0 to 7.
  currentimage_ = number < 1 ? count : number > count ? 1 : number;
  dial_ = QPixmap::fromImage(readPicture(*folder_, pictures_[currentimage_ - 1]));
  update();
}

void AnalogClock::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  painter.translate(QRectF(rect()).center());
  // The shorter side decides, so the dial stays round and fits.
  const double scale = std::min(width(), height()) / 100.0;
  painter.scale(scale, scale);
  if (dial_.isNull()) {
    drawPlainDial(painter);
  } else {
    const QSizeF size = QSizeF(dial_.size()).scaled(100, 100, Qt::KeepAspectRatio);
    painter.drawPixmap(QRectF({-size.width() / 2, -size.height() / 2}, size), dial_, dial_.rect());
  }
  const QTime time = now().time();
  // The minutes move the hour hand on: 15:30 gives 3.5 / 12 of a turn, 105 degrees.
  drawRay(painter, (time.hour() % 12 + time.minute() / 60.0) / 12, 0, 30, theme().gnBlue03, 2);
  drawRay(painter, time.minute() / 60.0, 0, 40, theme().gnBlue03, 2);
  drawRay(painter, time.second() / 60.0, 0, 45, QColor(200, 60, 50), 1);
}
