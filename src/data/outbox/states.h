#pragma once

#include "data/outbox/receiver.h"

// The table's states as the outbox alone changes them: a job claimed before its receiver is called, settled as its step
// answered, refused where no receiver can do it, and asked about by name; and what the outbox alone tells of them.
// Only the outbox's dispatch includes this; an area owes its jobs (`Kind::owe`) and finishes them (`dispatch.h`), so
// that no job is settled, claimed or asked about beside it (`scripts/check-layers` holds that).

namespace outbox {

struct Enrolled;

/// A job as its row stores it, which only the outbox reads and makes.
struct Stored {
  static const QString& kind(const Job& job) { return job.kind_; }
  static const QString& subject(const Job& job) { return job.subject_; }
  static const QString& payload(const Job& job) { return job.payload_; }
  static Reach reach(const Job& job) { return job.reach_; }
  /// Begun: with its action, or before and not known done.
  static bool begun(const Job& job) {
    return job.stands_ == Job::Stands::BegunWithAction || job.stands_ == Job::Stands::InDoubt;
  }
  /// Owed by an action just now, or begun with it, rather than read from the outbox.
  static bool justOwed(const Job& job) {
    return job.stands_ == Job::Stands::JustOwed || job.stands_ == Job::Stands::BegunWithAction;
  }
  static bool beganWithAction(const Job& job) { return job.stands_ == Job::Stands::BegunWithAction; }
  /// Owed by an action just now, begun with it where `begun`.
  static Job owedNow(const QString& kind, const QString& subject, const QString& payload, Reach reach, bool begun) {
    return {kind, subject, payload, reach, begun ? Job::Stands::BegunWithAction : Job::Stands::JustOwed};
  }
  /// Read from the outbox: in doubt where `inDoubt`, else owed before.
  static Job read(const QString& kind, const QString& subject, const QString& payload, Reach reach, bool inDoubt,
                  const QDateTime& begunAt) {
    return {kind, subject, payload, reach, inDoubt ? Job::Stands::InDoubt : Job::Stands::Owed, begunAt};
  }
  /// The same job with the payload that its row holds now.
  static Job withPayload(const Job& job, const QString& payload) {
    Job stored = job;
    stored.payload_ = payload;
    return stored;
  }
};

/// What a kind's codecs say of a stored subject and payload: whether they read, why a payload does not where its codec
/// can say so (empty where not), and whether one that does not read still names what a job begun with it did, to be
/// asked about by name.
struct KindReader {
  static bool reads(const KindName& kind, const QString& payload) { return kind.reads_ && kind.reads_(payload); }
  static bool subjectReads(const KindName& kind, const QString& subject) {
    return kind.subjectReads_ && kind.subjectReads_(subject);
  }
  static QString unread(const KindName& kind, const QString& payload) {
    return kind.unread_ ? kind.unread_(payload) : QString();
  }
  static bool named(const KindName& kind, const QString& payload) { return kind.named_ && kind.named_(payload); }
  /// Whether it is a kind at all, made by `Kind`.
  static bool made(const KindName& kind) { return kind.name && kind.reads_; }
};

/// Who has a job after this workstation's claim (`claim`).
enum class [[nodiscard]] Claim {
  /// This workstation: its receiver is called now.
  Mine,
  /// Another workstation has claimed or finished it meanwhile: nothing is to be done here, and nothing failed.
  Elsewhere,
  /// The database could not record the claim: its receiver is not called, and the next chance offers it again.
  Unrecorded
};
/// Whether a settling was recorded (`settle`). Where not, the job stays begun, and the next start asks about it.
enum class [[nodiscard]] Settling { Recorded, Unrecorded };

/// Claims the job for this workstation in a commit of its own, before its receiver is called, and settles `done` as
/// done in the same commit.
Claim claim(Session& session, const Job& job, const std::optional<Job>& done = std::nullopt);
/// Claims the job and settles it as `step` says in one commit of its own, for a decision that calls no receiver (an
/// offer declined or given back, what a stopped run never reached): settled only where this workstation has it, so
/// that what another has claimed meanwhile stays with that one. `Elsewhere` where another had it, and nothing changed.
Claim claimAndSettle(Session& session, const Job& job, const StepResult& step);
/// Where the job is that a claim found elsewhere.
Elsewhere elsewhereOf(const Session& session, const Job& job);
/// Settles a job in a commit of its own as its step's result says: done, it is forgotten; refused, it is owed again,
/// for this or another workstation, unless its receiver forgets it (`Receiver::settles`, which keeps in the same
/// commit what the receiver keeps of it); in doubt, it stays begun, to be asked about by name, and nothing is written.
/// A job settled already is left, and so is one that another workstation has claimed and whose program may run: only
/// the workstation that claimed a job settles it, or, once its program has ended, the one that asked about it.
Settling settle(Session& session, const Job& job, const StepResult& step);
/// `settle` in the open transaction; a failure throws.
/// Answers whether the job was still owed or begun.
bool settleWith(Session& session, const Job& job, const StepResult& step);

/// Refuses the job in a commit of its own, since no receiver can do it: its rows are kept as they are, for a look, and
/// never done or owed again. Answers whether this refused it, which happens once; not where it was settled before or
/// the database could not record it, which leaves it for the next chance.
bool refuse(Session& session, const Job& job);
/// Takes back, each in a commit of its own, what an older version refused of this workstation's jobs and `reads` says
/// this one can do (a kind that it did not know, a payload in a newer version's envelope, `enveloped`): begun by this
/// workstation, so that it is asked about by name, since the older version told the user to see whether to do by
/// hand what it was to do. Answers those taken back.
std::vector<Job> takeBackFromOlder(Session& session, const std::function<bool(const Job&)>& reads);
/// The one way to ask about a job in doubt, by name. `Done` and `Refused` are settled here (`settle`; where that
/// cannot be recorded, `told` hears why); `Again` and `Later` leave it begun, for the caller to do it again now or to
/// leave it to the next chance.
Answer askAbout(Session& session, const Job& job, const Ask& doubt, const AskUser& ask,
                const std::function<void(const QString&)>& told);

/// The job of the kind about `subject` as its last row stores it, whatever its state; with no payload where none is.
Job lastStored(const Session& session, const KindName& kind, const QString& subject);
/// The receiver of the kind, none where its area has not enrolled one.
const Enrolled* receiverOf(const QString& kind);
/// What the next start does about a job whose settling after a step that ended as `settled` could not be recorded, or
/// (none) whose claim could not: the end of the one sentence that tells it (`unrecordedText`).
QString nextStartText(std::optional<StepState> settled);
/// What the user is told of a job refused so: one whose payload does not read (`knownKind`), or of a kind that this
/// version has no receiver for.
QString unreadableText(const Job& job, bool knownKind);
/// The one sentence for what the outbox could not record of a job: what is so, in its receiver's words (`told`), and
/// what the next start does about it (`nextStartText`). `settled` is the state of the step whose settling failed; none
/// where the claim failed, so that the job was not done.
QString unrecordedText(const Session& session, const Job& job, std::optional<StepState> settled);

}  // namespace outbox
