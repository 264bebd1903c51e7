#pragma once

#include "data/session.h"
#include "frame/contracts/orders.h"

namespace desktop {

/// Opens the fitting protocol under the customer's lock on it. False when another workstation holds that.
bool openFittings(Session& session, const windows::CustomerOrder& shown, const QString& anpas_nr = {});

}  // namespace desktop
