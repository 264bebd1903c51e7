#include "messaging/dispatch/rules/going_out.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include "core/clock.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/errors.h"
#include "data/outbox/outbox.h"
#include "data/tables/common/outbox.h"
#include "data/tables/customers/kontrolle.h"
#include "data/tables/frame/memdat.h"
#include "data/tables/messaging/going_out.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/notifications/rules/lens_orders.h"

namespace messaging {
namespace {

using O = Outbox;
/// Older versions' records, which this workstation takes over into the outbox before it reads its messages.
using G = GoingOut;

/// How each kind is stored and named: its kind of job in the outbox, its name in older records, what it is ("Die SMS
/// an"), its receiver, and the user's answers that it went out and that it did not.
struct KindText {
  MessageKind kind;
  const char* job;
  const char* stored;
  const char* subject;
  const char* receiver;
  const char* yes;
  const char* no;
};
constexpr KindText kindTexts[] = {
    {MessageKind::Sms, "MessageSms", "SMS", "Die SMS an", "dem SMS-Dienst übergeben", "Angekommen", "Nicht angekommen"},
    {MessageKind::Email, "MessageEmail", "E-Mail", "Die E-Mail an", "dem Mailserver übergeben", "Angekommen",
     "Nicht angekommen"},
    {MessageKind::Letter, "MessageLetter", "Brief", "Der Brief an", "zum Drucken gegeben", "Gedruckt",
     "Nicht gedruckt"},
    {MessageKind::CallList, "MessageCallList", "Anrufliste", "Die Anrufliste mit", "zum Drucken gegeben", "Gedruckt",
     "Nicht gedruckt"},
    {MessageKind::WordLetter, "MessageWordLetter", "Word", "Der Word-Serienbrief an", "an Word übergeben", "Erstellt",
     "Nicht erstellt"},
    {MessageKind::DataFile, "MessageDataFile", "Datei", "Die Datendatei mit", "geschrieben", "Erstellt",
     "Nicht erstellt"},
    {MessageKind::OrderList, "MessageOrderList", "Bestellliste", "Die Bestellliste mit", "zum Drucken gegeben",
     "Gedruckt", "Nicht gedruckt"}};

const KindText& textOf(MessageKind kind) {
  for (const KindText& text : kindTexts)
    if (text.kind == kind) return text;
  return kindTexts[0];
}

/// Of a job's kind, or of an older record's name for it.
MessageKind kindOf(const QString& name) {
  for (const KindText& text : kindTexts)
    if (name == text.job || name == text.stored) return text.kind;
  return MessageKind::Sms;
}

const QStringList& jobKinds() {
  static const QStringList kinds = [] {
    QStringList all;
    for (const KindText& text : kindTexts) all << text.job;
    return all;
  }();
  return kinds;
}

constexpr char viaPool[] = "Pool";

/// What the message's job carries, as its receivers read it: whom it goes to, what it cost, the notification entry it
/// sends, and what an owed one says.
QString payloadOf(const OutgoingMessage& message) {
  const QJsonObject payload{{"recipient", message.recipient},
                            {"receiver", message.receiver},
                            {"units", message.units},
                            {"kd_nr", message.kd_nr},
                            {"entry", message.entry},
                            {"sent_on", message.sentOn.toString(Qt::ISODate)},
                            {"owed", message.owed},
                            {"text", message.text},
                            {"via", message.service == SmsService::Pool ? QString(viaPool) : QString()}};
  return QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact));
}

OutgoingMessage messageOf(MessageKind kind, const QString& payload) {
  const QJsonObject values = QJsonDocument::fromJson(payload.toUtf8()).object();
  return {.kind = kind,
          .recipient = values["recipient"].toString(),
          .receiver = values["receiver"].toString(),
          .units = values["units"].toInt(),
          .kd_nr = qint64(values["kd_nr"].toDouble()),
          .entry = qint64(values["entry"].toDouble()),
          .sentOn = QDate::fromString(values["sent_on"].toString(), Qt::ISODate),
          .owed = values["owed"].toBool(),
          .text = values["text"].toString(),
          .service = values["via"].toString() == viaPool ? SmsService::Pool : SmsService::Channel};
}

