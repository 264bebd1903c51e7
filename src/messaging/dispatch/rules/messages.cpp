#include "messaging/dispatch/rules/messages.h"

#include <QUuid>

#include "core/messages.h"
#include "data/database.h"
#include "data/outbox/outbox.h"
#include "data/procedures/histories.h"
#include "data/tables/customers/kontrolle.h"
#include "data/tables/frame/memdat.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/dispatch/rules/mail_attachments.h"
#include "messaging/dispatch/rules/mail_sending.h"
#include "messaging/dispatch/rules/messages_shared.h"
#include "messaging/notifications/rules/lens_orders.h"

// The messages' media as their receivers have them (the user's answers, what each is once it went, the question about
// one in doubt, the words of a refusal), the kinds' names and receivers, the owing of messages with what they take,
// and what is asked of the messages owed or in doubt.

namespace messaging {
namespace {

using outbox::Job;

/// What every message is to the books and in the user's words, whatever its medium.
struct Known {
  QString recipient;
  int units = 0;
  std::vector<qint64> entries = {};
  QDate sentOn = {};
  bool owed = false;
  /// The mail program that a mail goes to at this workstation (`mailProgramOf`); none for any other message.
  std::optional<QString> mailProgram = std::nullopt;
  /// A mail's attachments as its job names them.
  QStringList attachments = {};
};

Known knownOf(const SmsMessage& sms) {
  return {.recipient = sms.recipient,
          .units = sms.units,
          .entries = sms.entry != 0 ? std::vector<qint64>{sms.entry} : std::vector<qint64>{},
          .sentOn = sms.sentOn,
          .owed = sms.owed};
}
Known knownOf(const MailMessage& mail) {
  return {.recipient = mail.recipient,
          .entries = mail.entry != 0 ? std::vector<qint64>{mail.entry} : std::vector<qint64>{},
          .sentOn = mail.sentOn,
          .owed = mail.owed,
          .mailProgram = mailProgramOf(mail),
          .attachments = mail.attachments};
}
Known knownOf(const PrintMessage& printout) {
  return {.recipient = printout.recipient, .entries = printout.entries, .sentOn = printout.sentOn};
}
Known knownOf(const SheetMessage& sheet) {
  return {.recipient = sheet.recipient, .entries = sheet.entries, .sentOn = sheet.sentOn};
}

/// What is known of a job of the kind, as its codec reads its payload; of one in doubt whose mail names the user's own
/// file, as it names it.
template <const auto& kind>
std::optional<Known> readKnown(const Job& job) {
  const auto payload = kind.payloadOf(job);
  if (!payload) return std::nullopt;
  return knownOf(*payload);
}

/// The lines of a refusal are parted as the window that sent the message always showed them: by "\n" in a message's
/// own window (the messaging window's SMS and e-mail, the top-up's mail to the maker), by "\r" at a desk that sends
/// a list (the SMS desk, the notification runs).
QString partedBy(bool atDesk) { return atDesk ? "\r" : "\n"; }

/// What the user reads of a mail that did not go out, and why.
QString mailRefused(const MailMessage& mail, const QString& why) {
  return mailNotSentText(why, partedBy(mail.route == MailRoute::Entry));
}

/// What the user reads of an SMS that its service refused, and of a user's SMS that stays owed with its text since
/// its service could not be reached (`keptSmsText`). The SMS desk says that the mail did not go where its SMS went
/// to the gateway by the mail component (`smsFailureText`, by the route that its SMS goes by); the messaging window
/// and the notification runs say that the SMS did not. The staff's, owed by an action, have been told by their
/// receiver.
QString smsRefused(const Job& job, const StepResult& result) {
  const SmsMessage sms = smsOf(job);
  if (sms.owed) return {};
  const bool byDesk = sms.sender == SmsSender::DeskList || sms.sender == SmsSender::DeskParts;
  const QString parted = partedBy(sms.sender != SmsSender::Messaging);
  const QString told = byDesk ? smsFailureText(chooseRoute(smsVariantOf(sms.sender)), result, parted)
                              : smsNotSentText(result.why, parted);
  return keptUnsent(job, result) ? told + parted + keptSmsText : told;
}
QString mailRefused(const Job& job, const StepResult& result) { return mailRefused(mailOf(job), result.why); }

/// What a medium is to its receivers: the user's answers that one of its messages went out and that it did not, what
/// it is once it went, how it asks about one in doubt, how it reads a job's payload, and what the user reads of one
/// refused where a send words it (none for a printout or a sheet, whose receiver has told the user).
struct Medium {
  const char* yes;
  const char* no;
  const char* done;
  const char* question;
  QString (*refused)(const Job& job, const StepResult& result) = nullptr;
};
constexpr char askRecipient[] = "Ist sie angekommen? Im Zweifel fragen Sie den Empfänger oder sehen beim Dienst nach.";
constexpr char askPrinted[] = "Ist das gelungen? Im Zweifel sehen Sie am Drucker oder im Ordner nach.";
constexpr Medium smsMedium{
    .yes = "Angekommen", .no = "Nicht angekommen", .done = "gesendet", .question = askRecipient, .refused = smsRefused};
constexpr Medium mailMedium{.yes = "Angekommen",
                            .no = "Nicht angekommen",
                            .done = "gesendet",
                            .question = askRecipient,
                            .refused = mailRefused};
constexpr Medium printMedium{.yes = "Gedruckt", .no = "Nicht gedruckt", .done = "gedruckt", .question = askPrinted};
constexpr Medium sheetMedium{.yes = "Erstellt", .no = "Nicht erstellt", .done = "erstellt", .question = askPrinted};

/// How each kind is named, for the user and in older records: its medium, what it is ("Die SMS an"), who had it, what
/// waits for the user's answer about one that may be out already, whether its entries are ordered once it went
/// (the order list).
struct KindText {
  outbox::KindName job;
  /// What is known of a job of the kind, none where it does not read.
  std::optional<Known> (*read)(const Job& job);
  const Medium& medium;
  const char* subject;
  const char* receiver;
  const char* until = "Die Benachrichtigung geht erst wieder hinaus";
  bool orders = false;
};
constexpr char smsNamed[] = "Die SMS an";
constexpr char smsHanded[] = "dem SMS-Dienst übergeben";
constexpr char printHanded[] = "zum Drucken gegeben";
constexpr KindText kindTexts[] = {
    {kinds::sms, readKnown<kinds::sms>, smsMedium, smsNamed, smsHanded},
    {kinds::staffSmsByChannel, readKnown<kinds::staffSmsByChannel>, smsMedium, smsNamed, smsHanded},
    {kinds::staffSmsByPool, readKnown<kinds::staffSmsByPool>, smsMedium, smsNamed, smsHanded},
    {kinds::email, readKnown<kinds::email>, mailMedium, "Die E-Mail an", "dem Mailserver übergeben"},
    {kinds::letter, readKnown<kinds::letter>, printMedium, "Der Brief an", printHanded},
    {kinds::callList, readKnown<kinds::callList>, printMedium, "Die Anrufliste mit", printHanded},
    {kinds::orderList, readKnown<kinds::orderList>, printMedium, "Die Bestellliste mit", printHanded,
     "Der Termin kommt erst wieder in eine Bestellliste", true},
    {kinds::wordLetter, readKnown<kinds::wordLetter>, sheetMedium, "Der Word-Serienbrief an", "an Word übergeben"},
    {kinds::dataFile, readKnown<kinds::dataFile>, sheetMedium, "Die Datendatei mit", "geschrieben"}};
/// The SMS's and the mail's, for their receivers and senders.
constexpr const KindText& smsText = kindTexts[0];
constexpr const KindText& mailText = kindTexts[3];

/// Of a message's kind, none for a kind that is none of the messages'.
const KindText* textIf(const outbox::KindName& kind) {
  for (const KindText& text : kindTexts)
    if (kind == text.job) return &text;
  return nullptr;
}
const KindText* textIf(const Job& job) {
  for (const KindText& text : kindTexts)
    if (job.is(text.job)) return &text;
  return nullptr;
}
/// The same of a kind that is one of the messages'; the SMS's for one that is none.
const KindText& textOf(const outbox::KindName& kind) {
  const KindText* text = textIf(kind);
  return text ? *text : smsText;
}
const KindText& textOf(const Job& job) {
  const KindText* text = textIf(job);
  return text ? *text : smsText;
}

/// The kinds of every message's job, the staff's SMS too.
const outbox::Kinds& allKinds() {
  static const outbox::Kinds kinds = [] {
    outbox::Kinds all;
    for (const KindText& text : kindTexts) all += text.job;
    return all;
  }();
  return kinds;
}

/// What is known of the message of a job of any of the messages' kinds, as the codec of its medium reads it.
std::optional<Known> knownIfRead(const Job& job) {
  const KindText* text = textIf(job);
  if (!text) return std::nullopt;
  return text->read(job);
}
/// The same, empty where it does not read.
Known knownOf(const Job& job) { return knownIfRead(job).value_or(Known{}); }

/// Who had the message, as the user is told ("dem Mailserver übergeben"): a mail program by its name.
QString receiverOf(const KindText& text, const Known& message) {
  if (!message.mailProgram) return text.receiver;
  return message.mailProgram->isEmpty() ? QString("dem Mailprogramm übergeben")
                                        : QString("dem Mailprogramm %1 übergeben").arg(*message.mailProgram);
}

QString namedBy(const KindText& text, const QString& recipient) { return QString(text.subject) + ' ' + recipient; }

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
std::vector<Job> owe(Session& session, const std::vector<SmsMessage>& messages, outbox::Begin begin) {
  std::vector<Job> jobs;
  for (const SmsMessage& sms : messages) jobs.push_back(kindOf(sms).owe(session, newSubject(), sms, begin));
  return jobs;
}
std::vector<Job> owe(Session& session, const std::vector<MailMessage>& mails, outbox::Begin begin) {
  std::vector<Job> jobs;
  for (MailMessage mail : mails) {
    const QString subject = newSubject();
    mail.attachments = takeAttachments(session, subject, mail.attachments);
    jobs.push_back(kinds::email.owe(session, subject, mail, begin));
  }
  return jobs;
}

/// Takes the units of the messages and owes them, as `oweMessages` says.
template <class Message>
std::optional<std::vector<Job>> reserve(Session& session, const KindText& text, const std::vector<Message>& messages,
                                        std::optional<int> needed, outbox::Begin begin) {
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
  std::vector<Job> jobs = owe(session, messages, begin);
  transaction.commit();
  return jobs;
}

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
bool settleKnown(Session& session, const Job& job, const Known& message, const StepResult& result) {
  if (result.state == StepState::Done || (result.state == StepState::Refused && !message.owed))
    dropAttachments(session, job.subject(), message.attachments);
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

template <class C>
using Payload = typename C::Payload;
template <class C>
using SendPart = outbox::Part<StepResult(Session&, const Job&, const Payload<C>&, const outbox::User&)>;
template <class C>
using OfferPart = outbox::Part<outbox::Offered(Session&, const Job&, const Payload<C>&, const outbox::User&)>;
template <class C>
using SettlesPart = outbox::Part<bool(Session&, const Job&, const Payload<C>&, const StepResult&)>;

/// The receiver of a message's kind, with its medium's send, offer and settling; `paid` for the user's SMS, which took
/// its units from the credit.
template <class C>
outbox::Receiver<C> messageReceiver(const KindText& kind, SendPart<C> send, OfferPart<C> offer, SettlesPart<C> settles,
                                    bool paid = false) {
  const KindText* text = &kind;
  return {
      .send = std::move(send),
      .doubt = [text](Session&, const Job& job, const Payload<C>& payload, const QString&,
                      const outbox::User&) -> outbox::Doubt {
        const Known message = knownOf(payload);
        // One that names a file outside its job's copies is not sent again, whatever the answer.
        const QString foreign = foreignAttachmentText(message.attachments);
        return outbox::Ask{doubtText(*text, job, message) + "\n\n" + text->medium.question + "\n" +
                               (foreign.isEmpty() ? notAgainText(*text, message) : foreign),
                           {{text->medium.yes, outbox::Answer::Done},
                            {text->medium.no, outbox::Answer::Refused},
                            {"Später fragen", outbox::Answer::Later}}};
      },
      .again = outbox::nothing,
      .offer = std::move(offer),
      .settles = std::move(settles),
      // The credit's topic before any row, as the claim of an SMS takes them.
      .locksFirst =
          paid ? outbox::Part<void(Session&)>(lockCreditFirst) : outbox::Part<void(Session&)>(outbox::nothing),
      .told =
          [text, paid](const Session&, const Job&, const Payload<C>& payload, StepState state) {
            const Known message = knownOf(payload);
            const QString named = namedBy(*text, message.recipient);
            if (state == StepState::Done)
              return QString("%1 ist %2%3; fragt das Programm später danach, antworten Sie bitte mit „%4“.")
                  .arg(named, receiverOf(*text, message), paid ? " und bezahlt" : "", text->medium.yes);
            return QString("%1 ist nicht %2; fragt das Programm später danach, antworten Sie bitte mit „%3“.")
                .arg(named, receiverOf(*text, message), text->medium.no);
          },
      .asked = outbox::Asked::BeforeItsNextChance,
      .elsewhere = [text](const Session&, const Job&, const Payload<C>& payload,
                          const outbox::Elsewhere& where) { return elsewhereText(*text, knownOf(payload), where); }};
}

/// What a send cut off had not handed over yet did not go out: it gives back what it took. What an action owes goes
/// by its sender.
outbox::Offered notHandedOver(const KindText& text, const Known& message) {
  if (message.owed) return outbox::Answer::Later;
  return {outbox::Answer::Refused, {}, givenBackText(text, message)};
}
template <class C>
OfferPart<C> notHandedOverOf(const KindText& kind) {
  const KindText* text = &kind;
  return [text](Session&, const Job&, const Payload<C>& payload, const outbox::User&) {
    return notHandedOver(*text, knownOf(payload));
  };
}

/// Why a user's SMS owed and never begun is kept for the user to send or give up: today's says why its service could
/// not be reached; one of the messaging window that carries no reason never reached its service, since its send ended
/// before (an earlier version left it unsent, or the commit that owed it was in doubt until the next opening): the
/// user, who wrote it, decides (one that an older version kept without its text is given back). None for one that a
/// send cut off (the SMS desk's list, a notification), which gives back what it took.
QString whyKept(const SmsMessage& sms) {
  if (sms.owed || sms.entry != 0) return {};
  if (!sms.keptBecause.isEmpty()) return sms.keptBecause;
  if (sms.sender == SmsSender::Messaging && !sms.text.trimmed().isEmpty())
    return "Ihr Versand endete, bevor sie dem SMS-Dienst übergeben war.";
  return {};
}

/// Whether the refusal of a user's SMS leaves it owed with its text, since its service could not be reached.
bool keptUnsent(const SmsMessage& sms, const StepResult& result) {
  return result.state == StepState::Refused && result.unreachable && !sms.owed && sms.entry == 0;
}

/// Sends an SMS as its job stores it: its text to its number, by the route of its sending window as it is set now.
StepResult sendStoredSms(Session&, const Job&, const SmsMessage& sms, const outbox::User& user) {
  return sendSms(chooseRoute(smsVariantOf(sms.sender)), {sms.number, sms.text}, user.wait);
}

/// The user's SMS, which a notification entry's too goes as: one kept since its service could not be reached is the
/// user's to send or give up, and one refused for it is kept so.
outbox::Receiver<SmsCodec> smsReceiver() {
  return messageReceiver<SmsCodec>(
      smsText, sendStoredSms,
      [](Session&, const Job&, const SmsMessage& sms, const outbox::User& user) -> outbox::Offered {
        const QString kept = whyKept(sms);
        if (kept.isEmpty()) return notHandedOver(smsText, knownOf(sms));
        if (!user.ask) return outbox::Answer::Later;
        const QString question =
            QString("%1 ist noch nicht gesendet: %2\nSie ist mit ihrem Text „%3“ vorgemerkt%4.")
                .arg(messageNamed(kinds::sms, sms.recipient), kept, sms.text,
                     sms.units != 0
                         ? QString("; ihre %1 SMS-Einheit(en) sind abgebucht, bis sie gesendet oder verworfen ist")
                               .arg(sms.units)
                         : QString());
        switch (user.ask(question, {"Jetzt senden", "Verwerfen", "Später"})) {
          case 1: return outbox::Answer::Again;
          case 2:
            return {outbox::Answer::Refused,
                    {},
                    sms.units != 0 ? QString("%1 ist verworfen; ihre %2 SMS-Einheit(en) sind zurückgebucht.")
                                         .arg(messageNamed(kinds::sms, sms.recipient))
                                         .arg(sms.units)
                                   : QString("%1 ist verworfen.").arg(messageNamed(kinds::sms, sms.recipient))};
          default: return outbox::Answer::Later;
        }
      },
      [](Session& session, const Job& job, const SmsMessage& sms, const StepResult& result) {
        // A user's SMS whose service could not be reached has not gone: it stays owed in its own job, with its text
        // and its units, and now says why, until it is sent or given up.
        if (keptUnsent(sms, result)) {
          SmsMessage kept = sms;
          kept.keptBecause = result.why.isEmpty() ? QString("Der SMS-Dienst ist nicht erreichbar.") : result.why;
          kinds::sms.carryOn(session, job, kept);
          return true;
        }
        const bool settled = settleKnown(session, job, knownOf(sms), result);
        if (result.state != StepState::Refused && !sms.keptBecause.isEmpty() && sms.kd_nr > 0)
          AddToKHistorie(session, sms.kd_nr, 0, CustomerEvent::SmsSent, sms.recipient);
        return settled;
      },
      true);
}

outbox::Receiver<MailCodec> mailReceiver() {
  return messageReceiver<MailCodec>(
      mailText,
      [](Session& session, const Job& job, const MailMessage& mail, const outbox::User& user) {
        return sendStoredMail(session, job, mail, user);
      },
      notHandedOverOf<MailCodec>(mailText),
      [](Session& session, const Job& job, const MailMessage& mail, const StepResult& result) {
        return settleKnown(session, job, knownOf(mail), result);
      });
}

/// A printout's or sheet's receiver, whose send makes it from its payload.
template <class C>
outbox::Receiver<C> madeReceiver(const outbox::Kind<C>& kind, MessageSend<Payload<C>> send) {
  const KindText& text = textOf(kind);
  return messageReceiver<C>(
      text,
      [send = std::move(send)](Session& session, const Job&, const Payload<C>& message, const outbox::User& user) {
        return send(session, message, user);
      },
      notHandedOverOf<C>(text),
      [ordered = text.orders](Session& session, const Job& job, const Payload<C>& payload, const StepResult& result) {
        const Known message = knownOf(payload);
        const bool settled = settleKnown(session, job, message, result);
        // The supplier has the order list: its entries are ordered.
        if (ordered && result.state != StepState::Refused) {
          Rows<Kontrolle> entries;
          for (const qint64 recno : message.entries)
            if (const std::optional<Row<Kontrolle>> entry = session.hold<Kontrolle>(recno)) entries.push_back(*entry);
          closeAsOrdered(session, entries, message.sentOn);
        }
        return settled;
      });
}

}  // namespace

const outbox::Kind<SmsCodec>& staffSmsKind(SmsService service) {
  return service == SmsService::Pool ? kinds::staffSmsByPool : kinds::staffSmsByChannel;
}

const outbox::Kind<SmsCodec>& kindOf(const SmsMessage& sms) {
  return sms.owed ? staffSmsKind(sms.service) : kinds::sms;
}

QString newSubject() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

std::vector<qint64> entriesOf(const Job& job) { return knownOf(job).entries; }

SmsMessage smsOf(const Job& job) {
  for (const outbox::Kind<SmsCodec>* kind : {&kinds::sms, &kinds::staffSmsByChannel, &kinds::staffSmsByPool})
    if (std::optional<SmsMessage> sms = kind->payloadOf(job)) return *sms;
  return {};
}
MailMessage mailOf(const Job& job) { return kinds::email.payloadOf(job).value_or(MailMessage{}); }

outbox::Receiver<PrintCodec> printoutReceiver(const outbox::Kind<PrintCodec>& kind, MessageSend<PrintMessage> send) {
  return madeReceiver(kind, std::move(send));
}

outbox::Receiver<SheetCodec> sheetReceiver(const outbox::Kind<SheetCodec>& kind, MessageSend<SheetMessage> send) {
  return madeReceiver(kind, std::move(send));
}

QString messageNamed(const outbox::KindName& kind, const QString& recipient) {
  return namedBy(textOf(kind), recipient);
}

QString mayBeOutText(const outbox::KindName& kind, const QString& recipient) {
  const KindText& text = textOf(kind);
  return namedBy(text, recipient) + " ist vielleicht schon " + text.medium.done + ". " + text.until +
         ", wenn geklärt ist, ob das gelungen ist.";
}

std::optional<Job> oweMessageBegun(Session& session, const SmsMessage& sms, std::optional<int> needed) {
  const std::optional<std::vector<Job>> begun =
      reserve(session, smsText, std::vector<SmsMessage>{sms}, needed, outbox::Begin::AtCommit);
  if (!begun) return std::nullopt;
  return begun->front();
}

std::optional<Job> oweMessageBegun(Session& session, const MailMessage& mail) {
  return reserve(session, mailText, std::vector<MailMessage>{mail}, std::nullopt, outbox::Begin::AtCommit)->front();
}

std::optional<std::vector<Job>> oweMessages(Session& session, const std::vector<SmsMessage>& messages,
                                            std::optional<int> needed) {
  return reserve(session, smsText, messages, needed, outbox::Begin::Later);
}

std::vector<Job> oweMessages(Session& session, const std::vector<MailMessage>& mails) {
  return *reserve(session, mailText, mails, std::nullopt, outbox::Begin::Later);
}

outbox::Job oweMessage(Session& session, const SmsMessage& sms) { return kindOf(sms).owe(session, newSubject(), sms); }

outbox::Job oweMessage(Session& session, const MailMessage& mail) {
  if (std::ranges::any_of(mail.attachments, [](const QString& file) { return !file.trimmed().isEmpty(); }))
    throw Error("Eine E-Mail mit Anlage wird mit ihren Kopien geschuldet, nicht als Auftrag einer anderen Aktion.");
  return kinds::email.owe(session, newSubject(), mail);
}

outbox::Job oweMessage(Session& session, const outbox::Kind<PrintCodec>& kind, const PrintMessage& printout) {
  return kind.owe(session, newSubject(), printout);
}

outbox::Job oweMessage(Session& session, const outbox::Kind<SheetCodec>& kind, const SheetMessage& sheet) {
  return kind.owe(session, newSubject(), sheet);
}

const char keptSmsText[] =
    "Sie bleibt mit ihrem Text vorgemerkt: vor der nächsten Nachricht, die von diesem Arbeitsplatz hinausgeht, wird "
    "angeboten, sie zu senden oder zu verwerfen.";

QString refusedText(const Job& job, const StepResult& result) {
  const KindText* text = textIf(job);
  if (!text) return {};
  return text->medium.refused ? text->medium.refused(job, result) : QString();
}

QString refusedText(const MailMessage& mail, const QString& why) { return mailRefused(mail, why); }

QString givenBackText(const Job& job) { return givenBackText(textOf(job), knownOf(job)); }

bool keptUnsent(const Job& job, const StepResult& result) {
  const std::optional<SmsMessage> sms = kinds::sms.payloadOf(job);
  return sms && keptUnsent(*sms, result);
}

namespace {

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

}  // namespace

QString unansweredText(const Job& job, const QString& why) { return unansweredText(textOf(job), knownOf(job), why); }
QString unansweredText(const SmsMessage& sms, const QString& why) { return unansweredText(smsText, knownOf(sms), why); }

std::vector<Job> messagesInDoubt(Session& session) {
  std::vector<Job> doubts;
  // One that does not read is the outbox's to refuse, when the windows finish what the messages left.
  for (const Job& job : outbox::owedJobs(session, allKinds()))
    if (job.inDoubt() && knownIfRead(job)) doubts.push_back(job);
  return doubts;
}

std::vector<Job> owedSms(Session& session) {
  std::vector<Job> owed;
  for (const Job& job : outbox::owedJobs(session, {kinds::sms, kinds::staffSmsByChannel, kinds::staffSmsByPool}))
    if (const std::optional<Known> sms = knownIfRead(job); !job.inDoubt() && sms && sms->owed) owed.push_back(job);
  return owed;
}

bool messageOwedFor(const Session& session, qint64 entry) {
  if (entry == 0) return false;
  // Whichever workstation sends it, also one that has not opened the shop since an older version left its records.
  for (const Job& job : outbox::liveJobs(session, allKinds()))
    if (const std::optional<Known> message = knownIfRead(job);
        message && std::ranges::count(message->entries, entry) != 0)
      return true;
  return false;
}

QString doubtText(const Job& job) { return doubtText(textOf(job), job, knownOf(job)); }
QString doubtText(const Job& job, const SmsMessage& sms) { return doubtText(smsText, job, knownOf(sms)); }

namespace {

// The messages' kinds, the receivers of those that go out without the frame (the printouts' and the sheets' are
// enrolled by the notification desk's windows, the staff's SMS by their senders), and the taking over of the records
// that older versions kept of them, at the opening of the shop.
[[maybe_unused]] const bool enrolled = [] {
  outbox::declare({kinds::sms, kinds::email, kinds::letter, kinds::callList, kinds::wordLetter, kinds::dataFile,
                   kinds::orderList, kinds::staffSmsByChannel, kinds::staffSmsByPool});
  outbox::enroll(kinds::sms, smsReceiver());
  outbox::enroll(kinds::email, mailReceiver());
  return outbox::enrollCarryOver(carryOverOlderMessages) && outbox::enrollCarryOver(dropLeftCopies);
}();

}  // namespace

}  // namespace messaging
