#include "contactlenses/control/windows/finding_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "core/variants.h"

namespace contactlenses {
namespace {

constexpr int side = 44;
constexpr QRgb gradeColours[] = {0x8a939d, 0x1e8e3e, 0x6aa121, 0xc99700, 0xdd6b20, 0xc0272d};

QPixmap canvas() {
  QPixmap picture(side, side);
  picture.fill(Qt::transparent);
  return picture;
}

/// A round mark in the grade's colour with its number.
QIcon numberedMark(Rating rating) {
  QPixmap picture = canvas();
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(gradeColours[int(rating)]));
  painter.drawEllipse(QRectF(3, 3, side - 6, side - 6));
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(side / 2);
  painter.setFont(font);
  painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QString::number(int(rating)));
  return QIcon(picture);
}

}  // namespace

QIcon findingPicture(Rating rating) {
  if (rating == Rating::None || !isFirm("DORVANT")) return ratingIcon(rating);
  return numberedMark(rating);
}

QIcon seatPicture(Rating rating) {
  if (rating == Rating::None) return ratingIcon(rating);
  QPixmap picture = canvas();
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // The cornea as a flat arc; the lens above it lies flatter the looser it sits.
  const QRectF cornea(-side * 0.5, side * 0.55, side * 2.0, side * 1.4);
  painter.setPen(QPen(QColor(0x6b4f3a), 5));
  painter.drawArc(cornea, 35 * 16, 110 * 16);
  const double gap = (5 - int(rating)) * 4.0;  // loose: a wide gap at the centre; tight: none
  const QRectF lens = cornea.adjusted(side * 0.12, -gap - 6, -side * 0.12, -6 + gap * 0.8);
  painter.setPen(QPen(QColor(gradeColours[int(rating)]), 6, Qt::SolidLine, Qt::RoundCap));
  painter.drawArc(lens, 48 * 16, 84 * 16);
  return QIcon(picture);
}

}  // namespace contactlenses
