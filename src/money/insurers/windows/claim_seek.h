#pragma once

#include <optional>

#include "data/session.h"

namespace money {

/// Offers the claims of a selection by the insured person's name, as the claims desk and the claim form search it;
/// answers the chosen claim's key, nothing when there is none or the user cancels.
std::optional<qint64> seekClaim(Session& session, const Condition& selection);

}  // namespace money
