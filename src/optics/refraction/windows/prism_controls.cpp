/*
 * Builds the input boxes for one eye's prism and draws its direction on a polar dial. Both meet in
 * the entry cursor: the boxes are bound to the columns that entryPrismColumns() names for the eye,
 * and the diagram repaints when that cursor changes and reads the same columns back. Nothing is
 * calculated here; the owner of the boxes keeps components and result in step and decides, through
 * the two enabling methods, which group takes input.
 */
#include "optics/refraction/windows/prism_controls.h"

#include <QtWidgets>

#include "frame/controls/bad_input.h"
#include "frame/controls/dioptre_box.h"
#include "optics/refraction/rules/entry_fields.h"

namespace optics {
namespace {

TextBox* amountBox(const AnyCursor& entry, const FieldInfo& field) {
  return ui::prism(entry, field)->validate([](const Value& typed) {
    // 0 and 99.99 pass, -1 and 100 are refused. The amount carries no sign because the direction
    // is entered separately, as a base or an angle.
    if (typed.toDecimal() < 0 || typed.toDecimal() >= 100) throw BadInput("Prisma", "0 bis unter 100");
    return typed;
  });
}

}  // namespace

PrismBoxes::PrismBoxes(const AnyCursor& entry, Side side) {
  const PrismColumns columns = entryPrismColumns(side);
  horizontal = amountBox(entry, columns.horizontal);
  horizontalBase = ui::combo(entry, columns.horizontalBase, {{baseIn, "Innen"}, {baseOut, "Aussen"}})->chars(8);
  vertical = amountBox(entry, columns.vertical);
  verticalBase = ui::combo(entry, columns.verticalBase, {{baseUp, "Oben"}, {baseDown, "Unten"}})->chars(8);
  resulting = amountBox(entry, columns.resulting);
  angle = ui::edit(entry, columns.angle)->chars(4);
}

void PrismBoxes::enableComponentsWhen(const std::function<bool()>& condition) const {
  for (QWidget* box : std::vector<QWidget*>{horizontal, horizontalBase, vertical, verticalBase})
    ui::enabledWhen(box, condition);
}

void PrismBoxes::enableResultWhen(const std::function<bool()>& condition) const {
  for (TextBox* box : {resulting, angle}) box->enabledWhen(condition);
}

QWidget* PrismBoxes::arranged(std::function<PrismMode()> mode) const {
  Label* unit = ui::label({}, Label::Look::Caption)->showing([mode] { return unitOf(mode()); });
  unit->setMinimumWidth(34);
  return ui::fields({{"horizontal", ui::row({horizontal, horizontalBase})},
                     {"vertikal", ui::row({vertical, verticalBase})},
                     {"resultierende", ui::row({resulting, unit, angle, "°"})}});
}

QString unitOf(PrismMode mode) { return mode == PrismMode::Decentration ? "mm" : "cm/m"; }

PrismDiagram::PrismDiagram(const AnyCursor& entry, Side side) : entry_(entry), side_(side) {
  setObjectName(sideLetter(side) + "_Vektor");
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  entry.changed().listen(this, [this](AnyCursor::Change) { update(); });
}

void PrismDiagram::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(QRectF(rect()).center());
  const double margin = fontMetrics().height() * 1.2;
  // The margin counts double at the sides, where the labels 0 and 180 stand beside the circle and
  // need width.
  const double radius = std::min(width() / 2.0 - 2 * margin, height() / 2.0 - margin);
  const auto at = [](double length, double degrees) { return QLineF::fromPolar(length, degrees).p2(); };

  painter.setPen(QColor(160, 168, 178));
  painter.drawEllipse(QPointF(), radius, radius);
  // Multiples of 90 start at the centre and so form the cross; the other steps of 15 degrees get a
  // short tick at the rim.
  for (int degrees = 0; degrees < 360; degrees += 15)
    painter.drawLine(at(degrees % 90 == 0 ? 0 : radius - 4, degrees), at(radius, degrees));
  painter.setPen(palette().text().color());
  for (const int degrees : {0, 90, 180, 270}) {
    const QPointF place = at(radius + margin * (degrees == 180 ? 0.9 : 0.55), degrees);
    painter.drawText(QRectF(place - QPointF(30, 15), QSizeF(60, 30)), Qt::AlignCenter, QString::number(degrees));
  }

  const EyePrism prism = readPrism(entry_.record(), entryPrismColumns(side_));
  if (prism.resulting.isZero()) return;
  // The arrow reaches the rim whatever the amount, so it tells the direction and not the strength.
  const QPointF tip = at(radius, double(prism.angle));
  painter.setPen(QPen(QColor(255, 128, 64), 2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(), tip);
  // The barbs run back from the tip, 25 degrees to either side of the shaft: for an angle of 90
  // they point to 245 and 295, with 270 being straight back.
  for (const int barb : {155, 205}) painter.drawLine(tip, tip + at(10, double(prism.angle + barb)));
}

}  // namespace optics
