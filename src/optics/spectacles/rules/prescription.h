#pragma once

#include "data/session.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/side.h"

// The prescriptions of a spectacle order. The changes stay pending.

namespace optics {

/// Rewrites both pairs in the shop's cylinder notation.
void setvalues(const Cursor<Auftrag>& order);
/// Derives an empty second pair from the first by its kind of glasses: reading glasses get the addition into the
/// sphere, multifocals keep it.
void deriveSecondPair(const Cursor<Auftrag>& order);
/// Works out an eye's resulting prism and its base direction from the two components.
void resolvePrism(const Cursor<Auftrag>& order, Pair pair, Side side);

}  // namespace optics
