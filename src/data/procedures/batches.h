#pragma once

#include "data/session.h"
#include "data/tables/contactlenses/lotnummern.h"
#include "data/tables/orders/side.h"

// The batch numbers of contact lenses.

/// "RE" or "LI", as `lotnummern.seite` holds it.
QString batchSide(Side side);

/// Records a batch, dated today unless it has a date. False, and nothing is written, for an empty one, for the shown
/// form "C3 +3", and for one that the order has already on either side.
bool setloteintrag(Session& session, Row<Lotnummern> batch);

/// The newest batch of an order's side with the number of its batches, "C3 +3"; empty when it has none.
QString shownBatch(const Session& session, qint64 lf_nr, Side side);
