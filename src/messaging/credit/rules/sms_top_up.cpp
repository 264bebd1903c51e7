#include "messaging/credit/rules/sms_top_up.h"

#include "core/checks.h"
#include "core/settings.h"
#include "core/variants.h"
#include "data/tables/frame/memdat.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/dispatch/rules/sending.h"

namespace messaging {
namespace {

constexpr int below = 100;
constexpr int units = 1000;
/// The mail's subject.
const QString subject = "SMS Bestellung";

MailMessage topUpMail() {
  return {.recipient = QString("den Hersteller („%1“)").arg(subject),
          .address = oSettings.SupportMail.trimmed(),
          .subject = subject,
          .text = oSettings.ClientToCode.trimmed() + QString(" hat %1 SMS aufgebucht bekommen.").arg(units) +
                  "\rMit freundlichen Grüßen",
          .route = MailRoute::Maker,
          .owed = true};
}

/// This workstation's top-up mails, owed or in doubt.
std::vector<MessageJob> topUpMails(Session& session) {
  std::vector<MessageJob> mails;
  for (const outbox::Job& job : outbox::owedJobs(session, {kinds::email}))
    if (std::optional<MessageJob> mail = messageOf(job); mail && mail->as<MailMessage>()->route == MailRoute::Maker)
      mails.push_back(std::move(*mail));
  return mails;
}

/// What stays stored of a top-up whose mail did not go out.
QString stillOwed(const MessageJob& mail) {
  return QString(
             "%1 SMS sind gutgeschrieben; die Mitteilung an %2 ist nicht gesendet und geht beim nächsten Senden "
             "einer SMS oder Öffnen des Nachrichtenfensters an diesem Arbeitsplatz.")
      .arg(QString::number(units), mail.as<MailMessage>()->recipient);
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
  oweMessages(session, std::vector{topUpMail()});
  transaction.commit();
  return true;
}

bool topUpMailsLeft(Session& session) { return !topUpMails(session).empty(); }

QStringList sendOwedTopUpMails(SendRun& run, Session& session) {
  QStringList told;
  // Those in doubt are the user's to answer first (`finishLeftMessages`).
  std::vector<MessageJob> owed = topUpMails(session);
  std::erase_if(owed, [](const MessageJob& mail) { return mail.job().inDoubt(); });
  if (owed.empty()) return told;
  if (!CheckEmail()) {
    for (const MessageJob& mail : owed) told << stillOwed(mail) + '\n' + emailSetupFault();
    return told;
  }
  // Without a connection it is tried all the same; what an action owes is never given back.
  return run.send({.owe = owedBefore(std::move(owed)), .actionKept = stillOwed}).failures;
}

QStringList finishTopUpMails(Session& session, const outbox::User& user) {
  if (!topUpMailsLeft(session)) return {};
  // What was left is finished as the run begins, on its line, which the mails then take.
  SendRun run(session, user);
  return sendOwedTopUpMails(run, session);
}

}  // namespace messaging
