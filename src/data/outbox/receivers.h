#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>

#include "data/outbox/outbox.h"

// The receivers of the outbox, each enrolled by its area for the kind of job it does: what it names a job in doubt,
// how it does one, how it does one again that may be done already (a copy, never a second original), and what it
// keeps when a job is settled (a refused SMS gives its units back). The outbox then finishes whatever a workstation
// owes by one way for every kind: a job in doubt is asked about by name, one owed is offered, claimed and done, and
// each is settled as its step answers.

namespace outbox {

/// What a receiver asks of the user and tells: the questions go to `ask`, the messages to `tell`.
struct User {
  AskUser ask;
  std::function<void(const QString&)> tell;
};

/// Whether a job in doubt that the user put off (`Answer::Later`) is asked again in this run of the program, or left
/// for its next opening, the register's start or the closing's (`forgetPutOff`).
enum class PutOff { AskAgain, LeaveForTheRun };
/// Whether a run goes on after a job that its receiver refused, or stops there and leaves the rest unsent.
enum class AtRefusal { GoOn, Stop };
/// Whether a run goes on after a job whose receiver could not be reached (`StepResult::unreachable`), or stops there
/// and leaves the rest for the next chance, since it cannot be reached for them either.
enum class AtUnreachable { GoOn, Stop };
/// What a run does after a job that failed, as its caller declares it for its receivers. Where the outbox cannot record
/// a claim or a settling, every run stops there, since the database takes none of the rest either, and the user reads
/// what is so (`unrecordedText`).
struct Policy {
  AtRefusal atRefusal = AtRefusal::GoOn;
  AtUnreachable atUnreachable = AtUnreachable::GoOn;
};

/// That a receiver has nothing of its own for a part: the outbox then does what that part says it does without it.
struct Nothing {};
inline constexpr Nothing nothing{};

/// A part that every receiver gives, if only as `outbox::nothing`. It has no default, so that a receiver that leaves
/// one out does not compile.
template <class Signature>
class Part;
template <class R, class... Args>
class Part<R(Args...)> {
 public:
  Part(Nothing) {}  // NOLINT: a part given as nothing
  template <class F>
    requires(!std::same_as<std::decay_t<F>, Part> && !std::same_as<std::decay_t<F>, Nothing> &&
             std::is_invocable_r_v<R, F&, Args...>)
  Part(F call) : call_(std::move(call)) {}  // NOLINT: a part given as what it does
  explicit operator bool() const { return bool(call_); }
  R operator()(Args... args) const { return call_(std::forward<Args>(args)...); }

 private:
  std::function<R(Args...)> call_;
};

/// A value that every receiver gives: it has no default either.
template <class T>
class Given {
 public:
  template <class U>
    requires std::convertible_to<U, T>
  Given(U value) : value_(T(value)) {}  // NOLINT: a value given as it is
  operator const T&() const { return value_; }  // NOLINT: read as the value
  const T& operator*() const { return value_; }
  const T* operator->() const { return &value_; }

