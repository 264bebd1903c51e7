/*
 * Joins the rules' finishing of left messages to the window's user, keeping no state here.
 */
#include "messaging/dispatch/windows/in_doubt.h"

#include "frame/dialogs/window_user.h"
#include "messaging/dispatch/rules/sending.h"

namespace messaging {

void askAboutBegunMessages(Session& session) { finishLeftMessages(session, windowUser()); }

}  // namespace messaging
