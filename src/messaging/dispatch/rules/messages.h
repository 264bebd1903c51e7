#pragma once

#include <variant>

#include "core/folder.h"
#include "data/committed_files/copy_mark.h"
#include "data/outbox/dispatch.h"
#include "messaging/sms/rules/sms_routes.h"

// What makes a message go out once, and an SMS be paid once: each message is a job of the outbox
// (`data/outbox/outbox.h`), whose receiver is the SMS gateway, the mail server, the printer or the word processor. The
// messages come by their medium, each with a payload of its own that holds only what that medium needs and a codec of
// its own: an SMS (the user's, and the staff's by each service), a mail, a printout (a letter, a call list, an order
// list) and a sheet (the word processor's letter, a data file). Each medium has its own receiver, with its own words
// for a doubt, a refusal and what is so.
//
// Before its receiver has it, a message is owed and begun, with an SMS's units taken and a notification entry stamped
// as sent, in one commit; the window that sends it hands it over by the outbox's one dispatch (`outbox::finish`),
// which settles it as the receiver answered: one taken keeps its units, a printed order list closes its entries as
// "Bestellt", and one refused gives back what it took. A send to several recipients may first owe all, and claim each
// in a commit of its own before its receiver has it. A job that a silent receiver, a kill or a lost line leaves begun
// is a message in doubt: no receiver gives an id to ask it by, so the user is asked, by name (`outbox::finish`),
// and meanwhile it is not sent again; one left before it was claimed gives back what it took. A message that an action
// owes (the staff's SMS of a new customer or order, the maker's mail of an SMS top-up) is owed in the action's own
// transaction instead, and one left before it was claimed is sent by its sender's next chance, never given back. The
// records that older versions kept in `going_out` are taken over by their workstation when it opens the shop.

