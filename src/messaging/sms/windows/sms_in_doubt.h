#pragma once

#include "data/session.h"

namespace messaging {

/// Asks about each SMS of this workstation whose send was cut off after it was handed over, by name, and settles it as
/// the user knows it; one left for later stays in doubt and is not sent again. One cut off before it was handed over
/// gets its units back unasked. Called before every send, so that nothing goes out twice unasked.
void askAboutSmsInDoubt(Session& session);

}  // namespace messaging
