#pragma once

#include "data/outbox/dispatch.h"
#include "messaging/sms/rules/sms_routes.h"

// What makes a message go out once, and an SMS be paid once: each message is a job of the outbox
// (`data/outbox/outbox.h`), whose receiver is the SMS gateway, the mail server, the printer or the word processor, and
// whose payload holds whom it goes to, what it cost and the notification entry it sends. Before its receiver has it,
// it is owed and begun, with an SMS's units taken and a notification entry stamped as sent, in one commit; the window
// that sends it hands it over by the outbox's one dispatch (`outbox::finish`), which settles it as the receiver
// answered, with its kind's receiver (`messageReceiver`): one taken keeps its units, a printed order list closes its
// entries as "Bestellt", and one refused gives back what it took. A send to several recipients may first owe all, and
// claim each in a commit of its own before its receiver has it. A job that a silent receiver, a kill or a lost line
// leaves begun is a message in doubt: no receiver gives an id to ask it by, so the user is asked, by name
// (`outbox::finish`), and meanwhile it is not sent again; one left before it was claimed gives back what it took. A
// message that an action owes (the staff's SMS of a new customer or order, the maker's mail of an SMS top-up) is owed
// in the action's own transaction instead, and one left before it was claimed is sent by its sender's next chance,
// never given back. The records that older versions kept in `going_out` are taken over by their workstation when it
// opens the shop.

