#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>

#include "data/outbox/outbox.h"
#include "platform/waiting.h"

// What a receiver of the outbox is: the one part of a follow-up that its area writes. Each area enrolls a receiver for
// each kind of job that it declares, and names every part of it, so that the compiler refuses a receiver that leaves
// one out: how it does a job, how one in doubt is asked about by name, how it is done again (a copy, never a second
// original), whether one owed is offered first, and what it keeps when a job is settled (a refused SMS gives its units
// back). The outbox's dispatch (`dispatch.h`) then does the rest for every kind alike.

namespace outbox {

/// What a window sees of a run (`Run::seen`): how far it has come, and what each job's step answered (a window's
/// progress and its list of what failed). Either may be left out.
struct Seen {
  std::function<void(size_t done, size_t of)> progress = {};
  std::function<void(const Job& job, const StepResult& result)> answered = {};
};

/// What a receiver asks of the user and tells: the questions go to `ask`, the messages to `tell`.
struct User {
  AskUser ask;
  std::function<void(const QString&)> tell;
  /// Watches a receiver's wait for what it hands over and may give it up (the frame's wait window); none where nobody
  /// watches.
  WaitObserver* wait = nullptr;
};

/// What a receiver's offer decided of a job owed and never begun (`Receiver::offer`), and what is so in its words
/// ("Der Bon 000123 wird nicht gedruckt."), told where the outbox cannot record it.
struct Offered {
  Offered(Answer answer, QString what = {}, QString told = {})  // NOLINT: an answer offers
      : answer(answer), what(std::move(what)), told(std::move(told)) {}
  Answer answer;
  QString what;
  /// What the user is told, once, where it is settled so: what a job given back had not handed over, and to whom.
  QString told;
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
/// leaves a part out, and `outbox::nothing` says that it has none of its own. It is enrolled for a kind of its codecs
/// (`enroll`), and each part is handed the job's subject and payload as those codecs read them, with the job they
/// belong to.
template <PayloadCodec C, SubjectCodec S = TextSubject>
struct Receiver {
  using Payload = typename C::Payload;
  using Subject = typename S::Subject;
  /// Does a job that this workstation has claimed, or begun with its action: the original. Answers what became of it.
  Part<StepResult(Session& session, const Job& job, const Subject& subject, const Payload& payload, const User& user)>
      send;
  /// What is done about a job in doubt, with the step's `cause` where it just left it in doubt (empty for one that an
  /// earlier run left): asked about by name (`Ask`), done again at once (`Redo`) or settled as done (`SettleDone`).
  /// Without this part, it is left begun, unasked.
  Part<Doubt(Session& session, const Job& job, const Subject& subject, const Payload& payload, const QString& cause,
             const User& user)>
      doubt;
  /// Does a job in doubt again, once the user says so: a copy, never a second original. A copy that fails leaves the
  /// job as much in doubt as it was, never owed as one not done. Without it, `send` does it again, settled as always.
  Part<StepResult(Session& session, const Job& job, const Subject& subject, const Payload& payload, const User& user)>
      again;
  /// Whether a job owed and never begun is done now, where its receiver asks ("Jetzt drucken?"): `Again` does it,
  /// `Done` and `Refused` have the outbox settle it so (the user declined it, its subject is gone, a send cut off
  /// before it had it), `Later` leaves it owed; without it, it is done. A receiver never settles a job itself.
  Part<Offered(Session& session, const Job& job, const Subject& subject, const Payload& payload, const User& user)>
      offer;
  /// In the transaction that settles a job, with its stored payload and the whole result of its step: what the receiver
  /// keeps of it. A refusal gives back what the job took; it answers whether the job is owed again or forgotten.
  /// Without it, a refused job is owed again.
  Part<bool(Session& session, const Job& job, const Subject& subject, const Payload& payload, const StepResult& result)>
      settles;
  /// What that transaction locks before any row of the outbox, in the order that the receiver's other writes take
  /// them (the SMS credit's topic).
  Part<void(Session& session)> locksFirst;
  /// What is so, for the user, where the outbox could not record what became of the job: done ("Der Bon 000123 ist
  /// gedruckt.") or not (`Refused`: "Der Bon 000123 ist gespeichert, wurde aber nicht gedruckt.", also where its claim
  /// could not be recorded); without it, or empty, only why.
  Part<QString(const Session& session, const Job& job, const Subject& subject, const Payload& payload, StepState state)>
      told;
  /// When a job that its step left in doubt is asked about.
  Given<Asked> asked;
  /// What the user is told where this workstation went to claim a job and found it claimed or settled by another
  /// (`Elsewhere`), in the words of its medium; without it, or empty, nothing is told.
  Part<QString(const Session& session, const Job& job, const Subject& subject, const Payload& payload,
               const Elsewhere& where)>
      elsewhere;
};

/// A receiver as the outbox's dispatch calls it, whatever its kind's subject and payload: each part reads the job's
/// subject and payload by the kind's codecs and hands them on. Made by `enroll` alone.
struct Enrolled {
  KindName kind;
  std::function<StepResult(Session&, const Job&, const User&)> send;
  std::function<Doubt(Session&, const Job&, const QString&, const User&)> doubt;
  std::function<StepResult(Session&, const Job&, const User&)> again;
  std::function<Offered(Session&, const Job&, const User&)> offer;
  std::function<bool(Session&, const Job&, const StepResult&)> settles;
  std::function<void(Session&)> locksFirst;
  std::function<QString(const Session&, const Job&, StepState)> told;
  Asked asked;
  std::function<QString(const Session&, const Job&, const Elsewhere&)> elsewhere;
};
/// Enrolls the receiver as the outbox calls it; a second receiver of a kind ends the program.
bool enrollReceiver(Enrolled receiver);

/// Enrolls the receiver of its kind, once. Its area does so in the receiver's own file, as a window registers itself:
/// `[[maybe_unused]] static const bool enrolled = outbox::enroll(kinds::a, {…});`. Answers true. A receiver whose
/// subject or payload is not its kind's does not compile; a second receiver of a kind is a fault of the program, which
/// ends it at its start with a message that names the kind.
template <PayloadCodec C, SubjectCodec S>
bool enroll(const Kind<C, S>& kind, Receiver<C, S> receiver) {
  using Payload = typename C::Payload;
  using Subject = typename S::Subject;
  // The dispatch hands a receiver only what reads; a settling reads what is stored by then.
  const auto read = [kind](const Job& job) { return kind.payloadOf(job).value_or(Payload{}); };
  const auto about = [kind](const Job& job) { return kind.subjectOf(job).value_or(Subject{}); };
  Enrolled enrolled{.kind = kind, .asked = *receiver.asked};
  if (receiver.send)
    enrolled.send = [read, about, part = receiver.send](Session& session, const Job& job, const User& user) {
      return part(session, job, about(job), read(job), user);
    };
  if (receiver.doubt)
    enrolled.doubt = [read, about, part = receiver.doubt](Session& session, const Job& job, const QString& cause,
                                                          const User& user) {
      return part(session, job, about(job), read(job), cause, user);
    };
  if (receiver.again)
    enrolled.again = [read, about, part = receiver.again](Session& session, const Job& job, const User& user) {
      return part(session, job, about(job), read(job), user);
    };
  if (receiver.offer)
    enrolled.offer = [read, about, part = receiver.offer](Session& session, const Job& job, const User& user) {
      return part(session, job, about(job), read(job), user);
    };
  if (receiver.settles)
    enrolled.settles = [read, about, part = receiver.settles](Session& session, const Job& job,
                                                              const StepResult& result) {
      return part(session, job, about(job), read(job), result);
    };
  if (receiver.locksFirst) enrolled.locksFirst = [part = receiver.locksFirst](Session& session) { part(session); };
  if (receiver.told)
    enrolled.told = [read, about, part = receiver.told](const Session& session, const Job& job, StepState state) {
      return part(session, job, about(job), read(job), state);
    };
  if (receiver.elsewhere)
    enrolled.elsewhere = [read, about, part = receiver.elsewhere](const Session& session, const Job& job,
                                                                  const Elsewhere& where) {
      return part(session, job, about(job), read(job), where);
    };
  return enrollReceiver(std::move(enrolled));
}
}  // namespace outbox
