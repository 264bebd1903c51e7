#include "messaging/dispatch/rules/messages.h"

#include <QUuid>
#include <tuple>

#include "core/messages.h"
#include "data/database.h"
#include "data/outbox/outbox.h"
#include "data/tables/customers/kontrolle.h"
#include "data/tables/frame/memdat.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/dispatch/rules/mail_attachments.h"
#include "messaging/dispatch/rules/mail_sending.h"
#include "messaging/dispatch/rules/message_media.h"
#include "messaging/dispatch/rules/messages_shared.h"

// What the messages of every medium share: the kinds by their medium (each medium's words, refusal and receiver are
// in a file of its own: `sms_medium.cpp`, `mail_medium.cpp`, `printout_medium.cpp`, `sheet_medium.cpp`), what a
// receiver asks and tells of any of them, the owing of messages with what they take, and what is asked of the messages
// owed or in doubt.

namespace messaging {
namespace {

using outbox::Job;

/// Every kind of the messages, with its medium's codec: the one list that the outbox is given them by, and that a job
/// read from the outbox is known by.
constexpr std::tuple messageKinds{
    &kinds::sms,      &kinds::staffSmsByChannel, &kinds::staffSmsByPool, &kinds::email,   &kinds::letter,
    &kinds::callList, &kinds::orderList,         &kinds::wordLetter,     &kinds::dataFile};

/// The kinds of every message's job, the staff's SMS too.
const outbox::Kinds& allKinds() {
  static const outbox::Kinds kinds =
      std::apply([](const auto*... kind) { return outbox::Kinds{outbox::KindName(*kind)...}; }, messageKinds);
  return kinds;
}

/// What every message is to the books, whatever its medium.
Known knownOf(const MessageJob::Message& message) {
  return std::visit([](const auto& one) { return messaging::knownOf(one); }, message);
}

/// Gives the units back and puts the entries back on the tab they came from, in the open transaction.
void takeBack(Session& session, const Known& message) {
  if (message.units != 0) changeSmsCredit(session, message.units);
  for (const qint64 recno : message.entries) {
    if (std::optional<Row<Kontrolle>> entry = session.hold<Kontrolle>(recno);
        entry && (*entry)[Kontrolle::gesendet] == message.sentOn) {
      entry->set(Kontrolle::gesendet, QDate());
      session.update(*entry);
    }
  }
}

/// Owes the messages in the open transaction, begun with it where `handed`; a mail with the copies of its
/// attachments.
/// A message of the kind owed in the open transaction, with what it was owed with.
template <outbox::PayloadCodec C>
MessageJob oweOne(Session& session, const MessageKind<C>& kind, const MessageName& subject,
                  const typename C::Payload& message, outbox::Begin begin = outbox::Begin::Later) {
  return {kind, kind.owe(session, subject, message, begin), message};
}

std::vector<MessageJob> owe(Session& session, const std::vector<SmsMessage>& messages, outbox::Begin begin) {
  std::vector<MessageJob> jobs;
  for (const SmsMessage& sms : messages) jobs.push_back(oweOne(session, kindOf(sms), newSubject(), sms, begin));
  return jobs;
}
std::vector<MessageJob> owe(Session& session, const std::vector<MailMessage>& mails, outbox::Begin begin) {
  std::vector<MessageJob> jobs;
  for (MailMessage mail : mails) {
    const MessageName subject = newSubject();
    takeAttachments(session, subject, mail);
    jobs.push_back(oweOne(session, kinds::email, subject, mail, begin));
  }
  return jobs;
}

/// Takes the units of the messages and owes them, as `oweMessages` says.
template <class Message>
std::optional<std::vector<MessageJob>> reserve(Session& session, const KindText& text,
                                               const std::vector<Message>& messages, std::optional<int> needed,
                                               outbox::Begin begin) {
  int units = 0;
  QStringList recipients;
  for (const Message& one : messages) {
    units += knownOf(one).units;
    recipients << one.recipient;
  }
  Transaction transaction{session};
  transaction.names(messages.empty() ? QString() : namedBy(text, recipients.join("; ")).section(' ', 1));
  if (!needed) {
    if (units != 0) changeSmsCredit(session, -units);
  } else if (!takeSmsCredit(session, units, *needed)) {
    return std::nullopt;
  }
  std::vector<MessageJob> jobs = owe(session, messages, begin);
  transaction.commit();
  return jobs;
}

}  // namespace

/// Who had the message, as the user is told ("dem Mailserver übergeben"): a mail program by its name.
QString receiverOf(const KindText& text, const Known& message) {
  if (!message.mailProgram) return text.receiver;
  return message.mailProgram->isEmpty() ? QString("dem Mailprogramm übergeben")
                                        : QString("dem Mailprogramm %1 übergeben").arg(*message.mailProgram);
}

QString namedBy(const KindText& text, const QString& recipient) { return QString(text.subject) + ' ' + recipient; }

/// The credit's topic, before any row of the settling transaction, as the claim of an SMS takes them.
void lockCreditFirst(Session& session) {
  const Transaction within{session};
  within.lock(topicOf<Memdat>(), QString());
}

/// What the question about a message in doubt says it means to answer that it did not go out; an order list's, that
/// its entries are ordered where it went.
QString notAgainText(const KindText& text, const Known& message) {
  const QString given = message.units != 0 ? " die Einheiten werden zurückgebucht," : "";
  if (message.owed) return QString("%1: sie wird dann noch einmal gesendet.").arg(text.medium.no);
  // A list or sheet answers for all its entries.
  const bool several = message.entries.size() > 1;
  if (text.orders)
    return QString(several
                       ? "%1: die Termine werden als „Bestellt“ erledigt; %2: sie kommen in die nächste Bestellliste."
                       : "%1: der Termin wird als „Bestellt“ erledigt; %2: er kommt in die nächste Bestellliste.")
        .arg(text.medium.yes, text.medium.no);
  if (!message.entries.empty())
    return QString(several ? "%1:%2 die Benachrichtigungen kommen zurück nach „zu benachrichtigen“, für den "
                             "nächsten Versand."
                           : "%1:%2 die Benachrichtigung kommt zurück nach „zu benachrichtigen“, für den nächsten "
                             "Versand.")
        .arg(text.medium.no, given.isEmpty() ? QString() : given + " und");
  return QString("%1:%2 bei Bedarf bitte neu senden.").arg(text.medium.no, given);
}

/// What a message's receiver keeps of it once it is settled, for its medium to add to: a mail's copies go with a job
/// that is done or forgotten, a refusal gives back what it took. Answers, for a refused one, whether it is owed again.
bool settleKnown(Session& session, const MessageName& subject, const Known& message, const StepResult& result) {
  if (result.state == StepState::Done || (result.state == StepState::Refused && !message.owed))
    dropAttachments(session, subject, message.attachments);
  if (result.state != StepState::Refused) return true;
  // What an action owes stays owed as it is, and a notification entry's goes back to its tab.
  takeBack(session, message);
  return message.owed;
}

/// What the user reads of a message that a send cut off or stopped gave back before its receiver had it: to whom it
/// did not go, and what it took that is back.
QString givenBackText(const KindText& text, const Known& message) {
  QString told = QString("%1 ist nicht %2 worden; der Versand endete vorher.")
                     .arg(namedBy(text, message.recipient), text.medium.done);
  if (message.units != 0) told += QString(" Ihre %1 SMS-Einheit(en) sind zurückgebucht.").arg(message.units);
  if (!message.entries.empty())
    told += message.entries.size() > 1 ? " Die Benachrichtigungen sind zurück unter „zu benachrichtigen“."
                                       : " Die Benachrichtigung ist zurück unter „zu benachrichtigen“.";
  return told;
}

/// What the user reads where another workstation had claimed or settled a message when this one went to claim it.
QString elsewhereText(const KindText& text, const Known& message, const outbox::Elsewhere& where) {
  const QString at = where.at();
  const QString named = namedBy(text, message.recipient);
  if (where.live) return QString("%1 wird %2 %3; hier geschieht nichts mit ihr.").arg(named, at, text.medium.done);
  return QString("%1 ist %2 schon %3 oder verworfen worden; hier geschieht nichts mit ihr.")
      .arg(named, at, text.medium.done);
}

/// What is so of a message begun and never known taken or refused, as the user is told: what went to whom, when, what
/// it cost and that it will not go again by itself.
QString doubtText(const KindText& text, const Job& job, const Known& message) {
  QString told = QString(
                     "%1 wurde am %2 um %3 Uhr %4, aber ob das gelungen ist, ist nicht bekannt: %5 oder die "
                     "Verbindung zur Datenbank brach ab.")
                     .arg(namedBy(text, message.recipient), job.begunAt().toString("dd.MM.yyyy"),
                          job.begunAt().toString("HH:mm"), receiverOf(text, message),
                          message.mailProgram ? "das Mailprogramm hat nicht gemeldet, dass es sie versandt hat, "
                                                "dieses Programm wurde dabei beendet"
                                              : "der Empfänger hat nicht geantwortet, das Programm wurde dabei "
                                                "beendet");
  if (message.units != 0) told += QString(" Ihre %1 SMS-Einheit(en) sind abgebucht.").arg(message.units);
  return told + " Von selbst wird nichts noch einmal gesendet.";
}
/// What a send cut off had not handed over yet did not go out: it gives back what it took. What an action owes goes
/// by its sender.
outbox::Offered notHandedOver(const KindText& text, const Known& message) {
  if (message.owed) return outbox::Answer::Later;
  return {outbox::Answer::Refused, {}, givenBackText(text, message)};
}

MessageName newSubject() { return {QUuid::createUuid().toString(QUuid::WithoutBraces)}; }

std::optional<MessageName> MessageNameCodec::read(const QString& text) {
  const QUuid uuid = QUuid::fromString(text);
  if (uuid.isNull() || uuid.toString(QUuid::WithoutBraces) != text) return std::nullopt;
  return MessageName{text};
}

std::optional<MessageJob> messageOf(const Job& job) {
  std::optional<MessageJob> found;
  std::apply(
      [&](const auto*... kind) {
        (void)((found = [&](const auto& one) -> std::optional<MessageJob> {
                 if (auto message = one.payloadOf(job)) return MessageJob(one, job, std::move(*message));
                 return std::nullopt;
               }(*kind)) ||
               ...);
      },
      messageKinds);
  return found;
}

std::optional<MessageName> subjectOf(const Job& job) {
  std::optional<MessageName> found;
  std::apply([&](const auto*... kind) { (void)((found = kind->subjectOf(job)) || ...); }, messageKinds);
  return found;
}

std::vector<Job> jobsOf(const std::vector<MessageJob>& messages) {
  std::vector<Job> jobs;
  for (const MessageJob& message : messages) jobs.push_back(message.job());
  return jobs;
}

std::vector<qint64> MessageJob::entries() const { return knownOf(message_).entries; }
int MessageJob::units() const { return knownOf(message_).units; }

QString MessageJob::refusedText(const StepResult& result) const {
  return std::visit([&](const auto& message) { return refusal(message, result); }, message_);
}
QString MessageJob::givenBackText() const { return messaging::givenBackText(*text_, knownOf(message_)); }
QString MessageJob::unansweredText(const QString& why) const {
  return messaging::unansweredText(*text_, knownOf(message_), why);
}
QString MessageJob::doubtText() const { return messaging::doubtText(*text_, job_, knownOf(message_)); }
bool MessageJob::offeredToSend() const {
  const SmsMessage* sms = as<SmsMessage>();
  return sms && job_.is(kinds::sms) && !job_.inDoubt() && messaging::offeredToSend(*sms);
}
bool MessageJob::keptUnsent(const StepResult& result) const {
  const SmsMessage* sms = as<SmsMessage>();
  return sms && job_.is(kinds::sms) && messaging::keptUnsent(*sms, result);
}

QString mayBeOutText(const KindText& text, const QString& recipient) {
  return namedBy(text, recipient) + " ist vielleicht schon " + text.medium.done + ". " + text.until +
         ", wenn geklärt ist, ob das gelungen ist.";
}

std::optional<MessageJob> oweMessageBegun(Session& session, const SmsMessage& sms, std::optional<int> needed) {
  const std::optional<std::vector<MessageJob>> begun =
      reserve(session, smsText, std::vector<SmsMessage>{sms}, needed, outbox::Begin::AtCommit);
  if (!begun) return std::nullopt;
  return begun->front();
}

std::optional<MessageJob> oweMessageBegun(Session& session, const MailMessage& mail) {
  return reserve(session, mailText, std::vector<MailMessage>{mail}, std::nullopt, outbox::Begin::AtCommit)->front();
}

std::optional<std::vector<MessageJob>> oweMessages(Session& session, const std::vector<SmsMessage>& messages,
                                                   std::optional<int> needed) {
  return reserve(session, smsText, messages, needed, outbox::Begin::Later);
}

std::vector<MessageJob> oweMessages(Session& session, const std::vector<MailMessage>& mails) {
  return *reserve(session, mailText, mails, std::nullopt, outbox::Begin::Later);
}

MessageJob oweMessage(Session& session, const SmsMessage& sms) {
  return oweOne(session, kindOf(sms), newSubject(), sms);
}

MessageJob oweMessage(Session& session, const MailMessage& mail) {
  if (!mail.files.empty() || !mail.attachments.isEmpty())
    throw Error("Eine E-Mail mit Anlage wird mit ihren Kopien geschuldet, nicht als Auftrag einer anderen Aktion.");
  return oweOne(session, kinds::email, newSubject(), mail);
}

MessageJob oweMessage(Session& session, const MessageKind<PrintCodec>& kind, const PrintMessage& printout) {
  return oweOne(session, kind, newSubject(), printout);
}

MessageJob oweMessage(Session& session, const MessageKind<SheetCodec>& kind, const SheetMessage& sheet) {
  return oweOne(session, kind, newSubject(), sheet);
}

QString unansweredText(const KindText& text, const Known& message, const QString& why) {
  // A mail program gives no answer but its end: it did not tell that it sent the mail.
  const QString told =
      QString(
          "%1 ist %2, doch %3: ob das gelungen ist, ist nicht bekannt. Von selbst wird nichts noch "
          "einmal gesendet; vor dem nächsten Versand fragt das Programm danach.")
          .arg(namedBy(text, message.recipient), receiverOf(text, message),
               message.mailProgram ? "es hat nicht gemeldet, dass es sie versandt hat" : "es kam keine Antwort");
  return why.isEmpty() ? told : told + '\n' + why;
}

std::vector<MessageJob> messagesLeft(Session& session, const outbox::Kinds& kinds) {
  std::vector<MessageJob> left;
  for (const Job& job : outbox::owedJobs(session, kinds))
    if (std::optional<MessageJob> message = messageOf(job)) left.push_back(std::move(*message));
  return left;
}

bool messageOwedFor(const Session& session, qint64 entry) {
  if (entry == 0) return false;
  // Whichever workstation sends it, also one that has not opened the shop since an older version left its records.
  for (const Job& job : outbox::liveJobs(session, allKinds()))
    if (const std::optional<MessageJob> message = messageOf(job);
        message && std::ranges::count(message->entries(), entry) != 0)
      return true;
  return false;
}

namespace {

// The messages' kinds, the receivers of those that go out without the frame (the printouts' and the sheets' are
// enrolled by the notification desk's windows, the staff's SMS by their senders), and the taking over of the records
// that older versions kept of them, at the opening of the shop.
[[maybe_unused]] const bool enrolled = [] {
  std::apply([](const auto*... kind) { outbox::declare({outbox::KindName(*kind)...}); }, messageKinds);
  outbox::enroll(kinds::sms, smsReceiver());
  outbox::enroll(kinds::email, mailReceiver());
  return outbox::enrollCarryOver(carryOverOlderMessages) && outbox::enrollCarryOver(dropLeftCopies);
}();

}  // namespace

}  // namespace messaging
