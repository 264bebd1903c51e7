#pragma once

#include "money/closing/rules/closing.h"

namespace money {

// Both answer false, after the message, when the report is missing; nothing has happened then.

/// Closes the days, and then prints, hands over, sends and exports each. A step that fails can be repeated.
bool runClosing(Session& session, const ClosingRequest& request);
bool reprintClosings(const Session& session, const ClosingSheet& sheet);

}  // namespace money