outbox::Job jobOf(const BegunMessage& begun) { return {textOf(begun.kind).job, begun.subject}; }

/// The job's row in the outbox.
Condition rowOf(const BegunMessage& begun) {
  return O::filiale == oSettings.ShopNumber && O::kind == QString(textOf(begun.kind).job) &&
         O::subject == begun.subject;
}

/// Takes over, in one commit, the records that older versions left of this workstation's messages, so that nothing
/// they owed or had in doubt is lost; each is removed there as it is taken over, so that it is taken over once.
void takeOverOlderRecords(Session& session) {
  const Condition mine = G::workstation == folders().workstation;
  if (!session.rows<G>(mine).exists()) return;
  Transaction transaction{session};
  transaction.names("Nachrichten früherer Versionen (übernommen)");
  for (const Row<G>& row : session.rows<G>(mine).all()) {
    const std::optional<Row<G>> held = session.hold<G>(row.recno());
    if (!held) continue;
    session.remove(*held);
    const OutgoingMessage message{.kind = kindOf(row[G::kind]),
                                  .recipient = row[G::recipient],
                                  .receiver = row[G::receiver],
                                  .units = int(row[G::units]),
                                  .kd_nr = row[G::kd_nr],
                                  .entry = row[G::kontrolle],
                                  .sentOn = row[G::sent_on],
                                  .owed = row[G::owed],
                                  .text = row[G::text],
                                  .service = row[G::via] == viaPool ? SmsService::Pool : SmsService::Channel};
    const bool handed = row[G::handed];
    session.insert(Row<O>{O::kind.to(QString(textOf(message.kind).job)),
                          O::subject.to(QUuid::createUuid().toString(QUuid::WithoutBraces)),
                          O::filiale.to(oSettings.ShopNumber), O::kassa_nr.to(oSettings.CashNumber),
                          O::workstation.to(folders().workstation), O::reach.to(qint64(outbox::Reach::Workstation)),
                          O::state.to(handed ? qint64(2) : qint64(1)), O::stored.to(row[G::begun]),
                          O::begun_by.to(handed ? folders().workstation : QString()),
                          O::begun.to(handed ? row[G::begun] : QDateTime()), O::payload.to(payloadOf(message))});
  }
  transaction.commit();
}

/// A message of this workstation's outbox.
struct Live {
  BegunMessage begun;
  OutgoingMessage message;
};
/// This workstation's messages that are owed or begun, the oldest first.
std::vector<Live> liveMessages(Session& session) {
  takeOverOlderRecords(session);
  std::vector<Live> live;
  for (const outbox::Job& job : outbox::owedJobs(session, jobKinds())) {
    const OutgoingMessage message = messageOf(kindOf(job.kind), job.payload);
    live.push_back({{job.subject, message.recipient, message.kind, message.owed, job.begun}, message});
  }
  return live;
}

/// Gives the units back and puts the entry back on the tab it came from, in the open transaction.
void takeBack(Session& session, const OutgoingMessage& message) {
  if (message.units != 0) changeSmsCredit(session, message.units);
  if (message.entry == 0) return;
  if (std::optional<Row<Kontrolle>> entry = session.hold<Kontrolle>(message.entry);
      entry && (*entry)[Kontrolle::gesendet] == message.sentOn) {
    entry->set(Kontrolle::gesendet, QDate());
    session.update(*entry);
  }
}

/// The job's row, held in the open transaction, while it is owed or begun.
std::optional<Row<O>> heldJob(Session& session, const BegunMessage& begun) {
  const std::optional<Row<O>> found = session.find<O>(rowOf(begun) && O::state > qint64(0));
  if (!found) return std::nullopt;
  std::optional<Row<O>> held = session.hold<O>(found->recno());
  if (!held || (*held)[O::state] == 0) return std::nullopt;
  return held;
}

