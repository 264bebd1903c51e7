#include "messaging/dispatch/rules/sending.h"

#include <map>

#include <set>
#include <tuple>

#include "core/messages.h"
#include "data/procedures/histories.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/dispatch/rules/message_media.h"
#include "messaging/dispatch/rules/messages_shared.h"

namespace messaging {

Line lineOf(const KindText& text) { return text.medium.takesLine ? Line::Taken : Line::NotTaken; }

Owing owing(std::vector<SmsMessage> messages, std::optional<int> needed) {
  return {.owe = [messages = std::move(messages),
                  needed](Session& session) { return oweMessages(session, messages, needed); },
          .line = lineOf(smsText)};
}

Owing owingAtOnce(SmsMessage sms, std::optional<int> needed) {
  return {.owe = [sms = std::move(sms), needed](Session& session) -> std::optional<std::vector<MessageJob>> {
            const std::optional<MessageJob> begun = oweMessageBegun(session, sms, needed);
            if (!begun) return std::nullopt;
            return std::vector{*begun};
          },
          .line = lineOf(smsText)};
}

Owing owingAtOnce(MailMessage mail, Noted noted) {
  return {.owe = [mail = std::move(mail)](Session& session) -> std::optional<std::vector<MessageJob>> {
            try {
              return std::vector{*oweMessageBegun(session, mail)};
            } catch (const Refusal& refusal) {
              throw Refusal(refusedText(mail, refusal.message()));
            }
          },
          .line = lineOf(mailText),
          .noted = {std::move(noted)}};
}

Owing owedBefore(std::vector<MessageJob> messages, Line line) {
  return {.owe = [messages = std::move(messages)](Session&) { return std::optional(messages); }, .line = line};
}

namespace {

/// What the user reads of a message's answer that is no success, as every send words it: a doubt by
/// `unansweredText`, a refusal in its medium's words (`refusedText`, a user's SMS kept unsent saying so), with what its
/// action kept where the send says so; empty for one taken, or one whose receiver told it.
QString failureText(const MessageJob& message, const StepResult& result,
                    const std::function<QString(const MessageJob& message)>& actionKept) {
  switch (result.state) {
    case StepState::Done: return {};
    case StepState::InDoubt: return message.unansweredText(result.why);
    case StepState::Refused: {
      const QString told = message.refusedText(result);
      if (told.isEmpty()) return {};
      return actionKept ? actionKept(message) + '\n' + told : told;
    }
  }
  return {};
}

/// What went, in the words of each medium that says so, the SMS's before the mail's.
QString toldOf(const Sent& sent) {
  std::tuple<std::vector<SmsMessage>, std::vector<MailMessage>, std::vector<PrintMessage>, std::vector<SheetMessage>>
      went;
  for (size_t i = 0; i < sent.jobs.size(); ++i)
    if (sent.answers[i] && sent.answers[i]->state == StepState::Done)
      std::visit(
          [&](const auto& message) { std::get<std::vector<std::decay_t<decltype(message)>>>(went).push_back(message); },
          sent.jobs[i].message());
  QStringList told;
  std::apply(
      [&](const auto&... messages) {
        for (const QString& one : {sentText(messages)...})
          if (!one.isEmpty()) told << one;
      },
      went);
  return told.join('\n');
}

/// The customer's history entries that a run wrote, so that each is written once for the same customer, entry and
/// number or addresses.
using Written = std::set<std::tuple<qint64, int, QString>>;

/// Notes a message that went in its customer's history, as its medium does (`historyEntry`), given what its send notes
/// of it: the one writer of a message's history, at its send and when it goes later.
void noteWent(Session& session, const MessageJob& message, const Noted& noted, Written& written) {
  const std::optional<HistoryNote> note =
      std::visit([&](const auto& one) { return historyEntry(one, noted.kd_nr, noted.to); }, message.message());
  if (note && written.emplace(note->kd_nr, int(note->event), note->to).second)
    AddToKHistorie(session, note->kd_nr, 0, note->event, note->to);
}

/// Notes each message that went in its customer's history.
void noteWhatWent(Session& session, const Sent& sent, const std::vector<Noted>& noted) {
  Written written;
  for (size_t i = 0; i < sent.jobs.size(); ++i)
    if (sent.answers[i] && sent.answers[i]->state == StepState::Done)
      noteWent(session, sent.jobs[i], i < noted.size() ? noted[i] : Noted{}, written);
}

}  // namespace

namespace {

/// Finishes what this workstation's messages left, as `finishLeftMessages` says, on `line`.
void finishLeft(Session& session, const outbox::User& user, HeldLine& line) {
  // A kept SMS that the user sends now ("Jetzt senden") goes on the line.
  if (std::ranges::any_of(messagesLeft(session, {kinds::sms}),
                          [](const MessageJob& message) { return message.offeredToSend(); }))
    (void)line.take();
  // What goes again here and fails is told as a send tells it; what goes is noted as its send would have noted it.
  Written written;
  const outbox::Seen seen{.answered = [&](const outbox::Job& job, const StepResult& result) {
    // One that does not read as a message the outbox has refused and told.
    const std::optional<MessageJob> message = messageOf(job);
    if (!message) return;
    if (result.state == StepState::Done) noteWent(session, *message, {}, written);
    if (const QString told = failureText(*message, result, {}); !told.isEmpty() && user.tell) user.tell(told);
  }};
  (void)outbox::finish(session, kinds::windowMessages, {.user = user, .seen = seen});
}

}  // namespace

void finishLeftMessages(Session& session, const outbox::User& user) {
  HeldLine line;
  finishLeft(session, user, line);
}

SendRun::SendRun(Session& session, outbox::User user, ConnectionBackend* connection, bool finishesWhatWasLeft)
    : session_(session), user_(std::move(user)), line_(connection ? *connection : systemConnection()) {
  // What a send cut off left is settled first, so that nothing goes out twice unasked.
  if (user_.ask && finishesWhatWasLeft) finishLeft(session_, user_, line_);
}

Sent SendRun::send(const Send& how) {
  Session& session = session_;
  Sent sent;
  if (how.first && !how.first()) {
    sent.creditLeft = smsCredit(session);
    return sent;
  }
  std::map<MessageName, size_t> placeOf;
  const outbox::Seen seen{.progress = how.progress, .answered = [&](const outbox::Job& job, const StepResult& result) {
                            const size_t place = placeOf.at(subjectOf(job).value_or(MessageName()));
                            const MessageJob& message = sent.jobs[place];
                            sent.answers[place] = result;
                            if (result.state == StepState::Done) ++sent.done;
                            if (result.state == StepState::InDoubt) ++sent.inDoubt;
                            if (message.keptUnsent(result)) ++sent.kept;
                            if (const QString told = failureText(message, result, how.actionKept); !told.isEmpty())
                              sent.failures << told;
                          }};
  const outbox::Run run{
      // One in doubt among what it hands over is asked about by name; what the outbox could not record, and what a
      // receiver tells, is told among the failures.
      .user = {user_.ask, [&](const QString& told) { sent.failures << told; }, user_.wait},
      .policy = {.atRefusal = how.refusalEndsIt ? outbox::AtRefusal::Stop : outbox::AtRefusal::GoOn,
                 .atUnreachable = how.unreachableEndsIt ? outbox::AtUnreachable::Stop : outbox::AtUnreachable::GoOn,
                 // What a stop left was never handed over: it gives back what it took.
                 .unreached = outbox::Unreached::GivenBack,
                 // What it sends goes now, also what an action owed before (a top-up's mail).
                 .offer = outbox::Offer::Skipped},
      .seen = seen};
  const auto owedAndFinished = [&] {
    std::optional<std::vector<MessageJob>> owed;
    try {
      owed = how.owe.owe(session);
    } catch (const Refusal& refusal) {
      sent.stop = refusal.message();
      return;
    }
    if (!owed) {
      sent.stop = SMSPOOL_LOC;
      return;
    }
    sent.jobs = std::move(*owed);
    sent.answers.assign(sent.jobs.size(), std::nullopt);
    for (size_t i = 0; i < sent.jobs.size(); ++i) placeOf[subjectOf(sent.jobs[i].job()).value_or(MessageName())] = i;
    const outbox::Ran ran = outbox::finish(session, jobsOf(sent.jobs), run);
    sent.reached = ran.reached;
    // What the stop gave back never went: each is named, once.
    for (const outbox::Job& job : ran.givenBack)
      sent.failures << sent.jobs[placeOf.at(subjectOf(job).value_or(MessageName()))].givenBackText();
    noteWhatWent(session, sent, how.owe.noted);
    sent.told = toldOf(sent);
  };
  // The line, once for the run: a send that could not take it leaves it to the next to try again.
  const bool online = how.owe.line != Line::NotTaken && line_.take();
  if (how.owe.line == Line::Taken && !online) {
    sent.stop = NOCONNECT_LOC;
  } else {
    owedAndFinished();
  }
  sent.creditLeft = smsCredit(session);
  return sent;
}

Sent send(Session& session, const Send& how, const outbox::User& user) {
  SendRun run(session, user, how.connection, how.finishesWhatWasLeft);
  return run.send(how);
}

}  // namespace messaging
