#pragma once

#include "data/session.h"
#include "frame/contracts/orders.h"

namespace desktop {

/// Opens the customer's fittings under the lock on his contact-lens protocols, or tells who holds that.
void openFittings(Session& session, const windows::CustomerOrder& shown);

}  // namespace desktop