/// Settles the job done as `done` says, in one commit; another desk cannot have it, since it is this workstation's. A
/// failure says what became of the message and what to answer when the program asks about it later.
void end(Session& session, const BegunMessage& begun, const QString& how, const QString& told,
         const std::function<void(const OutgoingMessage&)>& done) {
  try {
    Transaction transaction{session};
    transaction.names(messageNamed(begun.kind, begun.recipient).section(' ', 1) + how);
    // The credit's topic before any row, as the claim of an SMS takes them.
    if (begun.kind == MessageKind::Sms) transaction.lock(topicOf<Memdat>(), QString());
    const std::optional<Row<O>> record = heldJob(session, begun);
    if (!record) return;
    done(messageOf(begun.kind, (*record)[O::payload]));
    outbox::settleWith(session, jobOf(begun), StepState::Done);
    transaction.commit();
  } catch (const DataError& error) {
    throw DataError(told + "\n\n" + error.message(), error.detail());
  }
}

/// An owed message that did not go out is owed again, for the next chance, in a commit of its own. A failure says
/// what to answer when the program asks about it later.
void oweAgain(Session& session, const BegunMessage& begun) {
  try {
    Transaction transaction{session};
    transaction.names(messageNamed(begun.kind, begun.recipient).section(' ', 1) + " (nicht gesendet)");
    outbox::settleWith(session, jobOf(begun), StepState::Refused);
    transaction.commit();
  } catch (const DataError& error) {
    const KindText& text = textOf(begun.kind);
    throw DataError(QString("%1 ist nicht %2, doch das konnte nicht vermerkt werden. Fragt das Programm später danach, "
                            "antworten Sie bitte mit „%3“: sie geht dann noch einmal.\n\n")
                            .arg(messageNamed(begun.kind, begun.recipient), text.receiver, text.no) +
                        error.message(),
                    error.detail());
  }
}

/// Owes the messages in the open transaction, begun with it where `handed`.
std::vector<BegunMessage> owe(Session& session, const std::vector<OutgoingMessage>& messages, bool handed) {
  std::vector<BegunMessage> begun;
  for (const OutgoingMessage& one : messages) {
    const BegunMessage message{QUuid::createUuid().toString(QUuid::WithoutBraces), one.recipient, one.kind, one.owed,
                               handed};
    outbox::owe(session, {.kind = textOf(one.kind).job, .subject = message.subject, .payload = payloadOf(one)},
                handed ? outbox::Begin::AtCommit : outbox::Begin::Later);
    begun.push_back(message);
  }
  return begun;
}

/// Takes the units of the messages and owes them, as `oweMessages` says.
std::optional<std::vector<BegunMessage>> reserve(Session& session, const std::vector<OutgoingMessage>& messages,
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
  std::vector<BegunMessage> begun = owe(session, messages, handed);
  transaction.commit();
  return begun;
}

}  // namespace

QString messageNamed(MessageKind kind, const QString& recipient) {
  return QString(textOf(kind).subject) + ' ' + recipient;
}

std::optional<BegunMessage> oweMessageBegun(Session& session, const OutgoingMessage& message,
                                            std::optional<int> needed) {
  const std::optional<std::vector<BegunMessage>> begun = reserve(session, {message}, needed, true);
  if (!begun) return std::nullopt;
  return begun->front();
}

std::optional<std::vector<BegunMessage>> oweMessages(Session& session, const std::vector<OutgoingMessage>& messages,
                                                     std::optional<int> needed) {
  return reserve(session, messages, needed, false);
}

