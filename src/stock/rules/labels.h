#pragma once

#include "data/session.h"

namespace stock {

/// Puts a row of any stock into the label queue of its kind, open and marked. Only the queue of the quantity stocks
/// keeps a count; the others print one label.
void queueLabel(Session& session, const Record& article, int count = 1);

}  // namespace stock
