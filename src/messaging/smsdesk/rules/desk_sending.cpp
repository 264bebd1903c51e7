#include "messaging/smsdesk/rules/desk_sending.h"

#include <map>

#include "core/messages.h"
#include "core/phone_numbers.h"
#include "data/procedures/histories.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/dispatch/rules/messages.h"
#include "messaging/sms/rules/sms_routes.h"

namespace messaging {
namespace {

/// A mail over the frame's SMTP object that fails ends the whole send; what it did not reach gives back its units.
outbox::Policy policyOf(const RouteChoice& route) {
  const bool byMail = route.route == SmsRoute::FirmMail ||
                      (route.route == SmsRoute::MailGateway && route.gateway == GatewayChannel::SmtpObject);
  return {.atRefusal = byMail ? outbox::AtRefusal::Stop : outbox::AtRefusal::GoOn,
          .unreached = outbox::Unreached::GivenBack};
}

/// Why one did not go out, or that it is in doubt.
QString failureText(const RouteChoice& route, const outbox::Job& job, const StepResult& result) {
  if (result.state == StepState::InDoubt) return unansweredText(job, result.why);
  const QString failure = smsFailureText(route, result);
  return result.unreachable ? failure + '\r' + keptSmsText : failure;
}

/// Once a connection is there, takes the units of the messages from the credit, when it holds at least `needed`
/// (always without), owes them in one commit and has the outbox finish them, each sent by its receiver; `answered`
/// hears each by its place in `messages`. What the outbox could not record is told among the failures.
void sendEach(Session& session, const std::vector<OutgoingMessage>& messages, std::optional<int> needed,
              const RouteChoice& route, const std::function<void(size_t, const StepResult&)>& answered,
              WaitObserver* wait, ConnectionBackend& connection, DeskSend& outcome) {
  std::map<QString, size_t> placeOf;
  const outbox::Seen seen{.answered = [&](const outbox::Job& job, const StepResult& sent) {
    const size_t i = placeOf.at(job.subject);
    if (sent.state != StepState::Done) outcome.failures << failureText(route, job, sent);
    answered(i, sent);
  }};
  const outbox::User user{{}, [&](const QString& told) { outcome.failures << told; }, wait};
  const bool online = whileOnline(
      [&] {
        // The units of all are taken before the first goes out, so that desks that send at once never spend one twice.
        const auto reserved = oweMessages(session, messages, needed);
        if (!reserved) {
          outcome.stop = SMSPOOL_LOC;
          return;
        }
        const std::vector<outbox::Job>& jobs = *reserved;
        for (size_t i = 0; i < jobs.size(); ++i) placeOf[jobs[i].subject] = i;
        (void)outbox::finish(session, jobs, {.user = user, .policy = policyOf(route), .seen = seen});
      },
      connection);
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
                          const QString& text, bool free, WaitObserver* wait, ConnectionBackend& connection) {
  DeskSend outcome;
  const int units = smsUnits(text);
  std::vector<OutgoingMessage> messages;
  for (const Recipient& recipient : recipients) {
    if (recipient.number.trimmed().isEmpty()) continue;
    const QString number = checkmobilnumber(recipient.number, countryCode);
    messages.push_back({.recipient = recipientName(recipient.name, number),
                        .receiver = number,
                        .units = free ? 0 : units,
                        .kd_nr = recipient.kd_nr,
                        .text = text.trimmed(),
                        .sender = SmsSender::DeskList});
  }
  const RouteChoice route = chooseRoute(smsVariantOf(SmsSender::DeskList));
  sendEach(
      session, messages, free ? std::nullopt : std::optional(units * int(recipients.size())), route,
      [&](size_t i, const StepResult& sent) {
        if (sent.state != StepState::Done) return void(++outcome.failed);
        ++outcome.recipientsSent;
        outcome.messages += units;
        if (messages[i].kd_nr > 0 && !free)
          AddToKHistorie(session, messages[i].kd_nr, 0, CustomerEvent::SmsSent, messages[i].receiver);
      },
      wait, connection, outcome);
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

DeskSend sendInParts(Session& session, const Recipient& recipient, const QString& text, WaitObserver* wait,
                     ConnectionBackend& connection) {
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
  sendEach(
      session, messages, smsPerRecipient(text), chooseRoute(smsVariantOf(SmsSender::DeskParts)),
      [&](size_t, const StepResult& sent) {
        if (sent.state == StepState::Done) return void(++outcome.messages);
        ++outcome.failed;
      },
      wait, connection, outcome);
  if (outcome.messages > 0 && recipient.kd_nr > 0)
    AddToKHistorie(session, recipient.kd_nr, 0, CustomerEvent::SmsSent, recipient.number);
  return outcome;
}

}  // namespace messaging