namespace messaging {

/// The service that an owed SMS goes by, which its sender chose when it owed it.
enum class SmsService {
  /// The shop's SMS channel of the setting `SendXmlSms`.
  Channel,
  /// The pool service of the shop's client number (`nUserId`).
  Pool
};
/// How a mail goes out, as the window that owed it sends it.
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

/// An SMS about to go out: the user's, a notification entry's, or the staff's that an action owes.
struct SmsMessage {
  QString recipient;  // whom, as the messages name it: "Maria Huber, 0664 5551002"
  QString number;
  QString text;
  int units = 0;
  qint64 kd_nr = 0;
  qint64 entry = 0;  // the notification entry that it sends; 0 for none
  QDate sentOn;  // the sent date that the entry took with it
  /// Owed by the action in whose transaction it is reserved (the staff's): sent by the next chance until it is handed
  /// over, by `service`.
  bool owed = false;
  SmsService service = SmsService::Channel;
  /// The window whose way of choosing the route it goes by (`chooseRoute`), as the route is set when it goes.
  SmsSender sender = SmsSender::Messaging;
  /// Of a user's SMS whose service could not be reached: why, as the user was told. It stays owed with its text and
  /// its units until it is sent, or given up, at the next chance (`keptSmsText`).
  QString keptBecause = {};
};
/// A mail about to go out.
struct MailMessage {
  QString recipient;  // "Maria Huber, maria@example.org"
  QString address;
  QString subject = {};
  /// What an owed mail says, as its receiver sends it.
  QString text = {};
  /// The files to take along as it is owed, each by the folder that holds it and its own name there, with no
  /// sub-folders; its job stores only their copies.
  std::vector<Folder::Entry> files = {};
  /// As its job stores it, the names of the copies of its files (`mail_attachments.h`).
  QStringList attachments = {};
  MailRoute route = MailRoute::Window;
  qint64 entry = 0;  // the notification entry that it sends; 0 for none
  QDate sentOn;
  /// Owed by the action in whose transaction it is reserved (the maker's mail of a top-up).
  bool owed = false;
  /// As its job stores it, the mark of each copy that `attachments` names, in their order; none of one owed before
  /// copies were marked.
  std::vector<CopyMark> copies = {};
};
/// A printout about to go out: a letter to one entry, a call list or an order list of several.
struct PrintMessage {
  QString recipient;  // "Maria Huber", "Maria Huber, Franz Huber und 2 weitere"
  std::vector<qint64> entries = {};  // the notification entries that it sends, in its order
  QDate sentOn;
  /// The name of the layout or template that it is made from ("Kontrolle Linsen").
  QString layout = {};
  /// Where it goes, as the user chose it before it was owed: the printer (empty for the default one), or a PDF file,
  /// of which this is the `printNumber`-th written in the run (0 for the file itself); on the screen, from where the
  /// user prints or saves it, where `onScreen`.
  QString printer = {};
  QString printFile = {};
  int printNumber = 0;
  bool onScreen = false;
};
/// A sheet about to be written: the data of the word processor's letter, or a data file.
struct SheetMessage {
  QString recipient;
  std::vector<qint64> entries = {};
  QDate sentOn;
  /// The name of the template or file that it is made for.
  QString layout = {};
};

/// The codecs of the media: each writes JSON of whom its message goes to and what it carries, and reads what this and
/// earlier deliveries stored. One that names nobody does not read, nor an SMS without a number. A list or sheet of
/// several entries and a mail to the maker are stored in the outbox's envelope (`outbox::enveloped`), which an older
/// version refuses rather than misreads.
struct SmsCodec {
  using Payload = SmsMessage;
  static QString write(const SmsMessage& sms);
  static std::optional<SmsMessage> read(const QString& text);
};
/// An older mail's, without its route, goes as it went then: by the notification entry that it names, or else, owed by
/// an action, to the maker, with its subject as the first line of its text.
struct MailCodec {
  using Payload = MailMessage;
  static QString write(const MailMessage& mail);
  static std::optional<MailMessage> read(const QString& text);
  /// Why it does not read where it names an attachment that is not one of its job's copies (`mail_attachments.h`).
  static QString unread(const QString& text);
  /// Of a payload that does not read only for such an attachment (one that the last delivery wrote, naming the user's
  /// file), the mail with those names as they stand: a job begun with it is asked about by name, never sent again.
  static std::optional<MailMessage> named(const QString& text);
};
struct PrintCodec {
  using Payload = PrintMessage;
  static QString write(const PrintMessage& printout);
  static std::optional<PrintMessage> read(const QString& text);
};
struct SheetCodec {
  using Payload = SheetMessage;
  static QString write(const SheetMessage& sheet);
  static std::optional<SheetMessage> read(const QString& text);
};

/// How a kind of message is named for the user and in older records, with the words of its medium; each medium's file
/// holds those of its kinds (`sms_medium.cpp`, `mail_medium.cpp`, `printout_medium.cpp`, `sheet_medium.cpp`).
struct KindText;
extern const KindText smsText;
extern const KindText mailText;
extern const KindText letterText;
extern const KindText callListText;
extern const KindText orderListText;
extern const KindText wordLetterText;
extern const KindText dataFileText;

/// What a message's job is about: the message's own name, which no other message has (`newSubject`), and which names
/// the folder that keeps a mail's copies below the outbox folder (`mail_attachments.h`).
struct MessageName {
  QString folder;
  friend bool operator==(const MessageName&, const MessageName&) = default;
  friend bool operator<(const MessageName& one, const MessageName& other) { return one.folder < other.folder; }
};
/// Reads only a name as a new message is given it, a UUID without braces in small letters, so that a stored subject
/// names no folder but its own mail's.
struct MessageNameCodec {
  using Subject = MessageName;
  static QString write(const Subject& name) { return name.folder; }
  static std::optional<Subject> read(const QString& text);
};
/// A receiver of a kind of the messages' jobs.
template <outbox::PayloadCodec C>
using MessageReceiver = outbox::Receiver<C, MessageNameCodec>;

/// A kind of the messages' jobs: a kind of the outbox with the codec of its medium, about a message's name, and how its
/// messages are named. Whatever reaches a message's words reaches them by its kind, known where it is owed or read.
template <outbox::PayloadCodec C>
struct MessageKind : outbox::Kind<C, MessageNameCodec> {
  const KindText* text;
};

/// The kinds of the messages' jobs, by their medium.
namespace kinds {
inline constexpr MessageKind<SmsCodec> sms{{"MessageSms"}, &smsText};
/// The staff's SMS by each service (`staff_sms.h`).
inline constexpr MessageKind<SmsCodec> staffSmsByChannel{{"StaffSmsByChannel"}, &smsText};
inline constexpr MessageKind<SmsCodec> staffSmsByPool{{"StaffSmsByPool"}, &smsText};
inline constexpr MessageKind<MailCodec> email{{"MessageEmail"}, &mailText};
inline constexpr MessageKind<PrintCodec> letter{{"MessageLetter"}, &letterText};
inline constexpr MessageKind<PrintCodec> callList{{"MessageCallList"}, &callListText};
inline constexpr MessageKind<PrintCodec> orderList{{"MessageOrderList"}, &orderListText};
inline constexpr MessageKind<SheetCodec> wordLetter{{"MessageWordLetter"}, &wordLetterText};
inline constexpr MessageKind<SheetCodec> dataFile{{"MessageDataFile"}, &dataFileText};
/// The kinds of the messages' jobs that the windows finish before they send (`outbox::finish`): a message in doubt
/// is asked about by name, and one that a send cut off before it was handed over gives back what it took. The staff's
/// SMS are their senders' (`staff_sms.h`).
inline const outbox::Kinds windowMessages{sms, email, letter, callList, orderList, wordLetter, dataFile};
}  // namespace kinds

/// The kind of the staff's SMS by that service, whose receiver their sender enrolls (`enrollStaffSms`).
const MessageKind<SmsCodec>& staffSmsKind(SmsService service);

/// A message's job as one who holds it outside its receiver sees it (a window that words its answer, a desk that counts
/// what went): the job, with its message as it was owed or as its kind's codec read it, and its kind's words. Owing a
/// message answers one; a job read from the outbox becomes one only where it is of one of the messages' kinds and its
/// payload reads (`messageOf`). A mail in doubt that names the user's own file reads with that name
/// (`MailCodec::named`).
class MessageJob {
 public:
  using Message = std::variant<SmsMessage, MailMessage, PrintMessage, SheetMessage>;

