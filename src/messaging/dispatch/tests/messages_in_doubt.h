#pragma once

#include "messaging/dispatch/rules/messages.h"

// What the tests read of the messages that a workstation left in doubt, by the program's own reading of them
// (`messagesLeft`).

namespace messaging {

/// The jobs of this workstation's messages begun and never known taken or refused, the staff's SMS among them, the
/// oldest first.
inline std::vector<MessageJob> messagesInDoubt(Session& session) {
  std::vector<MessageJob> left =
      messagesLeft(session, kinds::windowMessages + outbox::Kinds{kinds::staffSmsByChannel, kinds::staffSmsByPool});
  std::erase_if(left, [](const MessageJob& message) { return !message.job().inDoubt(); });
  return left;
}

}  // namespace messaging
