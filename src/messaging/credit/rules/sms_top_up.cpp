#include "messaging/credit/rules/sms_top_up.h"

#include "core/checks.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/variants.h"
#include "data/outbox/route_step.h"
#include "data/tables/frame/memdat.h"
#include "messaging/connection/rules/dial_up.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/dispatch/rules/messages.h"

namespace messaging {
namespace {

constexpr int below = 100;
constexpr int units = 1000;
/// The mail's subject, which begins what an owed top-up mail stores, before a line break and its text.
const QString subject = "SMS Bestellung";

bool isTopUpMail(const OutgoingMessage& message) { return message.text.startsWith(subject + '\n'); }

OutgoingMessage topUpMail() {
  return {.kind = MessageKind::Email,
          .recipient = QString("den Hersteller („%1“)").arg(subject),
          .receiver = oSettings.SupportMail.trimmed(),
          .owed = true,
          .text = subject + '\n' + oSettings.ClientToCode.trimmed() +
                  QString(" hat %1 SMS aufgebucht bekommen.").arg(units) + "\rMit freundlichen Grüßen"};
}

/// What stays stored of a top-up whose mail did not go out.
QString stillOwed(const BegunMessage& begun) {
  return QString(
             "%1 SMS sind gutgeschrieben; die Mitteilung an %2 ist nicht gesendet und geht beim nächsten Senden "
             "einer SMS oder Öffnen des Nachrichtenfensters an diesem Arbeitsplatz.")
      .arg(QString::number(units), begun.recipient);
}

}  // namespace

bool topUpSmsCredit(Session& session) {
  if (!isFirm("VANTERO", "KESTRANOVA")) return false;
  Transaction transaction{session};
  transaction.names(QString("SMS-Guthaben (%1 SMS aufgebucht)").arg(units));
  // The credit's topic first, as every change of the credit takes it.
  transaction.lock(topicOf<Memdat>(), QString());
  if (smsCredit(session) >= below) return false;
  changeSmsCredit(session, units);
  oweMessages(session, {topUpMail()}, std::nullopt);
  transaction.commit();
  return true;
}

bool topUpMailsLeft(Session& session) {
  for (const MessageOwed& one : owedMessages(session, MessageKind::Email))
    if (isTopUpMail(one.message)) return true;
  for (const MessageInDoubt& one : begunMessages(session))
    if (one.message.kind == MessageKind::Email && isTopUpMail(one.message)) return true;
  return false;
}

QStringList sendOwedTopUpMails(Session& session) {
  QStringList told;
  std::vector<MessageOwed> owed = owedMessages(session, MessageKind::Email);
  std::erase_if(owed, [](const MessageOwed& one) { return !isTopUpMail(one.message); });
  std::vector<BegunMessage> begun;
  for (const MessageOwed& one : owed) begun.push_back(one.begun);
  if (begun.empty()) return told;
  if (!CheckEmail()) {
    for (const BegunMessage& one : begun) told << stillOwed(one) + '\n' + emailSetupFault();
    return told;
  }
  // To the maker's address as it is set now, which the user may have mended since the top-up.
  const auto mailOf = [&](size_t i) {
    return Mail{oSettings.SupportMail.trimmed(), subject, owed[i].message.text.section('\n', 1)};
  };
  const outbox::User user{{}, [&](const QString& unrecorded) { told << unrecorded; }};
  const auto run = [&] {
    return outbox::dispatch(session,
                            {.count = begun.size(),
                             .next = [&](size_t i) { return std::optional(turnOf(begun[i])); },
                             .step = [&](size_t i, const outbox::Job&) { return stepOf(sendWindowMail(mailOf(i))); },
                             .answered =
                                 [&](size_t i, const outbox::Job&, const StepResult& sent) {
                                   if (sent.state == StepState::Refused)
                                     told << stillOwed(begun[i]) + '\n' + EMAILNOSEND_LOC + '\n' + sent.why;
                                   if (sent.state == StepState::InDoubt) told << unansweredText(begun[i], sent.why);
                                 }},
                            user);
  };
  // Without a connection it is tried all the same; what an action owes is never given back.
  if (!whileOnline([&] { (void)run(); })) (void)run();
  return told;
}

}  // namespace messaging
