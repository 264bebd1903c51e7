/*
 * Runs finishOwedPushes under guarded and hands it the means to ask, to warn and to show a wait
 * window.
 */
#include "calendar/appointments/windows/owed_pushes.h"

#include "calendar/appointments/rules/online_push.h"
#include "frame/dialogs/receiver_wait.h"
#include "frame/message_box.h"

namespace calendar {

void pushOwed(Session& session) {
  guarded([&] {
    finishOwedPushes(session, {paraclass, [](const QString& text) { warn(text); }, &receiverWaitWindow()});
  });
}

}  // namespace calendar
