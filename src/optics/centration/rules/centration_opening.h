#pragma once

#include <QPointF>

#include "data/session.h"
#include "data/tables/optics/fsgdaten.h"
#include "data/tables/orders/auffssg.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/side.h"
#include "data/tables/suppliers/linkfiles.h"
#include "optics/centration/rules/order_texts.h"

// What the centration window starts from: the pair's record, the lens order's values and the calibrated photo.

namespace optics {

/// Puts the cursor on the pair's centration record. A missing one is made from `order` and `frames`, the order as its
/// window shows it (its frame and measures; empty rows when it is missing), as a pending new row, stored by the first
/// save.
void openCentrationRecord(const Cursor<Fsgdaten>& record, const Row<Auftrag>& order, const Row<Auffssg>& frames,
                          qint64 kd_nr, qint64 lf_nr, Pair pair);

/// What the pair's lens-order line says of the lenses.
struct LensOrderValues {
  struct Lens {
    DiameterText diameter;
    double offset = 0, inset = 0, length = 0;  // 0 when not given
    QString text, diameterText;
  };
  std::array<Lens, 2> lenses;
  bool elliptic = false;
};
std::optional<LensOrderValues> lensOrderValues(Session& session, qint64 lf_nr, Pair pair);

/// The calibration of a centration photo, in pixels of the photo: two points a known distance apart, the centre mark,
/// two vertical measure lines and a horizontal one.
struct Calibration {
  QPointF first, second, centre;
  double leftLine = 0, rightLine = 0, lowLine = 0;
  bool operator==(const Calibration&) const = default;
};
Calibration calibrationOf(const Row<Linkfiles>& row);
void setCalibration(Row<Linkfiles>& row, const Calibration& calibration);
/// Where the marks start on a photo that has not been calibrated yet.
Calibration startingCalibration(QSizeF photo);

/// The row of the pair's photo: the order's own, else a row of the pair's name that belongs to no order, which is then
/// given this order (pending in the row). None when neither exists.
std::optional<Row<Linkfiles>> photoRow(Session& session, qint64 kd_nr, qint64 lf_nr, Pair pair);
/// The file name of the pair's photo, "measure_1200345_654321_1.JPG".
QString photoName(qint64 kd_nr, qint64 lf_nr, Pair pair);

}  // namespace optics