namespace {

/// Claims an owed message in a commit of its own, just before its receiver has it. Answers false where another send
/// has it or it is settled already: it is not to go out (again) now.
bool handingOver(Session& session, const BegunMessage& begun) {
  const StepResult claimed = outbox::claim(session, jobOf(begun));
  if (claimed.state == StepState::InDoubt) throw DataError(claimed.why);
  return claimed.state == StepState::Done;
}

/// Its receiver has taken it: the job is settled and the units stay taken.
void messageWentOut(Session& session, const BegunMessage& begun) {
  const KindText& text = textOf(begun.kind);
  end(session, begun, " (gesendet)",
      QString("%1 ist %2%3, doch das konnte nicht vermerkt werden. Fragt das Programm später danach, antworten Sie "
              "bitte mit „%4“.")
          .arg(messageNamed(begun.kind, begun.recipient), text.receiver,
               begun.kind == MessageKind::Sms ? " und bezahlt" : "", text.yes),
      [&](const OutgoingMessage& message) {
        // The supplier has the order list: its entry is ordered.
        if (begun.kind != MessageKind::OrderList) return;
        if (const std::optional<Row<Kontrolle>> entry = session.hold<Kontrolle>(message.entry))
          closeAsOrdered(session, {*entry}, message.sentOn);
      });
}

/// Its receiver has refused it: its units are given back and the job is settled, in one commit; a notification entry
/// goes back on the tab "zu benachrichtigen".
void messageNotTaken(Session& session, const BegunMessage& begun) {
  const KindText& text = textOf(begun.kind);
  end(session, begun, " (nicht gesendet)",
      QString("%1 ist nicht %2, doch das konnte nicht vermerkt werden. Fragt das Programm später danach, antworten "
              "Sie bitte mit „%3“.")
          .arg(messageNamed(begun.kind, begun.recipient), text.receiver, text.no),
      [&](const OutgoingMessage& message) { takeBack(session, message); });
}

}  // namespace

void settleMessage(Session& session, const BegunMessage& begun, const StepResult& result, bool refusedStaysOwed) {
  switch (result.state) {
    case StepState::Done: return messageWentOut(session, begun);
    case StepState::Refused:
      if (begun.owed && refusedStaysOwed) return oweAgain(session, begun);
      return messageNotTaken(session, begun);
    case StepState::InDoubt: return;
  }
}

QString unansweredText(const BegunMessage& begun, const QString& why) {
  const QString told = QString(
                           "%1 ist %2, doch es kam keine Antwort: ob das gelungen ist, ist nicht bekannt. Von selbst "
                           "wird nichts noch einmal gesendet; vor dem nächsten Versand fragt das Programm danach.")
                           .arg(messageNamed(begun.kind, begun.recipient), textOf(begun.kind).receiver);
  return why.isEmpty() ? told : told + '\n' + why;
}

SendRun sendInTurn(Session& session, const Sending& sending) {
  SendRun run;
  run.offline = !sending.online([&] {
    for (size_t i = 0; i < sending.count; ++i) {
      const std::optional<BegunMessage> begun = sending.claim(i);
      run.claimed = i + 1;
      if (!begun) continue;
      const StepResult result = sending.send(i, *begun);
      settleMessage(session, *begun, result, sending.refusedStaysOwed);
      sending.answered(i, *begun, result);
      switch (result.state) {
        case StepState::Done: ++run.done; break;
        case StepState::InDoubt: ++run.inDoubt; break;
        case StepState::Refused:
          ++run.refused;
          if (sending.atRefusal == AtRefusal::Stop) return;
          break;
      }
    }
  });
  return run;
}

SendRun sendReserved(Session& session, const std::vector<BegunMessage>& reserved, Sending sending) {
  sending.count = reserved.size();
  sending.claim = [&](size_t i) -> std::optional<BegunMessage> {
    try {
      if (!reserved[i].handed && !handingOver(session, reserved[i])) return std::nullopt;
    } catch (const DataError& error) {
      if (!sending.notHandedOver) throw;
      throw DataError(sending.notHandedOver(reserved[i]) + "\n\n" + error.message(), error.detail());
    }
    return reserved[i];
  };
  const SendRun run = sendInTurn(session, sending);
  // What was not handed over did not go out.
  for (size_t i = run.claimed; i < reserved.size(); ++i)
    if (!reserved[i].owed) messageNotTaken(session, reserved[i]);
  return run;
}

std::vector<MessageInDoubt> begunMessages(Session& session) {
  std::vector<MessageInDoubt> doubts;
  for (const Live& one : liveMessages(session)) {
    if (!one.begun.handed) continue;
    const std::optional<Row<O>> row = session.find<O>(rowOf(one.begun));
    doubts.push_back({.begun = one.begun, .message = one.message, .at = row ? (*row)[O::begun] : QDateTime()});
  }
  return doubts;
}

