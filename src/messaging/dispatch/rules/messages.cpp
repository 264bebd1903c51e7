#include "messaging/dispatch/rules/messages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include "core/paths.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/outbox/outbox.h"
#include "data/procedures/histories.h"
#include "data/tables/customers/kontrolle.h"
#include "data/tables/frame/memdat.h"
#include "data/tables/messaging/going_out.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/dispatch/rules/mail_attachments.h"
#include "messaging/dispatch/rules/mail_sending.h"
#include "messaging/notifications/rules/lens_orders.h"

namespace messaging {
namespace {

/// Older versions' records, which this workstation takes over into the outbox before it reads its messages.
using G = GoingOut;

/// How each kind is stored and named: its kind of job in the outbox, its name in older records, what it is ("Die SMS
/// an"), its receiver, and the user's answers that it went out and that it did not.
struct KindText {
  MessageKind kind;
  outbox::KindName job;
  const char* stored;
  const char* subject;
  const char* receiver;
  const char* yes;
  const char* no;
};
constexpr KindText kindTexts[] = {
    {MessageKind::Sms, kinds::sms, "SMS", "Die SMS an", "dem SMS-Dienst übergeben", "Angekommen", "Nicht angekommen"},
    {MessageKind::Email, kinds::email, "E-Mail", "Die E-Mail an", "dem Mailserver übergeben", "Angekommen",
     "Nicht angekommen"},
    {MessageKind::Letter, kinds::letter, "Brief", "Der Brief an", "zum Drucken gegeben", "Gedruckt", "Nicht gedruckt"},
    {MessageKind::CallList, kinds::callList, "Anrufliste", "Die Anrufliste mit", "zum Drucken gegeben", "Gedruckt",
     "Nicht gedruckt"},
    {MessageKind::WordLetter, kinds::wordLetter, "Word", "Der Word-Serienbrief an", "an Word übergeben", "Erstellt",
     "Nicht erstellt"},
    {MessageKind::DataFile, kinds::dataFile, "Datei", "Die Datendatei mit", "geschrieben", "Erstellt",
     "Nicht erstellt"},
    {MessageKind::OrderList, kinds::orderList, "Bestellliste", "Die Bestellliste mit", "zum Drucken gegeben",
     "Gedruckt", "Nicht gedruckt"}};

const KindText& textOf(MessageKind kind) {
  for (const KindText& text : kindTexts)
    if (text.kind == kind) return text;
  return kindTexts[0];
}

/// The e-mail's mail program at this workstation, none where the message is no e-mail or goes over the server.
std::optional<QString> mailProgramFor(const OutgoingMessage& message) {
  return message.kind == MessageKind::Email ? mailProgramOf(message) : std::nullopt;
}

/// Who had the message, as the user is told ("dem Mailserver übergeben"): a mail program by its name.
QString receiverOf(const OutgoingMessage& message) {
  const std::optional<QString> program = mailProgramFor(message);
  if (!program) return textOf(message.kind).receiver;
  return program->isEmpty() ? QString("dem Mailprogramm übergeben")
                            : QString("dem Mailprogramm %1 übergeben").arg(*program);
}

constexpr char viaPool[] = "Pool";

/// The sending window of a stored number; an older one without it went by the messaging window's route.
SmsSender senderOf(int stored) {
  for (const SmsSender sender :
       {SmsSender::Messaging, SmsSender::Dispatch, SmsSender::DeskParts, SmsSender::DeskList, SmsSender::OrderSms})
    if (stored == int(sender)) return sender;
  return SmsSender::Messaging;
}

/// How an e-mail of an older version, which stored no route, went: by the notification entry that it names, or else,
/// owed by an action, to the maker.
MailRoute olderMailRoute(const OutgoingMessage& message) {
  return message.entry != 0 ? MailRoute::Entry : message.owed ? MailRoute::Maker : MailRoute::Window;
}

/// An e-mail's route as stored; an older one's as it went then (`MessageCodec`).
void mailRouteOf(const QJsonValue& stored, OutgoingMessage& message) {
  for (const MailRoute route : {MailRoute::Window, MailRoute::Entry, MailRoute::Maker})
    if (stored.isDouble() && stored.toInt() == int(route)) return void(message.mail = route);
  message.mail = olderMailRoute(message);
}

/// Of a job's kind, or of an older record's name for it.
MessageKind kindOf(const QString& name) {
  for (const KindText& text : kindTexts)
    if (name == text.job.name || name == text.stored) return text.kind;
  return MessageKind::Sms;  // the staff's SMS
}

/// The kinds of every message's job, the staff's SMS too.
const outbox::Kinds& allKinds() {
  static const outbox::Kinds kinds = messageJobKinds() + outbox::Kinds{kinds::staffSmsByChannel, kinds::staffSmsByPool};
  return kinds;
}

/// The job's kind of the message: an owed SMS is the staff's, by its service.
outbox::KindName jobKindOf(const OutgoingMessage& message) {
  if (message.kind == MessageKind::Sms && message.owed) return staffSmsKind(message.service);
  return textOf(message.kind).job;
}

/// What the message's job carries, as its receivers read it.
QString payloadOf(const OutgoingMessage& message) { return MessageCodec<Addressed::Any>::write(message); }

/// Owes the message's job about `subject` in the open transaction, of its kind (`jobKindOf`).
outbox::Job oweJob(Session& session, const OutgoingMessage& message, const QString& subject, outbox::Begin begin) {
  if (message.kind == MessageKind::Sms && message.owed)
    return (message.service == SmsService::Pool ? kinds::staffSmsByPool : kinds::staffSmsByChannel)
        .owe(session, subject, message, begin);
  switch (message.kind) {
    case MessageKind::Sms: break;
    case MessageKind::Email: return kinds::email.owe(session, subject, message, begin);
    case MessageKind::Letter: return kinds::letter.owe(session, subject, message, begin);
    case MessageKind::CallList: return kinds::callList.owe(session, subject, message, begin);
    case MessageKind::WordLetter: return kinds::wordLetter.owe(session, subject, message, begin);
    case MessageKind::DataFile: return kinds::dataFile.owe(session, subject, message, begin);
    case MessageKind::OrderList: return kinds::orderList.owe(session, subject, message, begin);
  }
  return kinds::sms.owe(session, subject, message, begin);
}

/// The message of a job of any of the messages' kinds, as the codec of its kind reads it.
std::optional<OutgoingMessage> readMessage(const outbox::Job& job) {
  const outbox::KindName* kind = outbox::declaredKind(job.kind);
  if (!kind) return std::nullopt;
  // One begun that names a file outside its job's copies is asked about by name; its send refuses it.
  std::optional<OutgoingMessage> message;
  if (kind->reads(job.payload))
    message = MessageCodec<Addressed::Any>::read(job.payload);
  else if (job.begun && kind->named && kind->named(job.payload))
    message = MessageCodec<Addressed::Any>::named(job.payload);
  if (message) message->kind = kindOf(job.kind);
  return message;
}

/// This workstation's messages' jobs that are owed or begun, each with its message, the oldest first.
std::vector<std::pair<outbox::Job, OutgoingMessage>> liveMessages(Session& session) {
  std::vector<std::pair<outbox::Job, OutgoingMessage>> live;
  for (const outbox::Job& job : outbox::owedJobs(session, allKinds()))
    // One that does not read is the outbox's to refuse, when the windows finish what the messages left.
    if (const std::optional<OutgoingMessage> read = readMessage(job)) live.emplace_back(job, *read);
  return live;
}

/// Gives the units back and puts the entries back on the tab they came from, in the open transaction.
void takeBack(Session& session, const OutgoingMessage& message) {
  if (message.units != 0) changeSmsCredit(session, message.units);
  for (const qint64 recno : entriesOf(message)) {
    if (std::optional<Row<Kontrolle>> entry = session.hold<Kontrolle>(recno);
        entry && (*entry)[Kontrolle::gesendet] == message.sentOn) {
      entry->set(Kontrolle::gesendet, QDate());
      session.update(*entry);
    }
  }
}

/// Owes the messages in the open transaction, begun with it where `handed`, each with the copies of its attachments.
std::vector<outbox::Job> owe(Session& session, const std::vector<OutgoingMessage>& messages, bool handed) {
  std::vector<outbox::Job> jobs;
  for (OutgoingMessage one : messages) {
    const QString subject = QUuid::createUuid().toString(QUuid::WithoutBraces);
    one.attachments = takeAttachments(session, subject, one.attachments);
    jobs.push_back(oweJob(session, one, subject, handed ? outbox::Begin::AtCommit : outbox::Begin::Later));
  }
  return jobs;
}

/// Takes the units of the messages and owes them, as `oweMessages` says.
std::optional<std::vector<outbox::Job>> reserve(Session& session, const std::vector<OutgoingMessage>& messages,
                                                std::optional<int> needed, bool handed) {
  int units = 0;
  QStringList recipients;
  for (const OutgoingMessage& one : messages) {
    units += one.units;
    recipients << one.recipient;
  }
  Transaction transaction{session};
  transaction.names(messages.empty() ? QString()
                                     : messageNamed(messages.front().kind, recipients.join("; ")).section(' ', 1));
  if (!needed) {
    if (units != 0) changeSmsCredit(session, -units);
  } else if (!takeSmsCredit(session, units, *needed)) {
    return std::nullopt;
  }
  std::vector<outbox::Job> jobs = owe(session, messages, handed);
  transaction.commit();
  return jobs;
}

/// The credit's topic, before any row of the settling transaction, as the claim of an SMS takes them.
void lockCreditFirst(Session& session) {
  const Transaction within{session};
  within.lock(topicOf<Memdat>(), QString());
}

/// Sends an SMS as its job stores it: its text to its number, by the route of its sending window as it is set now.
StepResult sendStoredSms(Session&, const outbox::Job& job, const outbox::User& user) {
  const OutgoingMessage message = messageOf(job);
  return sendSms(chooseRoute(smsVariantOf(message.sender)), {message.receiver, message.text}, user.wait);
}

/// What the question about a message in doubt says it means to answer that it did not go out.
QString notAgainText(const OutgoingMessage& message) {
  const KindText& text = textOf(message.kind);
  const QString given = message.units != 0 ? " die Einheiten werden zurückgebucht," : "";
  if (message.owed) return QString("%1: sie wird dann noch einmal gesendet.").arg(text.no);
  // A list or sheet answers for all its entries.
  const bool several = entriesOf(message).size() > 1;
  if (message.kind == MessageKind::OrderList)
    return QString(several
                       ? "%1: die Termine werden als „Bestellt“ erledigt; %2: sie kommen in die nächste Bestellliste."
                       : "%1: der Termin wird als „Bestellt“ erledigt; %2: er kommt in die nächste Bestellliste.")
        .arg(text.yes, text.no);
  if (message.entry != 0)
    return QString(several ? "%1:%2 die Benachrichtigungen kommen zurück nach „zu benachrichtigen“, für den "
                             "nächsten Versand."
                           : "%1:%2 die Benachrichtigung kommt zurück nach „zu benachrichtigen“, für den nächsten "
                             "Versand.")
        .arg(text.no, given.isEmpty() ? QString() : given + " und");
  return QString("%1:%2 bei Bedarf bitte neu senden.").arg(text.no, given);
}

}  // namespace

template <Addressed addressed>
QString MessageCodec<addressed>::write(const OutgoingMessage& message) {
  QJsonObject payload{{"recipient", message.recipient},
                      {"receiver", message.receiver},
                      {"units", message.units},
                      {"kd_nr", message.kd_nr},
                      {"entry", message.entry},
                      {"sent_on", message.sentOn.toString(Qt::ISODate)},
                      {"owed", message.owed},
                      {"text", message.text},
                      {"via", message.service == SmsService::Pool ? QString(viaPool) : QString()},
                      {"sender", int(message.sender)},
                      {"subject", message.subject},
                      {"attachments", QJsonArray::fromStringList(message.attachments)},
                      {"mail", int(message.mail)}};
  // What a printout or a list needs, only where it has it, so that an SMS's or an e-mail's payload stays as it was.
  if (!message.entries.empty()) {
    QJsonArray entries;
    for (const qint64 entry : message.entries) entries.append(double(entry));
    payload["entries"] = entries;
  }
  if (!message.layout.isEmpty()) payload["layout"] = message.layout;
  if (!message.printer.isEmpty()) payload["printer"] = message.printer;
  if (!message.printFile.isEmpty()) payload["print_file"] = message.printFile;
  if (message.printNumber != 0) payload["print_number"] = message.printNumber;
  if (message.onScreen) payload["on_screen"] = true;
  if (!message.keptBecause.isEmpty()) payload["kept_because"] = message.keptBecause;
  const QString text = QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact));
  // An older version would take a list of several entries for its first, and a mail to the maker for one of the
  // messaging window: it refuses them instead, and keeps them for this one.
  return message.entries.size() > 1 || message.mail == MailRoute::Maker ? outbox::enveloped(text) : text;
}

