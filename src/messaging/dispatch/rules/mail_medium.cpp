#include "core/messages.h"
#include "messaging/dispatch/rules/message_media.h"

// The mail as a medium: its words, the user's answers about one in doubt, its refusal as the window that sent it
// shows it, and its receiver, which sends it as its job stores it and lets the copies of its attachments go with it.

namespace messaging {
namespace {

using outbox::Job;

/// What the user reads of a mail that did not go out, and why.
QString mailRefused(const MailMessage& mail, const QString& why) {
  return mailNotSentText(why, partedBy(mail.route == MailRoute::Entry));
}
QString mailRefused(const Job& job, const StepResult& result) { return mailRefused(mailOf(job), result.why); }

constexpr Medium mailMedium{.yes = "Angekommen",
                            .no = "Nicht angekommen",
                            .done = "gesendet",
                            .question = askRecipient,
                            .refused = mailRefused};

}  // namespace

constexpr KindText mailText{kinds::email, readKnown<kinds::email>, mailMedium, "Die E-Mail an",
                            "dem Mailserver übergeben"};

outbox::Receiver<MailCodec> mailReceiver() {
  return messageReceiver<MailCodec>(
      mailText,
      [](Session& session, const outbox::Job& job, const MailMessage& mail, const outbox::User& user) {
        return sendStoredMail(session, job, mail, user);
      },
      notHandedOverOf<MailCodec>(mailText),
      [](Session& session, const outbox::Job& job, const MailMessage& mail, const StepResult& result) {
        return settleKnown(session, job, knownOf(mail), result);
      });
}

MailMessage mailOf(const outbox::Job& job) { return kinds::email.payloadOf(job).value_or(MailMessage{}); }

QString refusedText(const MailMessage& mail, const QString& why) { return mailRefused(mail, why); }

}  // namespace messaging
