#pragma once

#include <functional>
#include <optional>
#include <variant>

#include "data/outbox/kinds.h"
#include "data/outbox/step_result.h"
#include "data/session.h"

// The one outbox for what follows an action stored at a workstation and leaves the program: a printout, a hand-over to
// the fiscal or the accounting program, a file, a message, a push to the online calendar. A job goes from owed to
// begun to done: it is owed in the action's transaction, claimed in a commit of its own before its receiver is called,
// so that one that a kill cut off afterwards is never done again blindly, and settled as its step's result says (done,
// refused, in doubt). One begun and never known done is asked about by name before it goes again. The receiver of a
// kind says what its subject and payload are and how a job of it is done; the outbox knows none of them.

namespace outbox {

/// A job as the outbox hands it out: owed just now by an action (`Kind::owe`), or read from the outbox as owed or in
/// doubt (`owedJobs`, `jobsOf`). Only the outbox makes one, so that how it stands is what the outbox stored: `finish`
/// claims one just owed, does one begun with its action at once, offers one owed before and asks about one in doubt by
/// name. What it is about and its payload are its receiver's, handed to it as its kind's codecs read them; the text of
/// either is the outbox's alone.
class Job {
 public:
  /// Whether it is of that kind.
  bool is(const KindName& kind) const { return kind.name && kind_ == kind.name; }
  /// Begun by this workstation before and not known done: its receiver may have it already, and the user is asked.
  bool inDoubt() const { return stands_ == Stands::InDoubt; }
  /// When it was begun, where it was, as read from the outbox.
  const QDateTime& begunAt() const { return begunAt_; }

 private:
  /// How it stands as the outbox handed it out.
  enum class Stands {
    /// Owed by the action just now: claimed before its step, and given back where a stop leaves it and the run says so.
    JustOwed,
    /// Begun with the action (`Begin::AtCommit`): done at once.
    BegunWithAction,
    /// Owed before, as read from the outbox: offered where its receiver asks, then claimed.
    Owed,
    /// Begun before and not known done: asked about by name.
    InDoubt
  };
  Job(QString kind, QString subject, QString payload, Reach reach, Stands stands, QDateTime begunAt = {})
      : kind_(std::move(kind)),
        subject_(std::move(subject)),
        payload_(std::move(payload)),
        reach_(reach),
        stands_(stands),
        begunAt_(std::move(begunAt)) {}

  QString kind_;
  QString subject_;
  QString payload_;
  Reach reach_ = Reach::Workstation;
  Stands stands_ = Stands::JustOwed;
  QDateTime begunAt_;

  friend struct Stored;
  template <PayloadCodec C, SubjectCodec S>
  friend struct Kind;
};

/// Where a job is that this workstation found claimed or settled by another when it went to claim it: the workstation
/// that has it or had it last (empty where none had begun it), and whether it is still owed or begun there (`live`),
/// or settled (done, given up or refused).
struct Elsewhere {
  QString workstation;
  bool live = false;

