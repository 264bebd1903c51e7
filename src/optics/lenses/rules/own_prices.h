#pragma once

#include "data/session.h"
#include "optics/lenses/rules/ordered_lens.h"

namespace optics {

/// What the shop charges for the lens with its coating, hard coat and colour in place of the catalogue's prices; 0
/// when it has no such price.
Decimal ownPrice(const Session& session, const OrderedLens& lens);
/// Stored at once. A lens without a code has none.
void storeOwnPrice(Session& session, const OrderedLens& lens, Decimal price);

}  // namespace optics