  template <outbox::PayloadCodec C>
  MessageJob(const MessageKind<C>& kind, outbox::Job job, typename C::Payload message)
      : job_(std::move(job)), text_(kind.text), message_(std::move(message)) {}

  const outbox::Job& job() const { return job_; }
  const Message& message() const { return message_; }
  /// The message of its medium, none where it is of another.
  template <class Payload>
  const Payload* as() const {
    return std::get_if<Payload>(&message_);
  }
  /// The notification entries that it sends: its list's or sheet's, or its one entry.
  std::vector<qint64> entries() const;
  /// The SMS units that it took from the credit.
  int units() const;

  /// What the user reads of it refused, in its medium's words (`SMSNOSEND_LOC`, `EMAILNOSEND_LOC`, the receiver's
  /// why, and of a user's SMS kept unsent `keptSmsText`), parted as the window that sent it shows it; none for a
  /// printout, a sheet or the staff's SMS, whose receivers have told the user.
  QString refusedText(const StepResult& result) const;
  /// What the user reads of it where a send cut off or stopped gave it back before its receiver had it: to whom it did
  /// not go, and the units and entries that are back.
  QString givenBackText() const;
  /// What the user is told where its receiver had it and did not answer.
  QString unansweredText(const QString& why) const;
  /// What is known of it begun and never known taken or refused, as the user is told: what went to whom, when, what
  /// it cost and that it will not go again by itself.
  QString doubtText() const;
  /// Whether its refusal left a user's SMS owed with its text, since its service could not be reached.
  bool keptUnsent(const StepResult& result) const;
  /// Whether, owed and never begun, it is offered to the user to send now where what was left is finished: a user's
  /// SMS kept unsent.
  bool offeredToSend() const;

