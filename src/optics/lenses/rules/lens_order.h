#pragma once

#include "accounts/positions/rules/order_records.h"
#include "data/tables/suppliers/lens_order_presets.h"
#include "optics/lenses/rules/lens_choice.h"

// The way from a pair of a spectacle order to its order line and back.

namespace optics {

/// The pair's order line among those of `bestell`.
Condition lineOf(qint64 lf_nr, Pair pair);

/// Puts the choice on the pair's line, or on a pending new one. Unless it has been sent, the line takes the presets and
/// the order's present prescription.
void beginLensOrder(Session& session, LensChoice& choice, const accounts::OrderRecords& order, Pair pair,
                    const LensOrderPresets& presets);
/// Makes the line one that is still to be ordered, with these presets and the order's prescription.
void renewLensOrder(Session& session, LensChoice& choice, const accounts::OrderRecords& order,
                    const LensOrderPresets& presets);

/// Stores the line and gives the order the lenses' texts, prices and prescription; a window that shows the order reads
/// it again afterwards. A Refusal when no lens has been chosen, or when another workstation holds the order's lock
/// (`Lock::Order`): the order's fields are written over, which only the holder of that lock may do.
void storeLensOrder(Session& orders, const LensChoice& choice);

}  // namespace optics
