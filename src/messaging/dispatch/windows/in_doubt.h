#pragma once

#include "data/session.h"

namespace messaging {

/// Asks about each message of this workstation whose send was cut off after it was handed over (an SMS, an e-mail, a
/// letter or list printed, a sheet for the word processor), by name, and settles it as the user knows it; one left for
/// later stays in doubt and is not sent again. One cut off before it was handed over gives back what it took, unasked.
/// Called before every send, so that nothing goes out twice unasked.
void askAboutMessagesInDoubt(Session& session);

}  // namespace messaging
