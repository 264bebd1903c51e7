#pragma once

#include <QStringList>

#include "data/session.h"
#include "data/tables/orders/cauftrag.h"

namespace desktop {

/// Where the order's supplier lines that have not been sent yet differ from its lenses, a sentence for each value.
QStringList comparewithcauftrag(const Session& session, const Row<Cauftrag>& order);

}  // namespace desktop