/// A message's payload as stored, with the names of attachments that are not its job's copies where `foreign`.
template <Addressed addressed>
std::optional<OutgoingMessage> readPayload(const QString& stored, bool foreign) {
  const std::optional<QString> text = outbox::unenveloped(stored);
  if (!text) return std::nullopt;
  const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
  const QJsonObject values = document.object();
  const bool named = values["recipient"].isString() && !values["recipient"].toString().trimmed().isEmpty();
  const bool reaches = values["receiver"].isString() &&
                       (addressed == Addressed::Any || !values["receiver"].toString().trimmed().isEmpty());
  if (!document.isObject() || !named || !reaches || values["units"].toInt(-1) < 0) return std::nullopt;
  if (!values["entries"].isUndefined() && !values["entries"].isArray()) return std::nullopt;
  std::vector<qint64> entries;
  for (const QJsonValue entry : values["entries"].toArray()) {
    if (!entry.isDouble() || entry.toDouble() <= 0) return std::nullopt;
    entries.push_back(qint64(entry.toDouble()));
  }
  if (values["print_number"].toInt(0) < 0) return std::nullopt;
  OutgoingMessage message{.recipient = values["recipient"].toString(),
                          .receiver = values["receiver"].toString(),
                          .units = values["units"].toInt(),
                          .kd_nr = qint64(values["kd_nr"].toDouble()),
                          .entry = qint64(values["entry"].toDouble()),
                          .entries = std::move(entries),
                          .sentOn = QDate::fromString(values["sent_on"].toString(), Qt::ISODate),
                          .owed = values["owed"].toBool(),
                          .text = values["text"].toString(),
                          .service = values["via"].toString() == viaPool ? SmsService::Pool : SmsService::Channel,
                          .sender = senderOf(values["sender"].toInt()),
                          .subject = values["subject"].toString(),
                          .layout = values["layout"].toString(),
                          .printer = values["printer"].toString(),
                          .printFile = values["print_file"].toString(),
                          .printNumber = values["print_number"].toInt(),
                          .onScreen = values["on_screen"].toBool()};
  message.keptBecause = values["kept_because"].toString();
  // Only the copies that its job took along; a name of anything else is none that the program wrote.
  for (const QJsonValue attachment : values["attachments"].toArray()) {
    if (attachment.isString() && attachment.toString().trimmed().isEmpty()) continue;
    if (!attachment.isString() || (!foreign && !isTakenAttachment(attachment.toString()))) return std::nullopt;
    message.attachments << attachment.toString();
  }
  mailRouteOf(values["mail"], message);
  return message;
}

