#pragma once

#include "data/tables/orders/order_kind.h"
#include "devices/hub/rules/measurement.h"
#include "devices/hub/rules/transfers.h"

namespace devices {

/// Shows the measured values beside what was measured, lets the user correct them and choose where they go, and
/// hands the corrected values back into `values`. Cancelled, it answers the code 4.
PreviewCode dptpreview(Measurement& values, OrderKind target, Session& session);

}  // namespace devices
