#include "messaging/sms/rules/send_sms.h"

#include "core/messages.h"
#include "data/procedures/histories.h"
#include "messaging/credit/rules/sms_credit.h"

namespace messaging {

int charactersLeft(const QString& text) { return 160 - int(text.trimmed().size() + text.count('"')); }

SmsOutcome sendPaidSms(Session& session, const SmsOrder& order, ConnectionBackend& connection) {
  SmsOutcome outcome{.units = smsUnits(order.text), .creditLeft = smsCredit(session)};
  if (order.receiver.isEmpty() || order.text.trimmed().isEmpty()) {
    outcome.error = SMSNOTEXT_LOC;
    return outcome;
  }
  // Taken before it goes out, so that desks that send at once never spend one unit twice; given back when it fails.
  if (!takeSmsCredit(session, outcome.units, outcome.units)) {
    outcome.error = SMSPOOL_LOC;
    return outcome;
  }
  SendResult result;
  const bool online = whileOnline(
      [&] {
        result = sendSms(chooseRoute(smsVariantOf(order.sender)), {order.receiver, order.text});
      },
      connection);
  if (!online) result.error = NOCONNECT_LOC;
  if (!result) {
    outcome.error = result.error;
    outcome.creditLeft = changeSmsCredit(session, outcome.units);
    return outcome;
  }
  outcome.sent = true;
  outcome.creditLeft = smsCredit(session);
  AddToKHistorie(session, order.kd_nr, 0, CustomerEvent::SmsSent, order.typedNumber);
  return outcome;
}

}  // namespace messaging
