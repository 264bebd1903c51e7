#include "messaging/dispatch/rules/going_out.h"

#include "core/clock.h"
#include "core/paths.h"
#include "data/errors.h"
#include "data/tables/customers/kontrolle.h"
#include "data/tables/frame/memdat.h"
#include "data/tables/messaging/going_out.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/notifications/rules/lens_orders.h"

namespace messaging {
namespace {

using G = GoingOut;

/// How each kind is stored and named: its name in the record, what it is ("Die SMS an"), its receiver, and the user's
/// answers that it went out and that it did not.
struct KindText {
  MessageKind kind;
  const char* stored;
  const char* subject;
  const char* receiver;
  const char* yes;
  const char* no;
};
constexpr KindText kindTexts[] = {
    {MessageKind::Sms, "SMS", "Die SMS an", "dem SMS-Dienst übergeben", "Angekommen", "Nicht angekommen"},
    {MessageKind::Email, "E-Mail", "Die E-Mail an", "dem Mailserver übergeben", "Angekommen", "Nicht angekommen"},
    {MessageKind::Letter, "Brief", "Der Brief an", "zum Drucken gegeben", "Gedruckt", "Nicht gedruckt"},
    {MessageKind::CallList, "Anrufliste", "Die Anrufliste mit", "zum Drucken gegeben", "Gedruckt", "Nicht gedruckt"},
    {MessageKind::WordLetter, "Word", "Der Word-Serienbrief an", "an Word übergeben", "Erstellt", "Nicht erstellt"},
    {MessageKind::DataFile, "Datei", "Die Datendatei mit", "geschrieben", "Erstellt", "Nicht erstellt"},
    {MessageKind::OrderList, "Bestellliste", "Die Bestellliste mit", "zum Drucken gegeben", "Gedruckt",
     "Nicht gedruckt"}};

const KindText& textOf(MessageKind kind) {
  for (const KindText& text : kindTexts)
    if (text.kind == kind) return text;
  return kindTexts[0];
}

MessageKind kindOf(const QString& stored) {
  for (const KindText& text : kindTexts)
    if (stored == text.stored) return text.kind;
  return MessageKind::Sms;
}

Condition ofThisWorkstation() { return G::workstation == folders().workstation; }

constexpr char viaPool[] = "Pool";

BegunMessage begunOf(const Row<G>& row) {
  return {row.recno(), row[G::recipient], kindOf(row[G::kind]), row[G::owed], row[G::handed]};
}

OutgoingMessage outgoing(const Row<G>& row) {
  return {.kind = kindOf(row[G::kind]),
          .recipient = row[G::recipient],
          .receiver = row[G::receiver],
          .units = int(row[G::units]),
          .kd_nr = row[G::kd_nr],
          .entry = row[G::kontrolle],
          .sentOn = row[G::sent_on],
          .owed = row[G::owed],
          .text = row[G::text],
          .service = row[G::via] == viaPool ? SmsService::Pool : SmsService::Channel};
}

/// Gives the units back and puts the entry back on the tab it came from, in the open transaction.
void takeBack(Session& session, const Row<G>& record) {
  if (record[G::units] != 0) changeSmsCredit(session, int(record[G::units]));
  if (record[G::kontrolle] == 0) return;
  if (std::optional<Row<Kontrolle>> entry = session.hold<Kontrolle>(record[G::kontrolle]);
      entry && (*entry)[Kontrolle::gesendet] == record[G::sent_on]) {
    entry->set(Kontrolle::gesendet, QDate());
    session.update(*entry);
  }
}

/// Ends the record as `done` says, in one commit; another desk cannot have it, since it is this workstation's. A
/// failure says what became of the message and what to answer when the program asks about it later.
void end(Session& session, const BegunMessage& begun, const QString& how, const QString& told,
         const std::function<void(const Row<G>&)>& done) {
  try {
    Transaction transaction{session};
    transaction.names(messageNamed(begun.kind, begun.recipient).section(' ', 1) + how);
    // The credit's topic before any row, as the claim of an SMS takes them.
    if (begun.kind == MessageKind::Sms) transaction.lock(topicOf<Memdat>(), QString());
    const std::optional<Row<G>> record = session.hold<G>(begun.recno);
    if (!record) return;
    done(*record);
    session.remove(*record);
    transaction.commit();
  } catch (const DataError& error) {
    throw DataError(told + "\n\n" + error.message(), error.detail());
  }
}

/// In the open transaction. Answers false where it is handed over or forgotten already.
bool markHanded(Session& session, const BegunMessage& begun) {
  std::optional<Row<G>> record = session.hold<G>(begun.recno);
  if (!record || (*record)[G::handed]) return false;
  record->set(G::handed, true).set(G::begun, now());
  session.update(*record);
  return true;
}

/// An owed message that did not go out is owed again, for the next chance, in a commit of its own. A failure says
/// what to answer when the program asks about it later.
void oweAgain(Session& session, const BegunMessage& begun) {
  try {
    Transaction transaction{session};
    transaction.names(messageNamed(begun.kind, begun.recipient).section(' ', 1) + " (nicht gesendet)");
    if (std::optional<Row<G>> record = session.hold<G>(begun.recno)) {
      record->set(G::handed, false);
      session.update(*record);
    }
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

}  // namespace

QString messageNamed(MessageKind kind, const QString& recipient) {
  return QString(textOf(kind).subject) + ' ' + recipient;
}

std::optional<BegunMessage> beginSending(Session& session, const OutgoingMessage& message, std::optional<int> needed) {
  Transaction transaction{session};
  transaction.names(messageNamed(message.kind, message.recipient).section(' ', 1));
  const std::optional<std::vector<BegunMessage>> begun = reserveSending(session, {message}, needed);
  if (!begun) return std::nullopt;
  markHanded(session, begun->front());
  transaction.commit();
  BegunMessage handed = begun->front();
  handed.handed = true;
  return handed;
}

std::optional<std::vector<BegunMessage>> reserveSending(Session& session, const std::vector<OutgoingMessage>& messages,
                                                        std::optional<int> needed) {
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
  std::vector<BegunMessage> begun;
  for (const OutgoingMessage& one : messages) {
    const Row<G> record = session.insert(Row<G>{
        G::workstation.to(folders().workstation), G::kind.to(textOf(one.kind).stored), G::kontrolle.to(one.entry),
        G::sent_on.to(one.sentOn), G::kd_nr.to(one.kd_nr), G::receiver.to(one.receiver.left(G::receiver.width)),
        G::recipient.to(one.recipient.left(G::recipient.width)), G::units.to(one.units), G::begun.to(now()),
        G::owed.to(one.owed), G::text.to(one.text.left(G::text.width)),
        G::via.to(one.service == SmsService::Pool ? QString(viaPool) : QString())});
    begun.push_back({record.recno(), one.recipient, one.kind, one.owed});
  }
  transaction.commit();
  return begun;
}

bool handingOver(Session& session, const BegunMessage& begun) {
  Transaction transaction{session};
  transaction.names(messageNamed(begun.kind, begun.recipient).section(' ', 1));
  if (!markHanded(session, begun)) return false;
  transaction.commit();
  return true;
}

void messageWentOut(Session& session, const BegunMessage& begun) {
  const KindText& text = textOf(begun.kind);
  end(session, begun, " (gesendet)",
      QString("%1 ist %2%3, doch das konnte nicht vermerkt werden. Fragt das Programm später danach, antworten Sie "
              "bitte mit „%4“.")
          .arg(messageNamed(begun.kind, begun.recipient), text.receiver,
               begun.kind == MessageKind::Sms ? " und bezahlt" : "", text.yes),
      [&](const Row<G>& record) {
        // The supplier has the order list: its entry is ordered.
        if (begun.kind != MessageKind::OrderList) return;
        if (const std::optional<Row<Kontrolle>> entry = session.hold<Kontrolle>(record[G::kontrolle]))
          closeAsOrdered(session, {*entry}, record[G::sent_on]);
      });
}

void messageNotTaken(Session& session, const BegunMessage& begun) {
  const KindText& text = textOf(begun.kind);
  end(session, begun, " (nicht gesendet)",
      QString("%1 ist nicht %2, doch das konnte nicht vermerkt werden. Fragt das Programm später danach, antworten "
              "Sie bitte mit „%3“.")
          .arg(messageNamed(begun.kind, begun.recipient), text.receiver, text.no),
      [&](const Row<G>& record) { takeBack(session, record); });
}

void settleSent(Session& session, const BegunMessage& begun, const StepResult& result, bool refusedStaysOwed) {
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
      settleSent(session, *begun, result, sending.refusedStaysOwed);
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

std::vector<MessageInDoubt> messagesInDoubt(const Session& session) {
  std::vector<MessageInDoubt> doubts;
  for (const Row<G>& row : session.rows<G>(ofThisWorkstation() && G::handed == true).orderBy({G::begun}).all())
    doubts.push_back({.begun = begunOf(row), .message = outgoing(row), .at = row[G::begun]});
  return doubts;
}

int giveBackUnsent(Session& session) {
  const Rows<G> unsent = session.rows<G>(ofThisWorkstation() && G::handed == false && G::owed == false).all();
  for (const Row<G>& row : unsent) messageNotTaken(session, begunOf(row));
  return int(unsent.size());
}

std::vector<MessageOwed> messagesOwed(const Session& session, MessageKind kind) {
  std::vector<MessageOwed> owed;
  for (const Row<G>& row :
       session.rows<G>(ofThisWorkstation() && G::handed == false && G::owed == true && G::kind == textOf(kind).stored)
           .all()) {
    owed.push_back({.begun = begunOf(row), .message = outgoing(row)});
  }
  std::ranges::sort(owed, {}, [](const MessageOwed& one) { return one.begun.recno; });
  return owed;
}

bool isInDoubt(const Session& session, qint64 entry) {
  return entry != 0 && session.rows<G>(G::kontrolle == entry).exists();
}

void settleInDoubt(Session& session, const MessageInDoubt& doubt, bool wentOut) {
  if (wentOut) return messageWentOut(session, doubt.begun);
  if (!doubt.message.owed) return messageNotTaken(session, doubt.begun);
  oweAgain(session, doubt.begun);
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

void askAboutMessagesInDoubt(Session& session, const AskUser& ask) {
  // What a send cut off had not handed over yet did not go out.
  giveBackUnsent(session);
  for (const MessageInDoubt& doubt : messagesInDoubt(session)) {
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
    if (answer == 1 || answer == 2) settleInDoubt(session, doubt, answer == 1);
  }
}

}  // namespace messaging
