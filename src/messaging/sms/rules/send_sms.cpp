#include "messaging/sms/rules/send_sms.h"

#include "core/messages.h"
#include "data/procedures/histories.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/dispatch/rules/messages.h"

namespace messaging {

int charactersLeft(const QString& text) { return 160 - int(text.trimmed().size() + text.count('"')); }

SmsOutcome sendPaidSms(Session& session, const SmsOrder& order, ConnectionBackend& connection) {
  SmsOutcome outcome{.units = smsUnits(order.text), .creditLeft = smsCredit(session)};
  if (order.receiver.isEmpty() || order.text.trimmed().isEmpty()) {
    outcome.error = SMSNOTEXT_LOC;
    return outcome;
  }
  // Each answer, and what the outbox could not record, is the send's error.
  const outbox::Seen seen{.answered = [&](const outbox::Job& job, const StepResult& result) {
    if (result.state == StepState::Refused) {
      outcome.error = result.why;
      outcome.kept = result.unreachable;
    }
    if (result.state == StepState::InDoubt) outcome.error = unansweredText(job, result.why);
  }};
  const outbox::User user{{}, [&](const QString& told) { outcome.error = told; }, order.wait};
  outbox::Ran run;
  const bool online = whileOnline(
      [&] {
        // Its units are taken and it is recorded as going out before the gateway has it, so that desks that send at
        // once never spend one unit twice and a kill in between leaves it in doubt, not unpaid.
        const auto begun =
            oweMessageBegun(session,
                            {.recipient = order.typedNumber.isEmpty() ? order.receiver : order.typedNumber,
                             .receiver = order.receiver,
                             .units = outcome.units,
                             .kd_nr = order.kd_nr,
                             .text = order.text,
                             .sender = order.sender},
                            outcome.units);
        if (!begun) {
          outcome.error = SMSPOOL_LOC;
          return;
        }
        run = outbox::finish(session, std::vector{*begun}, {.user = user, .seen = seen});
      },
      connection);
  if (!online) outcome.error = NOCONNECT_LOC;
  outcome.creditLeft = smsCredit(session);
  outcome.inDoubt = run.inDoubt != 0;
  outcome.sent = run.done != 0;
  if (outcome.sent) AddToKHistorie(session, order.kd_nr, 0, CustomerEvent::SmsSent, order.typedNumber);
  return outcome;
}

}  // namespace messaging
