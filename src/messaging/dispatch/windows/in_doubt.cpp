#include "messaging/dispatch/windows/in_doubt.h"

#include "frame/message_box.h"
#include "messaging/dispatch/rules/going_out.h"

namespace messaging {

void askAboutBegunMessages(Session& session) {
  outbox::finishOwed(session, messageJobKinds(), {paraclass, [](const QString& told) { warn(told); }});
}

}  // namespace messaging
