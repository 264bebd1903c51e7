#pragma once

#include <functional>

#include "data/outbox/step_result.h"
#include "platform/mail.h"
#include "platform/sms.h"

// The one mapping from what a route that carries a request answered to a step's result, which every route takes (a
// mail, a web service's SMS, the pool service, the online calendar): done once the receiver took it; in doubt where it
// had the whole request and never answered, since it may have done what was asked; refused otherwise, with its words,
// and unreachable where the request never reached it.

/// Of a mail: the SMTP server had the whole mail and fell silent (`SendResult::unanswered`), or could not be reached
/// (`SendResult::unreachable`).
inline StepResult stepOf(const SendResult& sent) {
  if (sent) return {StepState::Done};
  if (sent.unanswered) return {StepState::InDoubt, sent.error};
  return {StepState::Refused, sent.error, sent.unreachable};
}

/// Of a web service's SMS, whose answer counts by its result code.
inline StepResult stepOf(const SmsReply& reply) {
  if (reply) return {StepState::Done};
  if (reply.unanswered) return {StepState::InDoubt, reply.text};
  return {StepState::Refused, reply.text.isEmpty() ? QString("Der SMS-Dienst hat nicht geantwortet.") : reply.text,
          reply.unreachable};
}

/// Of a request whose failure is thrown: in doubt on `HttpUnanswered`; refused on `HttpRefused` (the server refused it
/// by its status); refused and unreachable on any other `HttpError` (the server could not be reached, or broke off
/// before it had the whole request); refused on any other `Error` (a refusal in the receiver's own words, a setting to
/// mend). A receiver that knows better what
/// its refusal means for the rest (a service that it reached) says so in its own result.
StepResult stepOfRequest(const std::function<void()>& request);