  /// Where, as the user reads it: "am Arbeitsplatz PC2", "an einem anderen Arbeitsplatz".
  QString at() const;
};

struct User;
/// Whether the branch still owes the job of the kind about `subject`, whichever workstation owes it or has begun it.
template <PayloadCodec C, SubjectCodec S>
bool stillOwed(const Session& session, const Kind<C, S>& kind, const typename S::Subject& subject);
/// Prints the job of the kind about `subject` again at the user's word, as a copy by its receiver's `again` (a receipt
/// reprinted), whether it is still owed, begun or done already, with the payload that its row keeps: one still owed
/// or begun is then settled as done where the copy is. Answers the copy's result; `Refused` where the kind has no
/// copy.
template <PayloadCodec C, SubjectCodec S>
StepResult reprint(Session& session, const Kind<C, S>& kind, const typename S::Subject& subject, const User& user);

/// The one way into the outbox's table: a kind owes its jobs (`Kind::owe`), and only the outbox and its tests record a
/// job as it was stored, its subject's and payload's text as they stand (`oweAsStored`); what is looked up by a subject
/// is looked up by the text that its kind's codec writes.
class Owing {
  static Job record(Session& session, const QString& kind, const QString& subject, const QString& payload, Reach reach,
                    Begin begin);
  static void carryOn(Session& session, const Job& job, const QString& payload);
  static bool stillOwed(const Session& session, const KindName& kind, const QString& subject);
  static StepResult reprint(Session& session, const KindName& kind, const QString& subject, const User& user);
  template <PayloadCodec C, SubjectCodec S>
  friend struct Kind;
  template <PayloadCodec C, SubjectCodec S>
  friend bool stillOwed(const Session& session, const Kind<C, S>& kind, const typename S::Subject& subject);
  template <PayloadCodec C, SubjectCodec S>
  friend StepResult reprint(Session& session, const Kind<C, S>& kind, const typename S::Subject& subject,
                            const User& user);
  friend Job oweAsStored(Session& session, const Job& job, Begin begin);
};

template <PayloadCodec C, SubjectCodec S>
Job Kind<C, S>::owe(Session& session, const Subject& subject, const Payload& payload, Begin begin) const {
  return Owing::record(session, name, S::write(subject), C::write(payload), reach, begin);
}
template <PayloadCodec C, SubjectCodec S>
std::optional<typename S::Subject> Kind<C, S>::subjectOf(const Job& job) const {
  if (!job.is(*this)) return std::nullopt;
  return S::read(job.subject_);
}
template <PayloadCodec C, SubjectCodec S>
std::optional<typename C::Payload> Kind<C, S>::payloadOf(const Job& job) const {
  if (!job.is(*this)) return std::nullopt;
  if (std::optional<Payload> payload = C::read(job.payload_)) return payload;
  if constexpr (NamesUnread<C>)
    if (job.inDoubt()) return C::named(job.payload_);
  return std::nullopt;
}
template <PayloadCodec C, SubjectCodec S>
void Kind<C, S>::carryOn(Session& session, const Job& job, const Payload& payload) const {
  Owing::carryOn(session, job, C::write(payload));
}
template <PayloadCodec C, SubjectCodec S>
bool stillOwed(const Session& session, const Kind<C, S>& kind, const typename S::Subject& subject) {
  return Owing::stillOwed(session, kind, S::write(subject));
}
template <PayloadCodec C, SubjectCodec S>
StepResult reprint(Session& session, const Kind<C, S>& kind, const typename S::Subject& subject, const User& user) {
  return Owing::reprint(session, kind, S::write(subject), user);
}

/// What this workstation owes of these kinds, the oldest first: its own, those that its branch's workstations owe and
/// it may do (`Reach`), those that a workstation owes as the register of this one's number (a register's computer
/// replaced by a new one), and those of older versions without a workstation. What another workstation of this one's
/// register number owes is taken only where that workstation's program does not run (`mayBeRunning`): one that runs
/// may be sending it now. A job that another workstation has begun is left to that one, unless it was a register of
/// this one's number that no longer runs: this one then asks about it by name (`Job::inDoubt`), and it is settled as
/// the user answers. One that was never started after a commit in doubt
/// is owed again first (`reopenNeverStarted`).
std::vector<Job> owedJobs(Session& session, const Kinds& kinds);
/// The jobs of the kind that the workstation owes in this workstation's branch, owed or begun by whichever
/// workstation, the oldest first: for a receiver whose subject another workstation's job may hold (a maker's order
/// line that another desk's run marked), and which this one may finish. One is in doubt here where this workstation
/// began it.
std::vector<Job> jobsOf(const Session& session, const KindName& kind, const QString& workstation);
/// The same, and what that workstation began in doubt here too, once its program runs no more (`mayBeRunning`), so
/// that nothing of it can be going on there: to be asked about by name.
std::vector<Job> leftBy(const Session& session, const KindName& kind, const QString& workstation);
/// The jobs of these kinds that any workstation of any branch owes or has begun, the oldest first, for a receiver that
/// must know whether one for its subject may be on its way already (a notification entry's message).
std::vector<Job> liveJobs(const Session& session, const Kinds& kinds);
/// The jobs that this workstation stored begun with an action (`Begin::AtCommit`) whose commit was in doubt, and that
/// the database now knows was stored (`Database::wasStored`): their receiver was never called, so they are owed again,
/// to be done as originals. The database knows that, also in its next runs, until this has been done.
void reopenNeverStarted(Session& session);

/// The user's choice of `answers` (1 for the first), to the question.
using AskUser = std::function<int(const QString& question, const QStringList& answers)>;
/// What the user says of a job in doubt: do it again (a copy), it is done, it did not happen (it is refused: what it
/// took is given back, and it is owed again where its receiver says so), or ask later.
enum class Answer { Again, Done, Refused, Later };
/// One answer offered: "Kopie drucken", and what it means.
struct Choice {
  QString text;
  Answer answer;
};
/// A job in doubt asked about by name: the question names it ("Der Bon 000123 ist gespeichert. Ob er gedruckt wurde,
/// ist nicht bekannt …") and offers these answers, in this order.
struct Ask {
  QString question;
  std::vector<Choice> choices;

