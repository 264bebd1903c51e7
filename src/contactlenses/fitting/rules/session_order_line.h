#pragma once

#include "data/session.h"
#include "data/tables/contactlenses/prtanpday.h"
#include "data/tables/orders/side.h"

namespace contactlenses {

/// Puts a session's lens of one side on the supplier order list, in place of the side's line that has not been
/// ordered yet. Stored at once.
void addtocfax(Session& session, const Row<Prtanpday>& source, Side side);

}  // namespace contactlenses
