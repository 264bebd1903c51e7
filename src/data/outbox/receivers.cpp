#include "data/outbox/receivers.h"

#include <set>
#include <tuple>

#include "core/paths.h"

namespace outbox {
namespace {

std::vector<Receiver>& receivers() {
  static std::vector<Receiver> enrolled;
  return enrolled;
}

/// The jobs in doubt that the user put off in this run, by workstation, kind and subject.
using Key = std::tuple<QString, QString, QString>;
std::set<Key>& putOff() {
  static std::set<Key> jobs;
  return jobs;
}
Key keyOf(const Job& job) { return {folders().workstation, job.kind, job.subject}; }

/// The receiver of the job, where it reads the job's payload; else the job is refused and the user told, once.
const Receiver* readableBy(Session& session, const Job& job, const User& user) {
  const Receiver* receiver = receiverOf(job.kind);
  if (receiver && receiver->kind.reads(job.payload)) return receiver;
  if (refuse(session, job)) user.tell(unreadableText(job, receiver != nullptr));
  return nullptr;
}

/// Settles the job as its step answered, and tells where that cannot be recorded.
void settleAndTell(Session& session, const Job& job, const StepResult& result, const User& user) {
  if (settle(session, job, result) == Settling::Unrecorded) user.tell(unrecordedText(session, job, result.state));
}

/// Asks about a job in doubt by name and does it again where the user says so, until it is no longer in doubt or the
/// user leaves it. A copy that fails leaves it in doubt; a job done again by its own `send` is settled as it answers.
/// Answers what became of the last step done again; none where none was.
std::optional<StepResult> askAndRedo(Session& session, const Receiver& receiver, const Job& job, QString cause,
                                     const User& user) {
  for (;;) {
    if (!receiver.doubt) return std::nullopt;
    const std::optional<Doubt> doubt = receiver.doubt(session, job, cause, user);
    if (!doubt) return std::nullopt;
    const Answer answer = doubt->choices.empty() ? Answer::Again : askAbout(session, job, *doubt, user.ask, user.tell);
    if (answer == Answer::Later) {
      putOff().insert(keyOf(job));
      return std::nullopt;
    }
    putOff().erase(keyOf(job));
    if (answer != Answer::Again) return std::nullopt;
    if (receiver.again) {
      const StepResult copy = receiver.again(session, job, user);
      if (copy.state == StepState::Done) settleAndTell(session, job, copy, user);
      return copy;
    }
    const StepResult result = receiver.send(session, job, user);
    settleAndTell(session, job, result, user);
    if (result.state != StepState::InDoubt || !receiver.askAtOnce) return result;
    cause = result.why;
  }
}

}  // namespace

bool enroll(Receiver receiver) {
  if (receiverOf(receiver.kind.name)) qFatal("The outbox's kind %s has two receivers.", receiver.kind.name);
  receivers().push_back(std::move(receiver));
  return true;
}

const Receiver* receiverOf(const QString& kind) {
  const std::vector<Receiver>& all = receivers();
  const auto found = std::ranges::find_if(all, [&](const Receiver& receiver) { return kind == receiver.kind.name; });
  return found == all.end() ? nullptr : &*found;
}

QStringList enrolledKinds() {
  QStringList kinds;
  for (const Receiver& receiver : receivers()) kinds << receiver.kind.name;
  return kinds;
}

QStringList refuseUnreadable(Session& session) {
  QStringList told;
  for (const Job& job : ownJobs(session)) {
    const Receiver* receiver = receiverOf(job.kind);
    if (receiver && receiver->kind.reads(job.payload)) continue;
    if (refuse(session, job)) told << unreadableText(job, receiver != nullptr);
  }
  return told;
}

QString unrecordedText(const Session& session, const Job& job, std::optional<StepState> settled) {
  const Receiver* receiver = receiverOf(job.kind);
  const QString what =
      receiver && receiver->told ? receiver->told(session, job, settled.value_or(StepState::Refused)) : QString();
  return what.isEmpty() ? nextStartText(settled) : what + " " + nextStartText(settled);
}

StepResult finish(Session& session, const Job& job, const User& user) {
  const Receiver* receiver = readableBy(session, job, user);
  if (!receiver) return {StepState::Refused};
  return finishWith(session, job, receiver->send(session, job, user), user);
}

StepResult finishWith(Session& session, const Job& job, const StepResult& result, const User& user) {
  const Receiver* receiver = receiverOf(job.kind);
  if (!receiver) return {StepState::Refused};
  settleAndTell(session, job, result, user);
  if (result.state == StepState::InDoubt && receiver->askAtOnce)
    (void)askAndRedo(session, *receiver, job, result.why, user);
  return result;
}

StepResult claimAndFinish(Session& session, const Job& job, const User& user) {
  const Receiver* receiver = receiverOf(job.kind);
  if (!receiver) return {StepState::Refused};
  const Claim claimed = claim(session, job);
  // Another workstation has it: no failure.
  if (claimed == Claim::Unrecorded) user.tell(unrecordedText(session, job, std::nullopt));
  if (claimed != Claim::Mine) return {StepState::Refused};
  return finish(session, job, user);
}

void finishOwed(Session& session, const QStringList& kinds, const User& user, PutOff putOffJobs,
                AtUnreachable atUnreachable) {
  finishOwed(session, owedJobs(session, kinds), user, putOffJobs, atUnreachable);
}

void finishOwed(Session& session, const std::vector<Job>& owed, const User& user, PutOff putOffJobs,
                AtUnreachable atUnreachable) {
  // A job owed twice (an appointment saved again before its push went) is one job, begun where either is: the outbox
  // claims and settles all its rows at once.
  std::vector<Job> jobs;
  for (const Job& job : owed) {
    const auto known = std::ranges::find_if(
        jobs, [&](const Job& other) { return other.kind == job.kind && other.subject == job.subject; });
    if (known == jobs.end()) {
      jobs.push_back(job);
    } else if (job.begun && !known->begun) {
      *known = job;
    }
  }
  for (const Job& job : jobs) {
    const Receiver* receiver = readableBy(session, job, user);
    if (!receiver) continue;
    std::optional<StepResult> step;
    if (job.begun) {
      if (putOffJobs == PutOff::LeaveForTheRun && putOff().contains(keyOf(job))) continue;
      step = askAndRedo(session, *receiver, job, {}, user);
    } else if ((receiver->offer ? receiver->offer(session, job, user) : Answer::Again) == Answer::Again) {
      const Claim claimed = claim(session, job);
      if (claimed == Claim::Unrecorded) user.tell(unrecordedText(session, job, std::nullopt));
      // Another workstation has it: no failure of its receiver.
      if (claimed == Claim::Mine) step = finish(session, job, user);
    }
    if (atUnreachable == AtUnreachable::Stop && step && step->unreachable) return;
  }
}

void forgetPutOff() { putOff().clear(); }

}  // namespace outbox
