#include "messaging/dispatch/rules/sending.h"

#include <map>

#include "core/messages.h"
#include "messaging/credit/rules/sms_credit.h"

namespace messaging {
Owing owing(std::vector<SmsMessage> messages, std::optional<int> needed) {
  return [messages = std::move(messages), needed](Session& session) { return oweMessages(session, messages, needed); };
}

Owing owingAtOnce(SmsMessage sms, std::optional<int> needed) {
  return [sms = std::move(sms), needed](Session& session) -> std::optional<std::vector<outbox::Job>> {
    const std::optional<outbox::Job> begun = oweMessageBegun(session, sms, needed);
    if (!begun) return std::nullopt;
    return std::vector{*begun};
  };
}

Owing owingAtOnce(MailMessage mail) {
  return [mail = std::move(mail)](Session& session) -> std::optional<std::vector<outbox::Job>> {
    try {
      return std::vector{*oweMessageBegun(session, mail)};
    } catch (const Refusal& refusal) {
      throw Refusal(refusedText(mail, refusal.message()));
    }
  };
}

void finishLeftMessages(Session& session, const outbox::User& user) {
  (void)outbox::finish(session, kinds::windowMessages, {.user = user});
}

Sent send(Session& session, const Send& how, const outbox::User& user) {
  Sent sent;
  // What a send cut off left is settled first, so that nothing goes out twice unasked.
  if (user.ask) finishLeftMessages(session, user);
  std::map<QString, size_t> placeOf;
  const outbox::Seen seen{.progress = how.progress, .answered = [&](const outbox::Job& job, const StepResult& result) {
                            sent.answers[placeOf.at(job.subject)] = result;
                            switch (result.state) {
                              case StepState::Done: ++sent.done; return;
                              case StepState::InDoubt:
                                ++sent.inDoubt;
                                sent.failures << unansweredText(job, result.why);
                                return;
                              case StepState::Refused: {
                                if (keptUnsent(job, result)) ++sent.kept;
                                const QString told = refusedText(job, result);
                                if (told.isEmpty()) return;
                                sent.failures << (how.actionKept ? how.actionKept(job) + '\n' + told : told);
                                return;
                              }
                            }
                          }};
  const outbox::Run run{
      // What the outbox could not record is told among the failures.
      .user = {{}, [&](const QString& told) { sent.failures << told; }, user.wait},
      .policy = {.atRefusal = how.refusalEndsIt ? outbox::AtRefusal::Stop : outbox::AtRefusal::GoOn,
                 .atUnreachable = how.unreachableEndsIt ? outbox::AtUnreachable::Stop : outbox::AtUnreachable::GoOn,
                 // What a stop left was never handed over: it gives back what it took.
                 .unreached = outbox::Unreached::GivenBack},
      .seen = seen};
  const auto owedAndFinished = [&] {
    std::optional<std::vector<outbox::Job>> owed;
    try {
      owed = how.owe(session);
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
    for (size_t i = 0; i < sent.jobs.size(); ++i) placeOf[sent.jobs[i].subject] = i;
    sent.reached = outbox::finish(session, sent.jobs, run).reached;
  };
  ConnectionBackend& connection = how.connection ? *how.connection : systemConnection();
  switch (how.line) {
    case Line::Taken:
      if (!whileOnline(owedAndFinished, connection)) sent.stop = NOCONNECT_LOC;
      break;
    case Line::TriedFirst:
      if (!whileOnline(owedAndFinished, connection)) owedAndFinished();
      break;
    case Line::NotTaken: owedAndFinished(); break;
  }
  sent.creditLeft = smsCredit(session);
  return sent;
}

}  // namespace messaging
