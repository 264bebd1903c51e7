#include "messaging/smsdesk/rules/desk_sending.h"

#include "core/messages.h"
#include "core/phone_numbers.h"
#include "data/procedures/histories.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/dispatch/rules/messages.h"
#include "messaging/sms/rules/sms_routes.h"

namespace messaging {
namespace {

/// A mail over the frame's SMTP object that fails ends the whole send.
outbox::Policy policyOf(const RouteChoice& route) {
  const bool byMail = route.route == SmsRoute::FirmMail ||
                      (route.route == SmsRoute::MailGateway && route.gateway == GatewayChannel::SmtpObject);
  return {.atRefusal = byMail ? outbox::AtRefusal::Stop : outbox::AtRefusal::GoOn};
}

/// Why one did not go out, or that it is in doubt.
QString failureText(const RouteChoice& route, const BegunMessage& begun, const StepResult& result) {
  return result.state == StepState::InDoubt ? unansweredText(begun, result.why) : smsFailureText(route, result);
}

/// Runs the reserved messages through the outbox's dispatch while a connection is there, each sent by its receiver,
/// and gives back what it did not reach. What the outbox could not record is told among the failures.
void sendEach(Session& session, const std::vector<BegunMessage>& reserved, const RouteChoice& route,
              const std::function<void(size_t, const StepResult&)>& answered, ConnectionBackend& connection,
              DeskSend& outcome) {
  const outbox::User user{{}, [&](const QString& told) { outcome.failures << told; }};
  outbox::Ran run;
  const bool online = whileOnline(
      [&] {
        run = outbox::dispatch(
            session,
            {.count = reserved.size(),
             .next = [&](size_t i) { return std::optional(turnOf(reserved[i])); },
             .answered = [&](size_t i, const outbox::Job&, const StepResult& sent) { answered(i, sent); },
             .policy = policyOf(route)},
            user);
      },
      connection);
  giveBackUnsent(session, reserved, run, user);
  if (!online) outcome.stop = NOCONNECT_LOC;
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
                        .kd_nr = recipient.kd_nr,
                        .text = text.trimmed(),
                        .sender = SmsSender::DeskList});
  }
  const std::optional<std::vector<BegunMessage>> reserved =
      oweMessages(session, messages, free ? std::nullopt : std::optional(units * int(recipients.size())));
  if (!reserved) {
    outcome.stop = SMSPOOL_LOC;
    return outcome;
  }
  outcome.failed = int(recipients.size() - numbered.size());
  const RouteChoice route = chooseRoute(smsVariantOf(SmsSender::DeskList));
  sendEach(
      session, *reserved, route,
      [&](size_t i, const StepResult& sent) {
        if (sent.state != StepState::Done) {
          ++outcome.failed;
          outcome.failures << failureText(route, (*reserved)[i], sent);
          return;
        }
        ++outcome.recipientsSent;
        outcome.messages += units;
        if (messages[i].kd_nr > 0 && !free)
          AddToKHistorie(session, messages[i].kd_nr, 0, CustomerEvent::SmsSent, messages[i].receiver);
      },
      connection, outcome);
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
         .kd_nr = recipient.kd_nr,
         .text = parts[part],
         .sender = SmsSender::DeskParts});
  }
  const std::optional<std::vector<BegunMessage>> reserved = oweMessages(session, messages, smsPerRecipient(text));
  if (!reserved) {
    outcome.stop = SMSPOOL_LOC;
    return outcome;
  }
  const RouteChoice route = chooseRoute(smsVariantOf(SmsSender::DeskParts));
  sendEach(
      session, *reserved, route,
      [&](size_t i, const StepResult& sent) {
        if (sent.state == StepState::Done) return void(++outcome.messages);
        ++outcome.failed;
        outcome.failures << failureText(route, (*reserved)[i], sent);
      },
      connection, outcome);
  if (outcome.messages > 0 && recipient.kd_nr > 0)
    AddToKHistorie(session, recipient.kd_nr, 0, CustomerEvent::SmsSent, recipient.number);
  return outcome;
}

}  // namespace messaging
