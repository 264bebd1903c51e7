#pragma once

#include "data/session.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/side.h"
#include "data/tables/suppliers/cfax.h"

// An order's lenses on the supplier order list. All of this is stored at once.

namespace contactlenses {

Condition linesOf(qint64 lf_nr, Side side);
/// Those of them that have not gone out to the supplier yet.
Condition unsentLinesOf(qint64 lf_nr, Side side);

/// Writes an open line for the lens, for at least one piece, in place of the side's unsent ones.
void addtocfaxinprg(Session& session, const Row<Cauftrag>& order, Side side);
void deleteincfax(Session& session, qint64 lf_nr, Side side);

}  // namespace contactlenses
