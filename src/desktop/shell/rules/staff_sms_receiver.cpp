#include "desktop/shell/rules/staff_sms.h"

// The receiver of the desktop's staff SMS in the outbox, with the desktop's words for what it stored.

namespace desktop {
namespace {

[[maybe_unused]] const bool enrolled = messaging::enrollStaffSms(messaging::SmsService::Channel, staffSmsTold());

}  // namespace
}  // namespace desktop