namespace messaging {

/// What leaves the program, as the user knows it.
enum class MessageKind { Sms, Email, Letter, CallList, WordLetter, DataFile, OrderList };

/// The service that an owed SMS goes by, which its sender chose when it owed it.
enum class SmsService {
  /// The shop's SMS channel of the setting `SendXmlSms`.
  Channel,
  /// The pool service of the shop's client number (`nUserId`).
  Pool
};
/// How an e-mail goes out, as the window that owed it sends it.
enum class MailRoute {
  /// The messaging window's: what its job stores, by that window's way of mailing (`sendWindowMail`).
  Window,
  /// A notification entry's: to its address, with its subject and text as the entry holds them when it goes, by the
  /// shop's mail (`sendShopMail`).
  Entry,
  /// The maker's, who bills an SMS top-up from it: to his address as it is set when it goes, by the messaging window's
  /// way of mailing.
  Maker
};
/// A message about to go out.
struct OutgoingMessage {
  MessageKind kind = MessageKind::Sms;
  QString recipient;  // whom, as the messages name it: "Maria Huber, 0664 5551002"
  QString receiver;  // the number or address
  int units = 0;  // of an SMS
  qint64 kd_nr = 0;
  qint64 entry = 0;  // the notification entry that it sends; 0 for none
  /// All the entries that one list or sheet covers, `entry` the first; empty for a message of one entry.
  std::vector<qint64> entries = {};
  QDate sentOn;  // the sent date that the entry took with it
  /// Owed by the action in whose transaction it is reserved: sent by the next chance until it is handed over.
  bool owed = false;
  /// What an SMS says, and an owed e-mail, as its receiver sends it.
  QString text = {};
  /// Of a user's SMS whose service could not be reached: why, as the user was told. It stays owed with its text and
  /// its units until it is sent, or given up, at the next chance (`keptSmsText`).
  QString keptBecause = {};
  SmsService service = SmsService::Channel;  // of an owed SMS
  /// The window whose way of choosing the route an SMS goes by (`chooseRoute`), as the route is set when it goes.
  SmsSender sender = SmsSender::Messaging;
  /// Of an e-mail: its subject and attachments, and how it goes. The attachments are the files to take along as it is
  /// owed, and as its job stores it the names of their copies (`mail_attachments.h`).
  QString subject = {};
  QStringList attachments = {};
  MailRoute mail = MailRoute::Window;
  /// The name of the layout, template or file that a printout or sheet is made from ("Kontrolle Linsen").
  QString layout = {};
  /// Where a printout goes, as the user chose it before it was owed: the printer (empty for the default one), or a PDF
  /// file, of which this is the `printNumber`-th written in the run (0 for the file itself); on the screen, from where
  /// the user prints or saves it, where `onScreen`.
  QString printer = {};
  QString printFile = {};
  int printNumber = 0;
  bool onScreen = false;
};
/// The notification entries that a message sends: its list's or sheet's, or its one entry.
std::vector<qint64> entriesOf(const OutgoingMessage& message);
/// A message's job as stored: JSON of whom it goes to, what it cost, the notification entries that it sends and what it
/// says. One that names nobody does not read, nor an SMS without a number (`Addressed::Number`). An older e-mail's,
/// without its route, goes as it went then: by the notification entry that it names, or else, owed by an action, to
/// the maker, with its subject as the first line of its text. A list or sheet of several entries and a mail to the
/// maker are stored in the outbox's envelope (`outbox::enveloped`), which an older version refuses rather than
/// misreads.
enum class Addressed { Number, Any };
template <Addressed addressed>
struct MessageCodec {
  using Payload = OutgoingMessage;
  static QString write(const OutgoingMessage& message);
  static std::optional<OutgoingMessage> read(const QString& text);
  /// Why it does not read where it names an attachment that is not one of its job's copies (`mail_attachments.h`).
  static QString unread(const QString& text);
  /// Of a payload that does not read only for such an attachment (one that the last delivery wrote, naming the user's
  /// file), the message with those names as they stand: a job begun with it is asked about by name, never sent again.
  static std::optional<OutgoingMessage> named(const QString& text);
};
/// The kinds of the messages' jobs, which the dispatch's rules declare.
namespace kinds {
inline constexpr outbox::Kind<MessageCodec<Addressed::Number>> sms{"MessageSms"};
inline constexpr outbox::Kind<MessageCodec<Addressed::Any>> email{"MessageEmail"};
inline constexpr outbox::Kind<MessageCodec<Addressed::Any>> letter{"MessageLetter"};
inline constexpr outbox::Kind<MessageCodec<Addressed::Any>> callList{"MessageCallList"};
inline constexpr outbox::Kind<MessageCodec<Addressed::Any>> wordLetter{"MessageWordLetter"};
inline constexpr outbox::Kind<MessageCodec<Addressed::Any>> dataFile{"MessageDataFile"};
inline constexpr outbox::Kind<MessageCodec<Addressed::Any>> orderList{"MessageOrderList"};
/// The staff's SMS by each service (`staffSmsKind`).
inline constexpr outbox::Kind<MessageCodec<Addressed::Number>> staffSmsByChannel{"StaffSmsByChannel"};
inline constexpr outbox::Kind<MessageCodec<Addressed::Number>> staffSmsByPool{"StaffSmsByPool"};
}  // namespace kinds

/// The kind of the staff's SMS by that service in the outbox, whose receiver their sender enrolls (`enrollStaffSms`).
outbox::KindName staffSmsKind(SmsService service);

/// The message that a job of the outbox sends, as its payload says; an empty one where that does not read, which the
/// outbox refuses before any receiver has it.
OutgoingMessage messageOf(const outbox::Job& job);

/// Takes the units of the message, when the credit holds at least `needed` (always without), and owes it begun, in a
/// transaction of its own or the caller's; that is committed before the message is handed over. Answers its job,
/// begun, for `outbox::finish` to send at once; none when the credit is short.
std::optional<outbox::Job> oweMessageBegun(Session& session, const OutgoingMessage& message, std::optional<int> needed);
/// Takes the units of all the messages, when the credit holds at least `needed` (always without), and owes each, not
/// claimed yet, in one commit, or in the transaction of the action that owes them. Answers their jobs in the order of
/// `messages`, none when the credit is short.
std::optional<std::vector<outbox::Job>> oweMessages(Session& session, const std::vector<OutgoingMessage>& messages,
                                                    std::optional<int> needed);
/// Owes a new job of the message, about a subject of its own, in the open transaction of the action that takes what it
/// costs. An e-mail with attachments is owed by `oweMessages` alone, which takes their copies: here it is a fault of
/// the program.
outbox::Job oweMessage(Session& session, const OutgoingMessage& message);
/// What the user is told of a message whose receiver had it and did not answer.
QString unansweredText(const outbox::Job& job, const QString& why);
/// What the user is told of a user's SMS whose service could not be reached: it stays owed, with its text, and is
/// offered, to send or to give up, before the next message that a window of this workstation sends.
extern const char keptSmsText[];

/// The jobs of this workstation's messages begun and never known taken or refused, the staff's SMS among them, the
/// oldest first. A run that goes on elsewhere has its own.
std::vector<outbox::Job> messagesInDoubt(Session& session);
/// The jobs of the messages of that kind that an action owes this workstation and that were never claimed, the staff's
/// SMS among the SMS, the oldest first.
std::vector<outbox::Job> owedMessages(Session& session, MessageKind kind);
/// Whether a message of the notification entry is owed or begun, at any workstation: it may be out already.
bool messageOwedFor(const Session& session, qint64 entry);
/// What is known of a message's job begun and never known taken or refused, as the user is told: what went to whom,
/// when, what it cost and that it will not go again by itself.
QString doubtText(const outbox::Job& job);
/// The kinds of the messages' jobs in the outbox, which the windows finish before they send (`outbox::finish`): a
/// message in doubt is asked about by name, and one that a send cut off before it was handed over gives back what it
/// took. The staff's SMS are their senders' (`staff_sms.h`).
const outbox::Kinds& messageJobKinds();
/// How a message's receiver hands it over, from what its job stores.
using MessageSend = outbox::Part<StepResult(Session& session, const outbox::Job& job, const outbox::User& user)>;
/// The receiver of the kind's jobs in the outbox, with the send that hands it over. Its `doubt` asks whether a
/// message in doubt arrived ("Angekommen", "Nicht angekommen", "Später fragen"); its `settles` keeps or gives back what
/// the message took, for every entry that it sends; its `offer` gives back what a send cut off had not handed over
/// yet, and leaves what an action owes to its sender. `messages.cpp` enrolls the SMS's and the e-mail's, which send
/// as their jobs store them (`mail_sending.h`); a kind whose send prints or hands over through the frame is enrolled
/// by its windows.
outbox::Receiver messageReceiver(MessageKind kind, MessageSend send);
/// Takes over the records that older versions left of this workstation's messages in `going_out`, in one commit, so
/// that nothing they owed or had in doubt is lost; each is removed there as it is taken over, so that it is taken over
/// once. For the opening of the shop (`outbox::enrollCarryOver`).
void carryOverOlderMessages(Session& session);
/// "Die SMS an Maria Huber, 0664 5551002", "Der Brief an Maria Huber", "Die Anrufliste mit Maria Huber".
QString messageNamed(MessageKind kind, const QString& recipient);

}  // namespace messaging
