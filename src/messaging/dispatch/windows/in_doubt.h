#pragma once

#include "data/outbox/dispatch.h"

namespace messaging {

/// Finishes what this workstation's messages left (`finishLeftMessages`): asks the user about
/// each whose send was cut off after it was handed over (an SMS, an e-mail, a letter or list printed, a sheet for the
/// word processor), by name, in a message box, and gives back what a send cut off had not handed over yet. Every send
/// for the window's user does so first (`messaging::send`); the windows call it where they open, or before a run of
/// several sends.
void askAboutBegunMessages(Session& session);

}  // namespace messaging
