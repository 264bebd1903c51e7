#include "messaging/dispatch/rules/going_out.h"

// The receivers of the messages' jobs in the outbox, one for each kind of message, and the taking over of the records
// that older versions kept of them, at the opening of the shop.

namespace messaging {
namespace {

[[maybe_unused]] const bool enrolled = [] {
  outbox::declare({kinds::sms, kinds::email, kinds::letter, kinds::callList, kinds::wordLetter, kinds::dataFile,
                   kinds::orderList, kinds::staffSmsByChannel, kinds::staffSmsByPool});
  for (const MessageKind kind : {MessageKind::Sms, MessageKind::Email, MessageKind::Letter, MessageKind::CallList,
                                 MessageKind::WordLetter, MessageKind::DataFile, MessageKind::OrderList})
    outbox::enroll(messageReceiver(kind));
  return outbox::enrollCarryOver(carryOverOlderMessages);
}();

}  // namespace
}  // namespace messaging
