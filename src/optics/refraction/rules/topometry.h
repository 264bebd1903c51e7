#pragma once

#include "data/cursor.h"
#include "data/tables/common/cornea_fields.h"
#include "data/tables/orders/side.h"

namespace optics {

/// By the sagittal-radius formula e = sqrt(1 - (r0/rs)^2) / sin(angle), from the central radius r0 and the sagittal
/// radius rs at the measuring angle. Negative for a cornea that steepens outwards; 0 when a value is missing.
Decimal eccentricity(Decimal central, Decimal sagittal, qint64 angle);
/// The eye has its measuring angle and all four peripheral radii.
bool isMeasured(const Record& cornea, Side side);
/// Works out one eye's eccentricities, pending: the four directions with `eccentricity`, each meridian as the mean of
/// its two directions, the total as the mean of the meridians that have a central radius.
void topometer(const Cursor<CorneaFields>& cornea, Side side);
/// Neither eye has any radius.
bool isemptyrecord(const Record& cornea);

}  // namespace optics
