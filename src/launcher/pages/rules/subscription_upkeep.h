#pragma once

#include "data/session.h"

namespace launcher {

/// Brings `aboapi` up to date: fills in start years, sets inactive what ended before this month, and empties the bank
/// fields that still hold the form's prompts.
void tidySubscriptions(Session& session);

}  // namespace launcher
