#pragma once

#include "data/session.h"

/// Fills display group, supplier, maker and model of all receipt lines anew, from their goods groups, orders and
/// articles; what cannot be found becomes "unknown". It writes in portions, so that the registers can go on selling,
/// and reports its progress between them.
void rebuildReceiptOrigins(Session& session, const std::function<void(qint64 done, qint64 total)>& progress);
