#include "core/messages.h"
#include "messaging/dispatch/rules/message_media.h"

// The mail as a medium: its words, the user's answers about one in doubt, its refusal as the window that sent it
// shows it, and its receiver, which sends it as its job stores it and lets the copies of its attachments go with it.

namespace messaging {
namespace {

/// What the user reads of a mail that did not go out, and why.
QString mailRefused(const MailMessage& mail, const QString& why) {
  return mailNotSentText(why, partedBy(mail.route == MailRoute::Entry));
}

constexpr Medium mailMedium{
    .yes = "Angekommen", .no = "Nicht angekommen", .done = "gesendet", .question = askRecipient, .takesLine = true};

}  // namespace

constexpr KindText mailText{mailMedium, "Die E-Mail an", "dem Mailserver übergeben"};

QString refusal(const MailMessage& mail, const StepResult& result) { return mailRefused(mail, result.why); }

QString sentText(const std::vector<MailMessage>& sent) { return sent.empty() ? QString() : QString(EMAILSEND_LOC); }

std::optional<HistoryNote> historyEntry(const MailMessage&, qint64 kd_nr, const QString& to) {
  if (kd_nr <= 0) return std::nullopt;
  return HistoryNote{kd_nr, CustomerEvent::MailSent, to};
}

MessageReceiver<MailCodec> mailReceiver() {
  return messageReceiver<MailCodec>(
      kinds::email,
      [](Session& session, const outbox::Job&, const MessageName& subject, const MailMessage& mail,
         const outbox::User& user) { return sendStoredMail(session, subject, mail, user); },
      notHandedOverOf(kinds::email),
      [](Session& session, const outbox::Job&, const MessageName& subject, const MailMessage& mail,
         const StepResult& result) { return settleKnown(session, subject, knownOf(mail), result); });
}

QString refusedText(const MailMessage& mail, const QString& why) { return mailRefused(mail, why); }

}  // namespace messaging