 private:
  outbox::Job job_;
  const KindText* text_;
  Message message_;
};

/// The message of a job read from the outbox, by its kind among the messages' own; none for a job of another kind or
/// whose payload does not read, which the outbox refuses and tells where the jobs of its kind are finished.
std::optional<MessageJob> messageOf(const outbox::Job& job);
/// The jobs of the messages, for `outbox::finish`.
std::vector<outbox::Job> jobsOf(const std::vector<MessageJob>& messages);

/// Takes the units of the SMS, when the credit holds at least `needed` (always without), and owes it begun, in a
/// transaction of its own or the caller's; that is committed before it is handed over. Answers its job, begun, for
/// `outbox::finish` to send at once; none when the credit is short. A mail takes the copies of its attachments along.
std::optional<MessageJob> oweMessageBegun(Session& session, const SmsMessage& sms, std::optional<int> needed);
std::optional<MessageJob> oweMessageBegun(Session& session, const MailMessage& mail);
/// Takes the units of all the SMS, when the credit holds at least `needed` (always without), and owes each, not
/// claimed yet, in one commit, or in the transaction of the action that owes them: a user's SMS as `kinds::sms`, an
/// owed one as the staff's of its service. Answers their jobs in the order given, none when the credit is short.
std::optional<std::vector<MessageJob>> oweMessages(Session& session, const std::vector<SmsMessage>& messages,
                                                   std::optional<int> needed);
/// Owes the mails, each with the copies of its attachments, not claimed yet, in one commit or the caller's.
std::vector<MessageJob> oweMessages(Session& session, const std::vector<MailMessage>& mails);
/// In the open transaction of the action that takes what they cost: owes the message of a notification entry, a list
/// or a sheet, not claimed yet, of its kind. A mail with attachments is owed by `oweMessages` alone, which takes their
/// copies: here it is a fault of the program.
MessageJob oweMessage(Session& session, const SmsMessage& sms);
MessageJob oweMessage(Session& session, const MailMessage& mail);
MessageJob oweMessage(Session& session, const MessageKind<PrintCodec>& kind, const PrintMessage& printout);
MessageJob oweMessage(Session& session, const MessageKind<SheetCodec>& kind, const SheetMessage& sheet);

/// What the user is told of a user's SMS whose service could not be reached: it stays owed, with its text, and is
/// offered, to send or to give up, before the next message that a window of this workstation sends.
extern const char keptSmsText[];
/// What the user reads of a mail refused before it could be owed (an attachment that cannot go along).
QString refusedText(const MailMessage& mail, const QString& why);
/// The jobs of these kinds of messages that this workstation owes or has begun and never known taken or refused, the
/// oldest first (`outbox::owedJobs`), for a sender that sends what its action owed (the staff's SMS). One whose
/// payload does not read is none of them: the outbox refuses it at the program's opening.
std::vector<MessageJob> messagesLeft(Session& session, const outbox::Kinds& kinds);
/// Whether a message of the notification entry is owed or begun, at any workstation: it may be out already.
bool messageOwedFor(const Session& session, qint64 entry);
/// What the user reads of a notification entry left because a message of that kind for it may be out already: "…
/// ist vielleicht schon gedruckt. …".
QString mayBeOutText(const KindText& kind, const QString& recipient);
template <outbox::PayloadCodec C>
QString mayBeOutText(const MessageKind<C>& kind, const QString& recipient) {
  return mayBeOutText(*kind.text, recipient);
}

/// How a printout's or a sheet's receiver does it, from what its job stores.
template <class Payload>
using MessageSend = outbox::Part<StepResult(Session& session, const Payload& message, const outbox::User& user)>;
/// The receiver of the printouts' and the sheets' jobs of the kind, with the send that makes one, which the windows
/// that print and hand over through the frame enroll. Its `doubt` asks whether one in doubt was made ("Gedruckt",
/// "Nicht gedruckt", a sheet "Erstellt", "Nicht erstellt", and "Später fragen"); its `settles` keeps or gives back the
/// sent date of every entry that it sends, and an order list that went closes its entries as "Bestellt"; its `offer`
/// gives back what a send cut off had not handed over yet. The SMS's and the mail's receivers are enrolled with their
/// kinds.
MessageReceiver<PrintCodec> printoutReceiver(const MessageKind<PrintCodec>& kind, MessageSend<PrintMessage> send);
MessageReceiver<SheetCodec> sheetReceiver(const MessageKind<SheetCodec>& kind, MessageSend<SheetMessage> send);

/// Takes over the records that older versions left of this workstation's messages in `going_out`, in one commit, so
/// that nothing they owed or had in doubt is lost; each is removed there as it is taken over, so that it is taken over
/// once. For the opening of the shop (`outbox::enrollCarryOver`).
void carryOverOlderMessages(Session& session);

}  // namespace messaging
