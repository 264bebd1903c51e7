#include "messaging/dispatch/windows/in_doubt.h"

#include "frame/dialogs/receiver_wait.h"
#include "frame/message_box.h"
#include "messaging/dispatch/rules/messages.h"

namespace messaging {

outbox::User windowUser() {
  return {paraclass, [](const QString& told) { warn(told); }, &receiverWaitWindow()};
}

void askAboutBegunMessages(Session& session) { outbox::finishOwed(session, messageJobKinds(), windowUser()); }

}  // namespace messaging