template <Addressed addressed>
std::optional<OutgoingMessage> MessageCodec<addressed>::read(const QString& stored) {
  return readPayload<addressed>(stored, false);
}

template <Addressed addressed>
std::optional<OutgoingMessage> MessageCodec<addressed>::named(const QString& stored) {
  std::optional<OutgoingMessage> message = readPayload<addressed>(stored, true);
  if (!message || foreignAttachmentText(message->attachments).isEmpty()) return std::nullopt;
  return message;
}

template <Addressed addressed>
QString MessageCodec<addressed>::unread(const QString& text) {
  QStringList attachments;
  for (const QJsonValue attachment : QJsonDocument::fromJson(text.toUtf8()).object()["attachments"].toArray())
    attachments << (attachment.isString() ? attachment.toString() : QString("?"));
  return foreignAttachmentText(attachments);
}

template struct MessageCodec<Addressed::Number>;
template struct MessageCodec<Addressed::Any>;

std::vector<qint64> entriesOf(const OutgoingMessage& message) {
  if (!message.entries.empty()) return message.entries;
  if (message.entry == 0) return {};
  return {message.entry};
}

OutgoingMessage messageOf(const outbox::Job& job) {
  return readMessage(job).value_or(OutgoingMessage{.kind = kindOf(job.kind)});
}