 private:
  T value_;
};

/// When a job that its step left in doubt is asked about.
enum class Asked {
  /// At once, while the user is there: a hand-over, which the user can look up in its program.
  AtOnce,
  /// Before its next chance: a printout, a message.
  BeforeItsNextChance
};

/// A receiver names every part, so that a new kind of job cannot forget one: the compiler refuses a receiver that
/// leaves a part out, and `outbox::nothing` says that it has none of its own.
struct Receiver {
  /// The kind of job it does, as its area declares it: a job whose payload it does not read is refused, never sent.
  Given<KindName> kind;
  /// Does a job that this workstation has claimed, or begun with its action: the original. Answers what became of it.
  Part<StepResult(Session& session, const Job& job, const User& user)> send;
  /// How a job in doubt is asked about, by name, with the step's `cause` where it just left it in doubt (empty for one
  /// that an earlier run left). None where there is nothing left to ask: its subject is gone, or needs it no more; the
  /// receiver then settles it itself (`settle`) and tells the user so where it is worth telling. One without choices is
  /// done again at once, unasked, where doing it twice does no harm (a change of an event that exists). Without it,
  /// nothing is asked, and the job stays begun.
  Part<std::optional<Doubt>(Session& session, const Job& job, const QString& cause, const User& user)> doubt;
  /// Does a job in doubt again, once the user says so: a copy, never a second original. A copy that fails leaves the
  /// job as much in doubt as it was, never owed as one not done. Without it, `send` does it again, settled as always.
  Part<StepResult(Session& session, const Job& job, const User& user)> again;
  /// Whether a job owed and never begun is done now, where its receiver asks ("Jetzt drucken?"): `Again` does it,
  /// `Done` where the receiver has settled it itself (the user declined it, its subject is gone), `Later` leaves it
  /// owed; without it, it is done.
  Part<Answer(Session& session, const Job& job, const User& user)> offer;
  /// In the transaction that settles a job, with its stored payload and the whole result of its step: what the receiver
  /// keeps of it. A refusal gives back what the job took; it answers whether the job is owed again or forgotten.
  /// Without it, a refused job is owed again.
  Part<bool(Session& session, const Job& job, const StepResult& result)> settles;
  /// What that transaction locks before any row of the outbox, in the order that the receiver's other writes take
  /// them (the SMS credit's topic).
  Part<void(Session& session)> locksFirst;
  /// What is so, for the user, where the outbox could not record what became of the job: done ("Der Bon 000123 ist
  /// gedruckt.") or not (`Refused`: "Der Bon 000123 ist gespeichert, wurde aber nicht gedruckt.", also where its claim
  /// could not be recorded); without it, or empty, only why.
  Part<QString(const Session& session, const Job& job, StepState state)> told;
  /// When a job that its step left in doubt is asked about.
  Given<Asked> asked;
};

/// Enrolls the receiver of its kind, once. Its area does so in the receiver's own file, as a window registers itself:
/// `[[maybe_unused]] static const bool enrolled = outbox::enroll(…);`. Answers true. A second receiver of a kind is a
/// fault of the program, which ends it at its start with a message that names the kind.
bool enroll(Receiver receiver);
/// The receiver of the kind, none where its area has not enrolled one.
const Receiver* receiverOf(const QString& kind);
/// The kinds that have a receiver, in the order enrolled.
QStringList enrolledKinds();
/// Refuses, each in a commit of its own, what this workstation owes that no receiver can do: a job of a kind that this
/// version has no receiver for, or whose payload does not read. Its row is kept as it is, for a look, and never done;
/// answers what the user is told of each, once: for the program's opening, where a user looks.
QStringList refuseUnreadable(Session& session);

/// The one sentence for what the outbox could not record of a job: what is so, in its receiver's words (`told`), and
/// what the next start does about it (`nextStartText`). `settled` is the state of the step whose settling failed; none
/// where the claim failed, so that the job was not done.
QString unrecordedText(const Session& session, const Job& job, std::optional<StepState> settled);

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
/// A run of jobs through the dispatch, one at a time.
struct Run {
  size_t count = 0;
  /// The i-th job, just before its step; none where it is not to go now (another desk has its subject).
  std::function<std::optional<Turn>(size_t i)> next;
  /// Its step, where the caller does it with what it holds in hand (a message of a window, which has what it says; the
  /// closing's report of the sheet counted); else its receiver's `send`. Not for a job in doubt, which its receiver
  /// does again.
  std::function<StepResult(size_t i, const Job& job)> step = {};
  /// After its step is settled.
  std::function<void(size_t i, const Job& job, const StepResult& result)> answered = {};
  Policy policy = {};
  PutOff putOff = PutOff::AskAgain;
};
/// What a run did.
struct Ran {
  int done = 0;
  int refused = 0;
  int inDoubt = 0;
  /// How many jobs it came to; those after a stop it left as they are.
  size_t reached = 0;
  /// What the step of the last job that it did answered; none where it did none.
  std::optional<StepResult> last = {};
  /// False where the outbox could not record a claim or a settling, which ended the run.
  bool recorded = true;
};
/// The one dispatch, which finishes every job, a message's among them: each job in turn is refused where no receiver
/// can read it (told once), claimed where it is only owed, done by its step and settled as the step answers
/// (`settle`); one that its step left in doubt is asked about at once where its receiver says so (`askAtOnce`), and
/// one in doubt from before is asked about by name. The run stops as its `Policy` says, and where the outbox cannot
/// record a claim or a settling, which the user reads in one sentence (`unrecordedText`).
Ran dispatch(Session& session, const Run& run, const User& user);

/// Does a job that this workstation has just claimed, or begun with its action, by its receiver (`dispatch`). Answers
/// the step's result.
StepResult finish(Session& session, const Job& job, const User& user);
/// The same for a job whose step its caller did itself, with what it holds in hand and the stored rows do not keep
/// (the closing's counted cash), or as the user drives it at a window (a maker's order run, whose sending waits for
/// the maker's answer). Answers the step's result.
StepResult finishWith(Session& session, const Job& job, const StepResult& step, const User& user);
/// Claims the job first (`claim`), then finishes it; one that another workstation has is left to it, untold, and
/// answers `Refused`.
StepResult claimAndFinish(Session& session, const Job& job, const User& user);
/// Finishes what this workstation owes of these kinds, the oldest first (`dispatch`): a job in doubt is asked about by
/// name, one owed is offered, claimed and done; one owed twice is finished once.
void finishOwed(Session& session, const QStringList& kinds, const User& user, PutOff putOff = PutOff::AskAgain,
                Policy policy = {});
/// The same for jobs read already (`owedJobs`).
void finishOwed(Session& session, const std::vector<Job>& owed, const User& user, PutOff putOff = PutOff::AskAgain,
                Policy policy = {});
/// Forgets what the user put off in this run, which is then asked again as at the program's next opening.
void forgetPutOff();

}  // namespace outbox