std::vector<MessageOwed> owedMessages(Session& session, MessageKind kind) {
  std::vector<MessageOwed> owed;
  for (const Live& one : liveMessages(session))
    if (!one.begun.handed && one.message.owed && one.message.kind == kind)
      owed.push_back({.begun = one.begun, .message = one.message});
  return owed;
}

bool messageOwedFor(const Session& session, qint64 entry) {
  if (entry == 0) return false;
  // Whichever workstation sends it, also one that has not taken over its older records yet.
  const std::vector<QString> kinds(jobKinds().begin(), jobKinds().end());
  for (const Row<O>& row : session.rows<O>(O::kind.in(kinds) && O::state > qint64(0)).all())
    if (messageOf(kindOf(row[O::kind]), row[O::payload]).entry == entry) return true;
  return session.rows<G>(G::kontrolle == entry).exists();
}

QString doubtText(const MessageInDoubt& doubt) {
  const KindText& text = textOf(doubt.message.kind);
  QString told = QString(
                     "%1 wurde am %2 um %3 Uhr %4, aber ob das gelungen ist, ist nicht bekannt: der Empfänger hat "
                     "nicht geantwortet, das Programm wurde dabei beendet oder die Verbindung zur Datenbank brach ab.")
                     .arg(messageNamed(doubt.message.kind, doubt.message.recipient), doubt.at.toString("dd.MM.yyyy"),
                          doubt.at.toString("HH:mm"), text.receiver);
  if (doubt.message.units != 0) told += QString(" Ihre %1 SMS-Einheit(en) sind abgebucht.").arg(doubt.message.units);
  return told + " Von selbst wird nichts noch einmal gesendet.";
}

namespace {

/// Gives back what this workstation's messages took that were owed by no action and never claimed, as a send cut off
/// leaves them, and settles them; for a time when this workstation sends nothing. An owed one stays.
void giveBackUnsent(Session& session) {
  for (const Live& one : liveMessages(session)) {
    if (one.begun.handed || one.message.owed) continue;
    messageNotTaken(session, one.begun);
  }
}

}  // namespace

void askAboutBegunMessages(Session& session, const AskUser& ask) {
  // What a send cut off had not handed over yet did not go out.
  giveBackUnsent(session);
  for (const MessageInDoubt& doubt : begunMessages(session)) {
    const KindText& text = textOf(doubt.message.kind);
    const QString given = doubt.message.units != 0 ? " die Einheiten werden zurückgebucht," : "";
    const QString notAgain =
        doubt.message.owed ? QString("%1: sie wird dann noch einmal gesendet.").arg(text.no)
        : doubt.message.kind == MessageKind::OrderList
            ? QString("%1: der Termin wird als „Bestellt“ erledigt; %2: er kommt in die nächste Bestellliste.")
                  .arg(text.yes, text.no)
        : doubt.message.entry != 0
            ? QString(
                  "%1:%2 und die Benachrichtigung kommt zurück nach „zu benachrichtigen“, für den nächsten "
                  "Versand.")
                  .arg(text.no, given)
            : QString("%1:%2 bei Bedarf bitte neu senden.").arg(text.no, given);
    const QString question =
        doubt.message.kind == MessageKind::Sms || doubt.message.kind == MessageKind::Email
            ? "Ist sie angekommen? Im Zweifel fragen Sie den Empfänger oder sehen beim Dienst nach."
            : "Ist das gelungen? Im Zweifel sehen Sie am Drucker oder im Ordner nach.";
    const int answer =
        ask(doubtText(doubt) + "\n\n" + question + "\n" + notAgain, {text.yes, text.no, "Später fragen"});
    if (answer == 1 || answer == 2)
      settleMessage(session, doubt.begun, {answer == 1 ? StepState::Done : StepState::Refused}, true);
  }
}

}  // namespace messaging
