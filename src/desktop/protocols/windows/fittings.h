#pragma once

#include "data/session.h"
#include "frame/contracts/orders.h"

namespace desktop {

/// Opens the customer's fittings under the lock on his contact-lens protocols; false when another holds it.
bool openFittings(Session& session, const windows::CustomerOrder& shown);

}  // namespace desktop
