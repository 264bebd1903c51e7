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

/// The topography members of `values` as the fields of a topometry record, with date, time and picture paths.
void impinprttopo(const Measurement& values, const TopometryOwner& owner, Row<Prttopo>& record);
/// No radius of either eye holds a value; axes, angles, eccentricities and pictures do not count.
bool isemptyrecord(const Row<Prttopo>& record);

}  // namespace devices