outbox::KindName staffSmsKind(SmsService service) {
  return service == SmsService::Pool ? kinds::staffSmsByPool : kinds::staffSmsByChannel;
}

const outbox::Kinds& messageJobKinds() {
  static const outbox::Kinds kinds = [] {
    outbox::Kinds all;
    for (const KindText& text : kindTexts) all += text.job;
    return all;
  }();
  return kinds;
}

void carryOverOlderMessages(Session& session) {
  // A shop installed since has no such table.
  if (!session.database().hasTable("going_out")) return;
  if (session.rows<G>().exists()) {
    Transaction transaction{session};
    transaction.names("Nachrichten früherer Versionen (übernommen)");
    for (const Row<G>& row : session.rows<G>().all()) {
      // Held and removed first, so that of two workstations that open the shop at once only one takes each row over.
      const std::optional<Row<G>> held = session.hold<G>(row.recno());
      if (!held) continue;
      session.remove(*held);
      OutgoingMessage message{.kind = kindOf(row[G::kind]),
                              .recipient = row[G::recipient],
                              .receiver = row[G::receiver],
                              .units = int(row[G::units]),
                              .kd_nr = row[G::kd_nr],
                              .entry = row[G::kontrolle],
                              .sentOn = row[G::sent_on],
                              .owed = row[G::owed],
                              .text = row[G::text],
                              .service = row[G::via] == viaPool ? SmsService::Pool : SmsService::Channel};
      message.mail = olderMailRoute(message);
      // Another workstation's branch and register only its settings know: it makes its messages its own when it
      // opens the shop.
      const bool here = row[G::workstation] == folders().workstation;
      outbox::takeOver(session,
                       {.kind = jobKindOf(message).name,
                        .subject = QUuid::createUuid().toString(QUuid::WithoutBraces),
                        .payload = payloadOf(message)},
                       {.stored = row[G::begun],
                        .workstation = row[G::workstation],
                        .filiale = here ? oSettings.ShopNumber : 0,
                        .kassa_nr = here ? oSettings.CashNumber : 0,
                        .begunBy = row[G::handed] ? row[G::workstation] : QString(),
                        .begun = row[G::begun]});
    }
    transaction.commit();
  }
  outbox::ownLeftJobs(session);
}

