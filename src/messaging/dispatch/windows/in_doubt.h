#pragma once

#include "data/session.h"

namespace messaging {

/// Asks the user about each message of this workstation whose send was cut off after it was handed over (an SMS, an
/// e-mail, a letter or list printed, a sheet for the word processor), by name, in a message box, as
/// `askAboutBegunMessages` of the rules says. Called before every send, so that nothing goes out twice unasked.
void askAboutBegunMessages(Session& session);

}  // namespace messaging
