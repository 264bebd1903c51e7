#include "data/outbox/dispatch.h"

#include <set>
#include <tuple>

#include "core/paths.h"
#include "data/outbox/for_tests.h"
#include "data/outbox/states.h"

namespace outbox {
namespace {

/// How a job comes to a run of the dispatch.
enum class Comes {
  /// Owed: claimed in a commit of its own before its step; one that another workstation has is left to it, untold.
  Owed,
  /// Owed, and first offered by its receiver (`Receiver::offer`, "Jetzt drucken?"), then claimed.
  Offered,
  /// Claimed just now, or begun with its action (`Begin::AtCommit`): its step is done at once.
  Begun,
  /// Begun in an earlier run and never known done: asked about by name (`askAbout`), and done again as a copy where the
  /// user says so.
  InDoubt
};
/// A job of a run, and how it comes.
struct Turn {
  Job job;
  Comes comes = Comes::Owed;
};
/// The jobs of a run through the dispatch, one at a time.
struct Turns {
  size_t count = 0;
  /// The i-th job, just before its step.
  std::function<std::optional<Turn>(size_t i)> next;
};

std::vector<Enrolled>& receivers() {
  static std::vector<Enrolled> enrolled;
  return enrolled;
}

/// The jobs in doubt that the user put off in this run, by workstation, kind and subject.
using Key = std::tuple<QString, QString, QString>;
std::set<Key>& putOff() {
  static std::set<Key> jobs;
  return jobs;
}
Key keyOf(const Job& job) { return {folders().workstation, Stored::kind(job), Stored::subject(job)}; }

/// Whether the receiver reads the job's subject and payload; the payload of one in doubt, to be asked about by name,
/// where it says what it did. A subject that does not read names nothing that a receiver could look up or ask about.
bool reads(const Enrolled* receiver, const Job& job, bool inDoubt) {
  if (!receiver) return false;
  const KindName& kind = receiver->kind;
  if (!KindReader::subjectReads(kind, Stored::subject(job))) return false;
  return KindReader::reads(kind, Stored::payload(job)) ||
         (inDoubt && Stored::begun(job) && KindReader::named(kind, Stored::payload(job)));
}

/// The receiver of the job, where it reads the job's payload; else the job is refused and the user told, once.
const Enrolled* readableBy(Session& session, const Job& job, bool inDoubt, const User& user) {
  const Enrolled* receiver = receiverOf(Stored::kind(job));
  if (reads(receiver, job, inDoubt)) return receiver;
  if (refuse(session, job)) user.tell(unreadableText(job, receiver != nullptr));
  return nullptr;
}

/// Settles the job as its step answered, and tells where that cannot be recorded. Answers whether it was.
bool settleAndTell(Session& session, const Job& job, const StepResult& result, const User& user) {
  if (settle(session, job, result) == Settling::Recorded) return true;
  user.tell(result.decided.isEmpty() ? unrecordedText(session, job, result.state)
                                     : result.decided + " " + nextStartText(result.state));
  return false;
}

/// Settles the job as the user or its receiver decided without a step (`Done`, `Refused`), and tells `what` is so where
/// that cannot be recorded. Answers whether it was.
bool settleAsDecided(Session& session, const Job& job, Answer answer, const QString& what, const User& user) {
  const StepState state = answer == Answer::Done ? StepState::Done : StepState::Refused;
  if (settle(session, job, {state}) == Settling::Recorded) return true;
  user.tell(what.isEmpty() ? nextStartText(state) : what + " " + nextStartText(state));
  return false;
}

/// What became of a job's step, where one was done, and whether its settling was recorded.
struct Outcome {
  std::optional<StepResult> step;
  bool recorded = true;
};

/// Tells what became of a job that another workstation had claimed or settled when this one went to claim it, in its
/// receiver's words.
void tellElsewhere(Session& session, const Enrolled& receiver, const Job& job, const User& user) {
  if (!receiver.elsewhere) return;
  if (const QString told = receiver.elsewhere(session, job, elsewhereOf(session, job)); !told.isEmpty())
    user.tell(told);
}

/// Settles a job owed and never begun as decided without a step, claimed in the same commit: what another workstation
/// has claimed meanwhile is left to it, and the user told so; what is settled here is told (`told`) once.
Outcome settleUnclaimed(Session& session, const Enrolled& receiver, const Job& job, StepState state,
                        const QString& what, const QString& told, const User& user) {
  switch (claimAndSettle(session, job, {state})) {
    case Claim::Mine:
      if (!told.isEmpty()) user.tell(told);
      return {};
    case Claim::Elsewhere: tellElsewhere(session, receiver, job, user); return {};
    case Claim::Unrecorded: user.tell(what.isEmpty() ? nextStartText(state) : what + " " + nextStartText(state));
  }
  return {std::nullopt, false};
}

/// Asks about a job in doubt by name and does it again where the user says so, until it is no longer in doubt or the
/// user leaves it. A copy that fails leaves it in doubt; a job done again by its own `send` is settled as it answers.
Outcome askAndRedo(Session& session, const Enrolled& receiver, const Job& job, QString cause, const User& user) {
  for (;;) {
    if (!receiver.doubt) return {};
    const Doubt doubt = receiver.doubt(session, job, cause, user);
    if (const auto* done = std::get_if<SettleDone>(&doubt))
      return {std::nullopt, settleAsDecided(session, job, Answer::Done, done->what, user)};
    const Ask* ask = std::get_if<Ask>(&doubt);
    const Answer answer = ask ? askAbout(session, job, *ask, user.ask, user.tell) : Answer::Again;
    if (answer == Answer::Later) {
      putOff().insert(keyOf(job));
      return {};
    }
    putOff().erase(keyOf(job));
    if (answer != Answer::Again) return {};
    // Only asked about by name, it is never done again: what it would do does not read.
    if (!KindReader::reads(receiver.kind, Stored::payload(job))) {
      if (refuse(session, job)) user.tell(unreadableText(job, true));
      return {};
    }
    if (receiver.again) {
      const StepResult copy = receiver.again(session, job, user);
      return {copy, copy.state != StepState::Done || settleAndTell(session, job, copy, user)};
    }
    const StepResult result = receiver.send(session, job, user);
    if (!settleAndTell(session, job, result, user)) return {result, false};
    if (result.state != StepState::InDoubt || receiver.asked != Asked::AtOnce) return {result};
    cause = result.why;
  }
}

/// Does one job of a run as it comes, and settles it.
Outcome doTurn(Session& session, const Run& run, const Turn& turn, const Enrolled& receiver) {
  const User& user = run.user;
  const Job& job = turn.job;
  if (turn.comes == Comes::InDoubt) {
    if (run.putOff == PutOff::LeaveForTheRun && putOff().contains(keyOf(job))) return {};
    return askAndRedo(session, receiver, job, {}, user);
  }
  if (turn.comes == Comes::Offered && receiver.offer) {
    const Offered offered = receiver.offer(session, job, user);
    if (offered.answer == Answer::Later) return {};
    // Declined or given back, it is settled only where this workstation claims it.
    if (offered.answer != Answer::Again)
      return settleUnclaimed(session, receiver, job,
                             offered.answer == Answer::Done ? StepState::Done : StepState::Refused, offered.what,
                             offered.told, user);
  }
  if (turn.comes != Comes::Begun) {
    switch (claim(session, job)) {
      case Claim::Mine: break;
      case Claim::Elsewhere: tellElsewhere(session, receiver, job, user); return {};  // no failure of its receiver
      case Claim::Unrecorded: user.tell(unrecordedText(session, job, std::nullopt)); return {std::nullopt, false};
    }
  }
  const StepResult result = receiver.send(session, job, user);
  if (!settleAndTell(session, job, result, user)) return {result, false};
  if (result.state == StepState::InDoubt && receiver.asked == Asked::AtOnce) {
    if (const Outcome again = askAndRedo(session, receiver, job, result.why, user); !again.recorded)
      return {result, false};
  }
  return {result};
}

}  // namespace

bool enrollReceiver(Enrolled receiver) {
  const KindName& kind = receiver.kind;
  if (!KindReader::made(kind)) qFatal("A receiver of the outbox names no kind.");
  if (receiverOf(kind.name)) qFatal("The outbox's kind %s has two receivers.", kind.name);
  receivers().push_back(std::move(receiver));
  return true;
}

const Enrolled* receiverOf(const QString& kind) {
  const std::vector<Enrolled>& all = receivers();
  const auto found = std::ranges::find_if(all, [&](const Enrolled& receiver) { return kind == receiver.kind.name; });
  return found == all.end() ? nullptr : &*found;
}

Kinds enrolledKinds() {
  Kinds kinds;
  for (const Enrolled& receiver : receivers()) kinds += receiver.kind;
  return kinds;
}

QStringList refuseUnreadable(Session& session) {
  QStringList told;
  // Before all, what only an older version could not read.
  (void)takeBackFromOlder(session, [](const Job& job) { return reads(receiverOf(Stored::kind(job)), job, false); });
  // One begun before is in doubt here, and asked about by name where it says what it did.
  for (const Job& job : ownJobs(session)) {
    const Enrolled* receiver = receiverOf(Stored::kind(job));
    if (reads(receiver, job, true)) continue;
    if (refuse(session, job)) told << unreadableText(job, receiver != nullptr);
  }
  return told;
}

QString unrecordedText(const Session& session, const Job& job, std::optional<StepState> settled) {
  const Enrolled* receiver = receiverOf(Stored::kind(job));
  const QString what =
      receiver && receiver->told ? receiver->told(session, job, settled.value_or(StepState::Refused)) : QString();
  return what.isEmpty() ? nextStartText(settled) : what + " " + nextStartText(settled);
}

namespace {

/// The one dispatch, which finishes every job, a message's among them: each job in turn is refused where no receiver
/// can read it (told once), claimed where it is only owed, done by its receiver and settled as it answers; one that its
/// step left in doubt is asked about at once where its receiver says so, and one in doubt from before is asked about by
/// name. The run stops as its `Policy` says, and where the outbox cannot record a claim or a settling, which the user
/// reads in one sentence (`unrecordedText`).
Ran dispatch(Session& session, const Turns& turns, const Run& run) {
  Ran ran;
  for (size_t i = 0; i < turns.count; ++i) {
    ran.reached = i + 1;
    if (run.seen.progress) run.seen.progress(i, turns.count);
    const std::optional<Turn> turn = turns.next(i);
    if (!turn) continue;
    const Enrolled* receiver = readableBy(session, turn->job, turn->comes == Comes::InDoubt, run.user);
    if (!receiver) continue;
    const Outcome outcome = doTurn(session, run, *turn, *receiver);
    if (outcome.step) {
      const StepResult& result = *outcome.step;
      ran.last = result;
      if (run.seen.answered) run.seen.answered(turn->job, result);
      switch (result.state) {
        case StepState::Done: ++ran.done; break;
        case StepState::InDoubt: ++ran.inDoubt; break;
        case StepState::Refused: ++ran.refused; break;
      }
    }
    if (!outcome.recorded) {
      ran.recorded = false;
      break;
    }
    if (!outcome.step) continue;
    if (outcome.step->unreachable && run.policy.atUnreachable == AtUnreachable::Stop) break;
    if (outcome.step->state == StepState::Refused && run.policy.atRefusal == AtRefusal::Stop) break;
  }
  if (run.seen.progress && ran.reached == turns.count) run.seen.progress(turns.count, turns.count);
  return ran;
}

}  // namespace

namespace {

/// How a job comes to a run, as it stands and as the run's policy says of one owed before.
Comes comesAs(const Job& job, const Policy& policy) {
  if (Stored::beganWithAction(job)) return Comes::Begun;
  if (job.inDoubt()) return Comes::InDoubt;
  return Stored::justOwed(job) || policy.offer == Offer::Skipped ? Comes::Owed : Comes::Offered;
}

}  // namespace

Ran finish(Session& session, const std::vector<Job>& given, const Run& run) {
  // A job owed twice (an appointment saved again before its push went) is one job, begun where either is: the outbox
  // claims and settles all its rows at once.
  std::vector<Job> jobs;
  for (const Job& job : given) {
    const auto known = std::ranges::find_if(jobs, [&](const Job& other) {
      return Stored::kind(other) == Stored::kind(job) && Stored::subject(other) == Stored::subject(job);
    });
    if (known == jobs.end()) {
      jobs.push_back(job);
    } else if (Stored::begun(job) && !Stored::begun(*known)) {
      *known = job;
    }
  }
  const Ran ran = dispatch(session,
                           {.count = jobs.size(),
                            .next =
                                [&](size_t i) {
                                  return std::optional(Turn{jobs[i], comesAs(jobs[i], run.policy)});
                                }},
                           run);
  // What a stop left of what was just owed was never handed over: where the caller says so, it is given back where
  // this workstation claims it, and where the database takes none of it, the next chance does that. What was read from
  // the outbox is left as it is.
  Ran finished = ran;
  if (run.policy.unreached == Unreached::GivenBack && ran.recorded)
    for (size_t i = ran.reached; i < jobs.size(); ++i) {
      if (!Stored::justOwed(jobs[i])) continue;
      const Claim claimed = claimAndSettle(session, jobs[i], {StepState::Refused});
      if (claimed == Claim::Mine) finished.givenBack.push_back(jobs[i]);
      if (claimed == Claim::Elsewhere)
        if (const Enrolled* receiver = receiverOf(Stored::kind(jobs[i])))
          tellElsewhere(session, *receiver, jobs[i], run.user);
      if (claimed == Claim::Unrecorded) {
        run.user.tell(unrecordedText(session, jobs[i], StepState::Refused));
        break;
      }
    }
  return finished;
}

Ran finish(Session& session, const Kinds& kinds, const Run& run) {
  return finish(session, owedJobs(session, kinds), run);
}

void forgetPutOff() { putOff().clear(); }

StepResult Owing::reprint(Session& session, const KindName& kind, const QString& subject, const User& user) {
  const Enrolled* receiver = receiverOf(kind.name);
  const Job job = lastStored(session, kind, subject);
  if (!receiver || !receiver->again || !KindReader::reads(receiver->kind, Stored::payload(job)))
    return {StepState::Refused};
  const StepResult copy = receiver->again(session, job, user);
  // One owed and never begun is settled where this workstation claims it; one begun here as it is.
  if (copy.state == StepState::Done && claimAndSettle(session, job, copy) == Claim::Unrecorded)
    user.tell(unrecordedText(session, job, copy.state));
  return copy;
}

}  // namespace outbox
