#include "messaging/smsdesk/rules/desk_sending.h"

#include "core/messages.h"
#include "core/phone_numbers.h"
#include "data/procedures/histories.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/dispatch/rules/going_out.h"
#include "messaging/sms/rules/sms_routes.h"

namespace messaging {
namespace {

/// A mail over the frame's SMTP object that fails ends the whole send.
AtRefusal atRefusal(const RouteChoice& route) {
  return route.route == SmsRoute::FirmMail ||
                 (route.route == SmsRoute::MailGateway && route.gateway == GatewayChannel::SmtpObject)
             ? AtRefusal::Stop
             : AtRefusal::GoOn;
}

/// Why one did not go out, or that it is in doubt.
QString failureText(const RouteChoice& route, const BegunMessage& begun, const StepResult& result) {
  return result.state == StepState::InDoubt ? unansweredText(begun, result.why) : smsFailureText(route, result);
}

/// Whom an SMS of the desk goes to, as the messages name it.
QString recipientName(const QString& name, const QString& number) {
  return name.trimmed().isEmpty() ? number : name.trimmed() + ", " + number;
}

}  // namespace

int weightedLength(const QString& text) { return int(text.trimmed().size() + text.count('"')); }

int smsPerRecipient(const QString& text) { return weightedLength(text) == 0 ? 0 : int((text.size() + 159) / 160); }

DeskSend sendToRecipients(Session& session, const std::vector<Recipient>& recipients, const QString& countryCode,
                          const QString& text, bool free, ConnectionBackend& connection) {
  DeskSend outcome;
  const int units = smsUnits(text);
  // The units of all are taken before the first goes out, so that desks that send at once never spend one twice.
  std::vector<const Recipient*> numbered;
  std::vector<OutgoingMessage> messages;
  for (const Recipient& recipient : recipients) {
    if (recipient.number.trimmed().isEmpty()) continue;
    const QString number = checkmobilnumber(recipient.number, countryCode);
    numbered.push_back(&recipient);
    messages.push_back({.recipient = recipientName(recipient.name, number),
                        .receiver = number,
                        .units = free ? 0 : units,
                        .kd_nr = recipient.kd_nr});
  }
  const std::optional<std::vector<BegunMessage>> reserved =
      oweMessages(session, messages, free ? std::nullopt : std::optional(units * int(recipients.size())));
  if (!reserved) {
    outcome.stop = SMSPOOL_LOC;
    return outcome;
  }
  outcome.failed = int(recipients.size() - numbered.size());
  const RouteChoice route = chooseRoute(smsVariantOf(SmsSender::DeskList));
  const SendRun run =
      sendReserved(session, *reserved,
                   {.send =
                        [&](size_t i, const BegunMessage&) {
                          return sendSms(route, {messages[i].receiver, text.trimmed()});
                        },
                    .answered =
                        [&](size_t i, const BegunMessage& begun, const StepResult& sent) {
                          if (sent.state != StepState::Done) {
                            ++outcome.failed;
                            outcome.failures << failureText(route, begun, sent);
                            return;
                          }
                          ++outcome.recipientsSent;
                          outcome.messages += units;
                          if (messages[i].kd_nr > 0 && !free)
                            AddToKHistorie(session, messages[i].kd_nr, 0, CustomerEvent::SmsSent, messages[i].receiver);
                        },
                    .atRefusal = atRefusal(route),
                    .online = [&](const std::function<void()>& work) { return whileOnline(work, connection); }});
  if (run.offline) outcome.stop = NOCONNECT_LOC;
  return outcome;
}

QStringList smsParts(const QString& text) {
  const QString trimmed = QString(text.trimmed()).remove("\r\n");
  if (trimmed.size() <= 160) return {trimmed};
  QStringList parts;
  const int count = int((trimmed.size() + 155) / 156);
  for (int i = 0; i < count; ++i) parts << QString("%1/%2 ").arg(i + 1).arg(count) + trimmed.mid(i * 156, 156);
  return parts;
}

DeskSend sendInParts(Session& session, const Recipient& recipient, const QString& text, ConnectionBackend& connection) {
  DeskSend outcome;
  const QStringList parts = smsParts(text);
  const QString name = recipientName(recipient.name, recipient.number);
  std::vector<OutgoingMessage> messages;
  for (int part = 0; part < parts.size(); ++part) {
    messages.push_back(
        {.recipient = parts.size() == 1 ? name : QString("%1 (Teil %2/%3)").arg(name).arg(part + 1).arg(parts.size()),
         .receiver = recipient.number,
         .units = 1,
         .kd_nr = recipient.kd_nr});
  }
  const std::optional<std::vector<BegunMessage>> reserved = oweMessages(session, messages, smsPerRecipient(text));
  if (!reserved) {
    outcome.stop = SMSPOOL_LOC;
    return outcome;
  }
  const RouteChoice route = chooseRoute(smsVariantOf(SmsSender::DeskParts));
  const SendRun run =
      sendReserved(session, *reserved,
                   {.send =
                        [&](size_t i, const BegunMessage&) {
                          return sendSms(route, {recipient.number, parts[qsizetype(i)]});
                        },
                    .answered =
                        [&](size_t, const BegunMessage& begun, const StepResult& sent) {
                          if (sent.state == StepState::Done) return void(++outcome.messages);
                          ++outcome.failed;
                          outcome.failures << failureText(route, begun, sent);
                        },
                    .atRefusal = atRefusal(route),
                    .online = [&](const std::function<void()>& work) { return whileOnline(work, connection); }});
  if (run.offline) outcome.stop = NOCONNECT_LOC;
  if (outcome.messages > 0 && recipient.kd_nr > 0)
    AddToKHistorie(session, recipient.kd_nr, 0, CustomerEvent::SmsSent, recipient.number);
  return outcome;
}

}  // namespace messaging
