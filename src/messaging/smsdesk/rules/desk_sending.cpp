#include "messaging/smsdesk/rules/desk_sending.h"

#include "core/phone_numbers.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/sms/rules/sms_routes.h"

namespace messaging {
namespace {

/// A mail over the frame's SMTP object that fails ends the whole send; what it did not reach gives back its units.
bool refusalEndsIt(const RouteChoice& route) {
  return route.route == SmsRoute::FirmMail ||
         (route.route == SmsRoute::MailGateway && route.gateway == GatewayChannel::SmtpObject);
}

/// Takes the units of the messages from the credit, when it holds at least `needed` (always without), and sends them
/// by the route, as a send of the run.
Sent sendEach(SendRun& run, const std::vector<SmsMessage>& messages, std::optional<int> needed,
              const RouteChoice& route) {
  return run.send({.owe = owing(messages, needed), .refusalEndsIt = refusalEndsIt(route)});
}

/// Whom an SMS of the desk goes to, as the messages name it.
QString recipientName(const QString& name, const QString& number) {
  return name.trimmed().isEmpty() ? number : name.trimmed() + ", " + number;
}

}  // namespace

int weightedLength(const QString& text) { return int(text.trimmed().size() + text.count('"')); }

int smsPerRecipient(const QString& text) { return weightedLength(text) == 0 ? 0 : int((text.size() + 159) / 160); }

DeskSend sendToRecipients(Session& session, const std::vector<Recipient>& recipients, const QString& countryCode,
                          const QString& text, bool free, const outbox::User& user, ConnectionBackend& connection) {
  SendRun run(session, user, &connection);
  return sendToRecipients(run, recipients, countryCode, text, free);
}

DeskSend sendToRecipients(SendRun& run, const std::vector<Recipient>& recipients, const QString& countryCode,
                          const QString& text, bool free) {
  const int units = smsUnits(text);
  std::vector<SmsMessage> messages;
  // A free send (the serial run) notes nothing in the history: it costs no units.
  for (const Recipient& recipient : recipients) {
    if (recipient.number.trimmed().isEmpty()) continue;
    const QString number = checkmobilnumber(recipient.number, countryCode);
    messages.push_back({.recipient = recipientName(recipient.name, number),
                        .number = number,
                        .text = text.trimmed(),
                        .units = free ? 0 : units,
                        .kd_nr = recipient.kd_nr,
                        .sender = SmsSender::DeskList});
  }
  const Sent sent = sendEach(run, messages, free ? std::nullopt : std::optional(units * int(recipients.size())),
                             chooseRoute(smsVariantOf(SmsSender::DeskList)));
  DeskSend outcome{.failures = sent.failures, .stop = sent.stop, .told = sent.told};
  for (size_t i = 0; i < sent.answers.size(); ++i) {
    if (!sent.answers[i]) continue;
    if (sent.answers[i]->state != StepState::Done) {
      ++outcome.failed;
      continue;
    }
    ++outcome.recipientsSent;
    outcome.messages += units;
  }
  // A recipient without a number gets nothing, where anything went at all.
  if (outcome.stop.isEmpty()) outcome.failed += int(recipients.size() - messages.size());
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

DeskSend sendInParts(Session& session, const Recipient& recipient, const QString& text, const outbox::User& user,
                     ConnectionBackend& connection) {
  const QStringList parts = smsParts(text);
  const QString name = recipientName(recipient.name, recipient.number);
  std::vector<SmsMessage> messages;
  // Its customer's history notes it once, whichever of its parts went.
  for (int part = 0; part < parts.size(); ++part) {
    messages.push_back(
        {.recipient = parts.size() == 1 ? name : QString("%1 (Teil %2/%3)").arg(name).arg(part + 1).arg(parts.size()),
         .number = recipient.number,
         .text = parts[part],
         .units = 1,
         .kd_nr = recipient.kd_nr,
         .sender = SmsSender::DeskParts});
  }
  SendRun run(session, user, &connection);
  const Sent sent = sendEach(run, messages, smsPerRecipient(text), chooseRoute(smsVariantOf(SmsSender::DeskParts)));
  DeskSend outcome{.failures = sent.failures, .stop = sent.stop, .told = sent.told};
  for (const std::optional<StepResult>& answer : sent.answers) {
    if (!answer) continue;
    if (answer->state == StepState::Done) {
      ++outcome.messages;
    } else {
      ++outcome.failed;
    }
  }
  return outcome;
}

}  // namespace messaging