outbox::Receiver messageReceiver(MessageKind kind, MessageSend send) {
  const KindText& text = textOf(kind);
  return {.kind = text.job,
          .send = std::move(send),
          .doubt = [](Session&, const outbox::Job& job, const QString&, const outbox::User&) -> outbox::Doubt {
            const OutgoingMessage message = messageOf(job);
            const KindText& text = textOf(message.kind);
            const QString question =
                message.kind == MessageKind::Sms || message.kind == MessageKind::Email
                    ? "Ist sie angekommen? Im Zweifel fragen Sie den Empfänger oder sehen beim Dienst nach."
                    : "Ist das gelungen? Im Zweifel sehen Sie am Drucker oder im Ordner nach.";
            // One that names a file outside its job's copies is not sent again, whatever the answer.
            const QString foreign = foreignAttachmentText(message.attachments);
            return outbox::Ask{
                doubtText(job) + "\n\n" + question + "\n" + (foreign.isEmpty() ? notAgainText(message) : foreign),
                {{text.yes, outbox::Answer::Done},
                 {text.no, outbox::Answer::Refused},
                 {"Später fragen", outbox::Answer::Later}}};
          },
          .again = outbox::nothing,
          // What a send cut off had not handed over yet did not go out: it gives back what it took. What an action owes
          // goes by its sender. An SMS kept since its service could not be reached is the user's to send or give up.
          .offer = [](Session&, const outbox::Job& job, const outbox::User& user) -> outbox::Offered {
            const OutgoingMessage message = messageOf(job);
            if (message.owed) return outbox::Answer::Later;
            if (message.keptBecause.isEmpty()) return outbox::Answer::Refused;
            if (!user.ask) return outbox::Answer::Later;
            const QString question =
                QString("%1 ist noch nicht gesendet: %2\nSie ist mit ihrem Text „%3“ vorgemerkt%4.")
                    .arg(messageNamed(message.kind, message.recipient), message.keptBecause, message.text,
                         message.units != 0
                             ? QString("; ihre %1 SMS-Einheit(en) sind abgebucht, bis sie gesendet oder verworfen ist")
                                   .arg(message.units)
                             : QString());
            switch (user.ask(question, {"Jetzt senden", "Verwerfen", "Später"})) {
              case 1: return outbox::Answer::Again;
              case 2: return outbox::Answer::Refused;
              default: return outbox::Answer::Later;
            }
          },
          .settles =
              [](Session& session, const outbox::Job& job, const StepResult& result) {
                const OutgoingMessage message = messageOf(job);
                // Its copies go with the job, which is done or forgotten now, unless it is owed again.
                if (result.state == StepState::Done || (result.state == StepState::Refused && !message.owed))
                  dropAttachments(session, job.subject, message.attachments);
                if (result.state == StepState::Refused) {
                  // A user's SMS whose service could not be reached has not gone: it stays owed, with its text and its
                  // units, as a job that says why, until it is sent or given up. What an action owes stays owed as it
                  // is, and a notification entry's goes back to its tab.
                  if (message.kind == MessageKind::Sms && !message.owed && result.unreachable &&
                      entriesOf(message).empty()) {
                    OutgoingMessage kept = message;
                    kept.keptBecause =
                        result.why.isEmpty() ? QString("Der SMS-Dienst ist nicht erreichbar.") : result.why;
                    oweMessage(session, kept);
                    return false;
                  }
                  takeBack(session, message);
                  return message.owed;
                }
                if (!message.keptBecause.isEmpty() && message.kd_nr > 0)
                  AddToKHistorie(session, message.kd_nr, 0, CustomerEvent::SmsSent, message.recipient);
                // The supplier has the order list: its entries are ordered.
                if (message.kind == MessageKind::OrderList) {
                  Rows<Kontrolle> ordered;
                  for (const qint64 recno : entriesOf(message))
                    if (const std::optional<Row<Kontrolle>> entry = session.hold<Kontrolle>(recno))
                      ordered.push_back(*entry);
                  closeAsOrdered(session, ordered, message.sentOn);
                }
                return true;
              },
          // The credit's topic before any row, as the claim of an SMS takes them.
          .locksFirst = kind == MessageKind::Sms ? outbox::Part<void(Session&)>(lockCreditFirst)
                                                 : outbox::Part<void(Session&)>(outbox::nothing),
          .told =
              [](const Session&, const outbox::Job& job, StepState state) {
                const OutgoingMessage message = messageOf(job);
                const KindText& text = textOf(message.kind);
                if (state == StepState::Done)
                  return QString("%1 ist %2%3; fragt das Programm später danach, antworten Sie bitte mit „%4“.")
                      .arg(messageNamed(message.kind, message.recipient), receiverOf(message),
                           message.kind == MessageKind::Sms ? " und bezahlt" : "", text.yes);
                return QString("%1 ist nicht %2; fragt das Programm später danach, antworten Sie bitte mit „%3“.")
                    .arg(messageNamed(message.kind, message.recipient), receiverOf(message), text.no);
              },
          .asked = outbox::Asked::BeforeItsNextChance};
}

