#pragma once

#include "data/outbox/outbox.h"
#include "data/procedures/histories.h"
#include "messaging/dispatch/rules/mail_attachments.h"
#include "messaging/dispatch/rules/mail_sending.h"
#include "messaging/dispatch/rules/messages.h"

// What a medium's file has from the messages' own: what every message is to the books and in the user's words, the
// words of a medium and a kind, and the receiver that each medium's kinds are enrolled with, which words its question,
// its answer and its settling by them.

namespace messaging {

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

inline Known knownOf(const SmsMessage& sms) {
  return {.recipient = sms.recipient,
          .units = sms.units,
          .entries = sms.entry != 0 ? std::vector<qint64>{sms.entry} : std::vector<qint64>{},
          .sentOn = sms.sentOn,
          .owed = sms.owed};
}
inline Known knownOf(const MailMessage& mail) {
  return {.recipient = mail.recipient,
          .entries = mail.entry != 0 ? std::vector<qint64>{mail.entry} : std::vector<qint64>{},
          .sentOn = mail.sentOn,
          .owed = mail.owed,
          .mailProgram = mailProgramOf(mail),
          .attachments = mail.attachments};
}
inline Known knownOf(const PrintMessage& printout) {
  return {.recipient = printout.recipient, .entries = printout.entries, .sentOn = printout.sentOn};
}
inline Known knownOf(const SheetMessage& sheet) {
  return {.recipient = sheet.recipient, .entries = sheet.entries, .sentOn = sheet.sentOn};
}

/// The lines of a refusal are parted as the window that sent the message always showed them: by "\n" in a message's
/// own window (the messaging window's SMS and e-mail, the top-up's mail to the maker), by "\r" at a desk that sends
/// a list (the SMS desk, the notification runs).
inline QString partedBy(bool atDesk) { return atDesk ? "\r" : "\n"; }

/// What a medium is to its receivers: the user's answers that one of its messages went out and that it did not, what
/// it is once it went, how it asks about one in doubt, and whether a send of it takes the workstation's line (an SMS
/// and a mail go by a service outside).
struct Medium {
  const char* yes;
  const char* no;
  const char* done;
  const char* question;
  bool takesLine;
};

/// What the user reads of a message refused, where a send words it, by its medium: the SMS's and the mail's in their
/// words (`sms_medium.cpp`, `mail_medium.cpp`); none for a printout or a sheet, whose receiver has told the user. A
/// medium without one does not compile where a send words a refusal.
QString refusal(const SmsMessage& sms, const StepResult& result);
QString refusal(const MailMessage& mail, const StepResult& result);
inline QString refusal(const PrintMessage&, const StepResult&) { return {}; }
inline QString refusal(const SheetMessage&, const StepResult&) { return {}; }
/// What the user reads of the messages of a medium that went, where a window says so: the SMS's with their units, the
/// mail's; none for printouts or sheets, whose windows count them. A medium without one does not compile.
QString sentText(const std::vector<SmsMessage>& sent);
QString sentText(const std::vector<MailMessage>& sent);
inline QString sentText(const std::vector<PrintMessage>&) { return {}; }
inline QString sentText(const std::vector<SheetMessage>&) { return {}; }
/// What the customer's history notes of a message that went: whose it is, its medium's entry and what it went to.
struct HistoryNote {
  qint64 kd_nr;
  CustomerEvent event;
  QString to;
};
/// What the customer's history notes of a message of a medium that went, given what its send notes of it (`kd_nr`,
/// `to`): an SMS notes what it says itself (whose it is, and its number as its window showed it), whichever run it went
/// by, at once or kept and sent later; a mail what its send says; a printout or a sheet nothing. None for a customer
/// number 0. A medium without one does not compile.
std::optional<HistoryNote> historyEntry(const SmsMessage& sms, qint64 kd_nr, const QString& to);
std::optional<HistoryNote> historyEntry(const MailMessage& mail, qint64 kd_nr, const QString& to);
inline std::optional<HistoryNote> historyEntry(const PrintMessage&, qint64, const QString&) { return std::nullopt; }
inline std::optional<HistoryNote> historyEntry(const SheetMessage&, qint64, const QString&) { return std::nullopt; }
/// Whether the refusal of a user's SMS leaves it owed with its text, since its service could not be reached.
bool keptUnsent(const SmsMessage& sms, const StepResult& result);
/// Whether a user's SMS owed and never begun is kept for the user to send or give up, and offered so.
bool offeredToSend(const SmsMessage& sms);

inline constexpr char askRecipient[] =
    "Ist sie angekommen? Im Zweifel fragen Sie den Empfänger oder sehen beim Dienst nach.";

/// How each kind is named, for the user and in older records: its medium, what it is ("Die SMS an"), who had it, what
/// waits for the user's answer about one that may be out already, whether its entries are ordered once it went
/// (the order list).
struct KindText {
  const Medium& medium;
  const char* subject;
  const char* receiver;
  const char* until = "Die Benachrichtigung geht erst wieder hinaus";
  bool orders = false;
};

/// The user's SMS's receiver, which a notification entry's too goes by (`sms_medium.cpp`).
MessageReceiver<SmsCodec> smsReceiver();
/// The mail's receiver (`mail_medium.cpp`).
MessageReceiver<MailCodec> mailReceiver();

/// Who had the message, as the user is told ("dem Mailserver übergeben"): a mail program by its name.
QString receiverOf(const KindText& text, const Known& message);
/// "Die SMS an Maria Huber, 0664 5551002", "Der Brief an Maria Huber", "Die Anrufliste mit Maria Huber", as the kind
/// names its message.
QString namedBy(const KindText& text, const QString& recipient);
/// The credit's topic, before any row of the settling transaction, as the claim of an SMS takes them.
void lockCreditFirst(Session& session);
/// What the question about a message in doubt says it means to answer that it did not go out; an order list's, that
/// its entries are ordered where it went.
QString notAgainText(const KindText& text, const Known& message);
/// What a message's receiver keeps of it once it is settled, for its medium to add to: a mail's copies go with a job
/// that is done or forgotten, a refusal gives back what it took. Answers, for a refused one, whether it is owed again.
bool settleKnown(Session& session, const MessageName& subject, const Known& message, const StepResult& result);
/// What the user reads of a message that a send cut off or stopped gave back before its receiver had it: to whom it
/// did not go, and what it took that is back.
QString givenBackText(const KindText& text, const Known& message);
/// What the user reads where another workstation had claimed or settled a message when this one went to claim it.
QString elsewhereText(const KindText& text, const Known& message, const outbox::Elsewhere& where);
/// What is so of a message begun and never known taken or refused, as the user is told: what went to whom, when, what
/// it cost and that it will not go again by itself.
QString doubtText(const KindText& text, const outbox::Job& job, const Known& message);
/// What the user is told of a message whose receiver had it and did not answer.
QString unansweredText(const KindText& text, const Known& message, const QString& why);
/// What a send cut off had not handed over yet did not go out: it gives back what it took. What an action owes goes
/// by its sender.
outbox::Offered notHandedOver(const KindText& text, const Known& message);

template <class C>
using Payload = typename C::Payload;
template <class C>
using SendPart =
    outbox::Part<StepResult(Session&, const outbox::Job&, const MessageName&, const Payload<C>&, const outbox::User&)>;
template <class C>
using OfferPart = outbox::Part<outbox::Offered(Session&, const outbox::Job&, const MessageName&, const Payload<C>&,
                                               const outbox::User&)>;
template <class C>
using SettlesPart =
    outbox::Part<bool(Session&, const outbox::Job&, const MessageName&, const Payload<C>&, const StepResult&)>;

/// The receiver of a message's kind, with its medium's send, offer and settling; `paid` for the user's SMS, which took
/// its units from the credit.
template <class C>
MessageReceiver<C> messageReceiver(const MessageKind<C>& kind, SendPart<C> send, OfferPart<C> offer,
                                   SettlesPart<C> settles, bool paid = false) {
  const KindText* text = kind.text;
  return {
      .send = std::move(send),
      .doubt = [text](Session&, const outbox::Job& job, const MessageName&, const Payload<C>& payload, const QString&,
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
          [text, paid](const Session&, const outbox::Job&, const MessageName&, const Payload<C>& payload,
                       StepState state) {
            const Known message = knownOf(payload);
            const QString named = namedBy(*text, message.recipient);
            if (state == StepState::Done)
              return QString("%1 ist %2%3; fragt das Programm später danach, antworten Sie bitte mit „%4“.")
                  .arg(named, receiverOf(*text, message), paid ? " und bezahlt" : "", text->medium.yes);
            return QString("%1 ist nicht %2; fragt das Programm später danach, antworten Sie bitte mit „%3“.")
                .arg(named, receiverOf(*text, message), text->medium.no);
          },
      .asked = outbox::Asked::BeforeItsNextChance,
      .elsewhere = [text](const Session&, const outbox::Job&, const MessageName&, const Payload<C>& payload,
                          const outbox::Elsewhere& where) { return elsewhereText(*text, knownOf(payload), where); }};
}

template <class C>
OfferPart<C> notHandedOverOf(const MessageKind<C>& kind) {
  const KindText* text = kind.text;
  return [text](Session&, const outbox::Job&, const MessageName&, const Payload<C>& payload, const outbox::User&) {
    return notHandedOver(*text, knownOf(payload));
  };
}

}  // namespace messaging
