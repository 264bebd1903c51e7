#include "messaging/dispatch/windows/in_doubt.h"

#include "frame/dialogs/window_user.h"
#include "messaging/dispatch/rules/messages.h"

namespace messaging {

void askAboutBegunMessages(Session& session) { outbox::finish(session, messageJobKinds(), {.user = windowUser()}); }

}  // namespace messaging