  /// Offers to do it again ("Kopie drucken", "Jetzt übergeben"), that it is done or not to be done ("Nicht drucken",
  /// "Ist übergeben") and, where given, to leave it for later.
  static Ask again(const QString& question, const QString& again, const QString& done, const QString& later = {});
};
/// A job in doubt done again at once, unasked, where doing it twice does no harm (a change of an event that exists).
struct Redo {};
/// A job in doubt settled as done, unasked, where there is nothing left to ask (its subject is gone, or needs it no
/// more); `what` is what is so, told where that cannot be recorded.
struct SettleDone {
  QString what = {};
};
/// What a receiver does about a job in doubt (`Receiver::doubt`): ask, redo or settle it.
using Doubt = std::variant<Ask, Redo, SettleDone>;
/// Whose a job is that an older version left in a table of its area, and how far it had come.
struct Left {
  QDateTime stored;
  /// The workstation that owes it, empty in rows of versions without one, with its branch and register. The branch is
  /// 0 where only that workstation knows it, which then makes the job its own (`ownLeftJobs`).
  QString workstation;
  qint64 filiale = 0;
  qint64 kassa_nr = 0;
  /// The workstation that had begun it, when, and with which action (`Begin::AtCommit`); empty where it was owed.
  QString begunBy = {};
  QDateTime begun = {};
  QString begunWith = {};
};
/// Takes over, for the opening of the shop and once, what older versions left owed in the tables of their areas, so
/// that nothing they owed is lost: each area's own taking over runs (`enrollCarryOver`).
void carryOverOlderJobs(Session& session);
/// Records, in the open transaction, the job of the kind that an older version of its area left in a table of its
/// own, its subject's and payload's text as that table holds them, as `left` says whose it is and how far it had come.
/// Begun, it is asked about by name. The kind must be declared (`declare`), as for `Kind::owe`; a subject or payload
/// that its codec does not read is refused when the jobs of its kind are finished.
void takeOver(Session& session, const KindName& kind, const QString& subject, const QString& payload, const Left& left);
/// Makes this workstation's jobs that another one took over without knowing its branch (`Left::filiale` 0) its own, in
/// its branch and register, in a commit of its own; for the opening of the shop, by an area that takes over so. Those
/// of a workstation that will never open the shop again (unknown to `terminal`, or without its folder in any of the
/// chain's installations) become this one's, what it had begun as begun here, to be asked about by name.
void ownLeftJobs(Session& session);
/// Enrolls what an area takes over at the opening from a table of its own where older versions kept its jobs (the
/// messages' `going_out`, the register's and the calendar's `owed_steps`); the area knows that table's rows and its
/// payloads, the outbox does not. Answers true.
bool enrollCarryOver(std::function<void(Session& session)> carryOver);

}  // namespace outbox
