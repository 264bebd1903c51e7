#include <QTimer>

#include "desktop/shell/rules/staff_sms.h"
#include "desktop/shell/windows/desktop.h"
#include "frame/dialogs/receiver_wait.h"
#include "frame/message_box.h"

// The staff's SMS of a new customer or order go out once the desktop has stored it, and what a kill left owed goes out
// with the desktop's next start on this workstation (rules/staff_sms.h).

namespace desktop {
namespace {

/// Asks about the staff SMS in doubt, by name, and sends those owed.
void tellStaff(Session& session) {
  finishStaffSms(session, {paraclass, [](const QString& told) { warn(told); }, &receiverWaitWindow()});
}

}  // namespace

DESKTOP_PANEL(Place::CommandBar, 1, [](Desktop& desk) -> QWidget* {
  desk.created.listen(&desk.window, [&desk](OrderKind) { guarded([&] { tellStaff(desk.session); }); });
  QTimer::singleShot(0, &desk.window, [&desk] { guarded([&] { tellStaff(desk.session); }); });
  return nullptr;
});

}  // namespace desktop