QString messageNamed(MessageKind kind, const QString& recipient) {
  return QString(textOf(kind).subject) + ' ' + recipient;
}

std::optional<outbox::Job> oweMessageBegun(Session& session, const OutgoingMessage& message,
                                           std::optional<int> needed) {
  const std::optional<std::vector<outbox::Job>> begun = reserve(session, {message}, needed, true);
  if (!begun) return std::nullopt;
  return begun->front();
}

std::optional<std::vector<outbox::Job>> oweMessages(Session& session, const std::vector<OutgoingMessage>& messages,
                                                    std::optional<int> needed) {
  return reserve(session, messages, needed, false);
}

outbox::Job oweMessage(Session& session, const OutgoingMessage& message) {
  if (std::ranges::any_of(message.attachments, [](const QString& file) { return !file.trimmed().isEmpty(); }))
    throw Error("Eine E-Mail mit Anlage wird mit ihren Kopien geschuldet, nicht als Auftrag einer anderen Aktion.");
  return oweJob(session, message, QUuid::createUuid().toString(QUuid::WithoutBraces), outbox::Begin::Later);
}

const char keptSmsText[] =
    "Sie bleibt mit ihrem Text vorgemerkt: vor der nächsten Nachricht, die von diesem Arbeitsplatz hinausgeht, wird "
    "angeboten, sie zu senden oder zu verwerfen.";

