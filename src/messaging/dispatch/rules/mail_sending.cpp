#include "messaging/dispatch/rules/mail_sending.h"

#include "core/settings.h"
#include "data/outbox/route_step.h"
#include "data/tables/customers/kontrolle.h"
#include "messaging/dispatch/rules/mail_attachments.h"
#include "messaging/dispatch/rules/messages.h"

namespace messaging {
namespace {

using K = Kontrolle;

/// The mail of a notification entry, as the entry holds it now.
std::optional<Mail> entryMail(const Session& session, qint64 entry) {
  const std::optional<Row<K>> stored = session.findRecno<K>(entry);
  if (!stored) return std::nullopt;
  return Mail{(*stored)[K::email].trimmed(), (*stored)[K::schreiben], (*stored)[K::nachricht]};
}

/// To the maker's address as it is set now, which the user may have mended since the top-up. An older one kept its
/// subject as the first line of its text.
Mail makerMail(const MailMessage& mail) {
  const bool older = mail.subject.isEmpty();
  return {oSettings.SupportMail.trimmed(), older ? mail.text.section('\n', 0, 0) : mail.subject,
          older ? mail.text.section('\n', 1) : mail.text};
}

}  // namespace

StepResult sendStoredMail(Session& session, const MessageName& subject, const MailMessage& message,
                          const outbox::User& user) {
  switch (message.route) {
    case MailRoute::Window: {
      // Only from the job's own copies, each whole as it was made, by the way into the shop that no link leads out of.
      Mail mail{message.address, message.subject, message.text};
      if (const QString foreign = foreignAttachmentText(message.attachments); !foreign.isEmpty())
        return {StepState::Refused, foreign};
      try {
        mail.attachments = takenAttachments(subject, message);
      } catch (const Refusal& refused) {
        return {StepState::Refused, refused.message()};
      }
      return stepOf(sendWindowMail(mail, user.wait));
    }
    case MailRoute::Entry:
      if (const std::optional<Mail> mail = entryMail(session, message.entry))
        return stepOf(sendShopMail(*mail, user.wait));
      return {StepState::Refused,
              QString("Die Benachrichtigung Nr. %1 ist nicht mehr gespeichert.").arg(message.entry)};
    case MailRoute::Maker: return stepOf(sendWindowMail(makerMail(message), user.wait));
  }
  return {StepState::Refused};
}

std::optional<QString> mailProgramOf(const MailMessage& mail) {
  if (mail.route == MailRoute::Entry) return std::nullopt;
  return windowMailProgram();
}

}  // namespace messaging
