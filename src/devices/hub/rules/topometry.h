#pragma once

#include "data/row.h"
#include "data/tables/optics/prttopo.h"
#include "devices/hub/rules/measurement.h"

// The corneal topometry record of a device reading.

namespace devices {

/// Whose reading it is: the customer, the order (0 for none) and the refraction entry it belongs to.
struct TopometryOwner {
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  QString refday_nr = {};
};

/// A topometry record of the topography members of `values`, with their date, time and picture paths; measuring
/// angles and axes lose their fraction.
Row<Prttopo> impinprttopo(const Measurement& values, const TopometryOwner& owner);

}  // namespace devices