QString unansweredText(const outbox::Job& job, const QString& why) {
  const OutgoingMessage message = messageOf(job);
  // A mail program gives no answer but its end: it did not tell that it sent the mail.
  const QString told =
      QString(
          "%1 ist %2, doch %3: ob das gelungen ist, ist nicht bekannt. Von selbst wird nichts noch "
          "einmal gesendet; vor dem nächsten Versand fragt das Programm danach.")
          .arg(messageNamed(message.kind, message.recipient), receiverOf(message),
               mailProgramFor(message) ? "es hat nicht gemeldet, dass es sie versandt hat" : "es kam keine Antwort");
  return why.isEmpty() ? told : told + '\n' + why;
}

std::vector<outbox::Job> messagesInDoubt(Session& session) {
  std::vector<outbox::Job> doubts;
  for (const auto& [job, message] : liveMessages(session))
    if (job.begun) doubts.push_back(job);
  return doubts;
}

std::vector<outbox::Job> owedMessages(Session& session, MessageKind kind) {
  std::vector<outbox::Job> owed;
  for (const auto& [job, message] : liveMessages(session))
    if (!job.begun && message.owed && message.kind == kind) owed.push_back(job);
  return owed;
}

bool messageOwedFor(const Session& session, qint64 entry) {
  if (entry == 0) return false;
  // Whichever workstation sends it, also one that has not opened the shop since an older version left its records.
  for (const outbox::Job& job : outbox::liveJobs(session, allKinds()))
    if (const std::optional<OutgoingMessage> message = readMessage(job);
        message && std::ranges::count(entriesOf(*message), entry) != 0)
      return true;
  return false;
}

QString doubtText(const outbox::Job& job) {
  const OutgoingMessage message = messageOf(job);
  QString told = QString(
                     "%1 wurde am %2 um %3 Uhr %4, aber ob das gelungen ist, ist nicht bekannt: %5 oder die "
                     "Verbindung zur Datenbank brach ab.")
                     .arg(messageNamed(message.kind, message.recipient), job.begunAt.toString("dd.MM.yyyy"),
                          job.begunAt.toString("HH:mm"), receiverOf(message),
                          mailProgramFor(message) ? "das Mailprogramm hat nicht gemeldet, dass es sie versandt hat, "
                                                    "dieses Programm wurde dabei beendet"
                                                  : "der Empfänger hat nicht geantwortet, das Programm wurde dabei "
                                                    "beendet");
  if (message.units != 0) told += QString(" Ihre %1 SMS-Einheit(en) sind abgebucht.").arg(message.units);
  return told + " Von selbst wird nichts noch einmal gesendet.";
}

namespace {

// The messages' kinds, the receivers of those that go out without the frame (the printouts' and the sheets' are
// enrolled by the notification desk's windows), and the taking over of the records that older versions kept of them,
// at the opening of the shop.
[[maybe_unused]] const bool enrolled = [] {
  outbox::declare({kinds::sms, kinds::email, kinds::letter, kinds::callList, kinds::wordLetter, kinds::dataFile,
                   kinds::orderList, kinds::staffSmsByChannel, kinds::staffSmsByPool});
  outbox::enroll(messageReceiver(MessageKind::Sms, sendStoredSms));
  outbox::enroll(messageReceiver(MessageKind::Email, sendStoredMail));
  return outbox::enrollCarryOver(carryOverOlderMessages);
}();

}  // namespace

}  // namespace messaging
