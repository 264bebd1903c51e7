#include "messaging/sms/rules/send_sms.h"

#include "core/messages.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/credit/rules/sms_top_up.h"
#include "messaging/dispatch/rules/sending.h"

namespace messaging {

int charactersLeft(const QString& text) { return 160 - int(text.trimmed().size() + text.count('"')); }

SmsOutcome sendPaidSms(Session& session, const SmsOrder& order, ConnectionBackend& connection) {
  SmsOutcome outcome{.units = smsUnits(order.text), .creditLeft = smsCredit(session)};
  if (order.receiver.isEmpty() || order.text.trimmed().isEmpty()) {
    outcome.error = outcome.stop = SMSNOTEXT_LOC;
    return outcome;
  }
  // Its units are taken and it is recorded as going out before the gateway has it, so that desks that send at once
  // never spend one unit twice and a kill in between leaves it in doubt, not unpaid. The mails of a top-up that it
  // makes go on its line.
  SendRun run(session, order.user, &connection);
  const Sent sent = run.send(
      {.owe = owingAtOnce(SmsMessage{.recipient = order.typedNumber.isEmpty() ? order.receiver : order.typedNumber,
                                     .number = order.receiver,
                                     .text = order.text,
                                     .units = outcome.units,
                                     .kd_nr = order.kd_nr,
                                     .sender = order.sender},
                          outcome.units)});
  outcome.creditLeft = sent.creditLeft;
  if (!sent.stop.isEmpty()) {
    outcome.error = outcome.stop = sent.stop;
    return outcome;
  }
  outcome.sent = sent.done != 0;
  outcome.inDoubt = sent.inDoubt != 0;
  outcome.kept = sent.kept != 0;
  outcome.failures = sent.failures;
  outcome.told = sent.told;
  if (!sent.answers.empty() && sent.answers.front() && sent.answers.front()->state == StepState::Refused)
    outcome.error = sent.answers.front()->why;
  else if (!outcome.sent && !sent.failures.isEmpty())
    outcome.error = sent.failures.back();
  if (outcome.sent && topUpSmsCredit(session)) outcome.creditLeft = smsCredit(session);
  outcome.failures << sendOwedTopUpMails(run, session);
  return outcome;
}

}  // namespace messaging
