#pragma once

#include "data/outbox/step_result.h"
#include "platform/mail.h"

/// The step result of a mail: done once the server took it, in doubt where it had the whole mail and never answered,
/// refused otherwise, with the server's words.
inline StepResult stepOf(const SendResult& sent) {
  if (sent) return {StepState::Done};
  return {sent.unanswered ? StepState::InDoubt : StepState::Refused, sent.error};
}
