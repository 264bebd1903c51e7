#pragma once

#include "data/session.h"

// The summary fields of the customers that selections offer: orders of each kind, their total, the latest order date
// of each kind and the last visit.

namespace messaging {

/// Computes the fields of all customers anew from the orders, in one transaction, and gives every customer without a
/// creation date 1 January 2000. Only the customers whose fields change are written. `progress` hears 0 to 100.
void updateMailingFields(Session& session, const std::function<void(int)>& progress = {});

}  // namespace messaging
