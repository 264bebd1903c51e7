/*
 * Lays out the measured radii and axes of both eyes beside their eccentricities, all bound to one
 * cursor. An edit in a measured box runs `compute` for that eye, which fills in the eccentricities
 * once its measurements suffice. In the switchable variant a check box turns this off and opens
 * the eccentricity boxes for typing; `switched_` remembers its use, so that leaving a measured box
 * can start a computation without an edit.
 */
#include "optics/refraction/windows/topometry_panel.h"

#include <QtWidgets>

#include "core/settings.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "optics/refraction/rules/entry_fields.h"

namespace optics {
namespace {

/// The cornea with its two meridians.
class CorneaSketch : public QWidget {
 public:
  CorneaSketch() { setFixedSize(110, 110); }

 private:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // `QRectF` gives the true centre, 55 for a side of 110, where the integer `QRect` would give
    // 54.
    painter.translate(QRectF(rect()).center());
    // Half of 110 less 2 is 53, which keeps the round ends of the 3 wide lines inside the widget.
    const double radius = width() / 2.0 - 2;
    painter.setPen(QColor(160, 168, 178));
    for (const double share : {0.3, 0.62, 0.92}) painter.drawEllipse(QPointF(), radius * share, radius * share);
    painter.setPen(QPen(theme().gnBlue03, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QLineF(-radius, 0, radius, 0));
    painter.drawLine(QLineF(0, -radius, 0, radius));
  }
};

}  // namespace

TopometryPanel::TopometryPanel(const Cursor<CorneaFields>& cornea, Variant variant) : cornea_(cornea) {
  setObjectName(variant == Variant::Switchable ? "Conttopometrie1" : "conttopokeratron");
  if (variant == Variant::Switchable) {
    // The other variants leave `manual_` null, which `isManual` reads as computed. Both eyes are
    // flagged, since the one switch serves both.
    manual_ = ui::checkInput("chkBerechne", "Exc. manuell", oSettings.AutoCalcExcentricity != 1)
                  ->tip("Excentrizitäten berechnen, oder eingeben")
                  ->onChange([this] { switched_.fill(true); });
  }
  const bool withAxis = variant != Variant::Fitting;
  ui::fill(this,
           ui::column({ui::grow(ui::row({ui::grow(eye(Side::Right, withAxis)), ui::grow(eye(Side::Left, withAxis))})),
                       manual_}));
}

QWidget* TopometryPanel::eye(Side side, bool withVerticalAxis) {
  const KeratometryFields& eye = keratometryFields(side);
  QWidget* meridians = ui::table(
      {{{}, "Radius", "Achse", "Exc."},
       {"horizontal", measured(side, eye.horizontal), measured(side, eye.horizontalAxis),
        eccentricityBox(eye.horizontalEccentricity)},
       {"vertikal", measured(side, eye.vertical), withVerticalAxis ? measured(side, eye.verticalAxis) : nullptr,
        eccentricityBox(eye.verticalEccentricity)},
       {ui::spanning(3, "gesamt"), eccentricityBox(eye.totalEccentricity)}});

  auto* cross = new QWidget;
  auto* grid = new QGridLayout(cross);
  grid->setContentsMargins({});
  const auto place = [&](int row, int column, const char* caption, const FieldInfo& radius,
                         const FieldInfo& eccentricity) {
    QWidget* boxes = ui::table({{caption, "Exc."}, {measured(side, radius), eccentricityBox(eccentricity)}}, 1);
    grid->addWidget(boxes, row, column, Qt::AlignCenter);
  };
  // As the examiner sees the eyes: the nose lies between them.
  const int nasalColumn = side == Side::Right ? 2 : 0;
  // The right eye stands on the left of the panel, so its nasal boxes go to column 2 and its
  // temporal ones to column 0; for the left eye it is the reverse.
  place(1, nasalColumn, "Nasal", eye.nasal, eye.nasalEccentricity);
  place(1, 2 - nasalColumn, "Temp", eye.temporal, eye.temporalEccentricity);
  place(0, 1, "Sup", eye.superior, eye.superiorEccentricity);
  place(2, 1, "Inf", eye.inferior, eye.inferiorEccentricity);
  grid->addWidget(new CorneaSketch, 1, 1, Qt::AlignCenter);

  QWidget* angle = ui::column({"Messwinkel", measured(side, eye.measuringAngle)}, 4);
  return ui::group(
      titleOf(side),
      ui::column({ui::row({angle, meridians}, 24), ui::line(), ui::row({ui::stretch(), cross, ui::stretch()})}, 6));
}

TextBox* TopometryPanel::measured(Side side, const FieldInfo& field) {
  return ui::edit(cornea_, field)
      ->chars(5)
      ->blankZero()
      ->onChange([this, side] { compute(side); })
      ->onLeave([this, side] {
        // A total of zero counts as not yet computed, so a visit alone is enough to fill it.
        if (switched_[int(side)] || cornea_[keratometryFields(side).totalEccentricity].isZero()) compute(side);
      });
}

TextBox* TopometryPanel::eccentricityBox(const FieldInfo& field) {
  return ui::edit(cornea_, field)->chars(5)->blankZero()->editableWhen([this] { return isManual(); });
}

void TopometryPanel::compute(Side side) {
  if (isManual() || !isMeasured(cornea_.record(), side)) return;
  topometer(cornea_, side);
  // Cleared only after a computation: with manual entry on or measurements missing, the flag waits
  // for the next attempt.
  switched_[int(side)] = false;
}

}  // namespace optics
