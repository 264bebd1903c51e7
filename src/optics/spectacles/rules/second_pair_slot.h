#pragma once

#include "data/session.h"
#include "data/tables/orders/auftrag.h"

namespace optics {

/// Puts the second pair on the list of active orders, or brings its slot up to date. Nothing happens unless the first
/// pair is on that list.
void fillaktiv2(Session& session, const Row<Auftrag>& order);

}  // namespace optics
