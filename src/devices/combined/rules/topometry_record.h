#pragma once

#include "data/row.h"
#include "data/tables/optics/prttopo.h"
#include "devices/combined/rules/topography_images.h"
#include "devices/hub/rules/measurement.h"

namespace devices {

/// A corneal topometry record of the hub's topography values, for the reading of `owner` and the refraction entry
/// `refday_nr`, with the copied pictures' paths.
Row<Prttopo> impinprttopo(const Measurement& values, const ImageOwner& owner, const QString& refday_nr);

}  // namespace devices
