#pragma once

#include <functional>
#include <optional>

#include "data/outbox/receiver.h"

// The loop of the outbox, beside the table's states (`outbox.h`): it finishes whatever a workstation owes by one way
// for every kind. A job in doubt is asked about by name, one owed is offered, claimed and done by its receiver, and
// each is settled as its step answers; a run stops as its caller's policy says.

namespace outbox {

/// Whether a job in doubt that the user put off (`Answer::Later`) is asked again in this run of the program, or left
/// for its next opening, the register's start or the closing's.
enum class PutOff { AskAgain, LeaveForTheRun };
/// Whether a run goes on after a job that its receiver refused, or stops there and leaves the rest unsent.
enum class AtRefusal { GoOn, Stop };
/// Whether a run goes on after a job whose receiver could not be reached (`StepResult::unreachable`), or stops there
/// and leaves the rest for the next chance, since it cannot be reached for them either.
enum class AtUnreachable { GoOn, Stop };
/// What becomes of the jobs that a run did not reach after a stop: left as they are, for the next chance, or given
/// back (settled as refused, so that their receiver gives back what they took and says whether they are owed again),
/// since what a send cut off never had did not go out.
enum class Unreached { Left, GivenBack };
/// Whether a job owed before, as read from the outbox, is first offered by its receiver where it asks ("Jetzt
/// drucken?"), or claimed and done at once, since the user has just asked for it or its sender sends it now (the
/// dunning window's "Mahnung drucken", the mail of an SMS top-up).
enum class Offer { First, Skipped };
/// What a run does after a job that failed, as its caller declares it for its receivers. Where the outbox cannot record
/// a claim or a settling, every run stops there, since the database takes none of the rest either, and the user reads
/// what is so (`unrecordedText`).
struct Policy {
  AtRefusal atRefusal = AtRefusal::GoOn;
  AtUnreachable atUnreachable = AtUnreachable::GoOn;
  Unreached unreached = Unreached::Left;
  Offer offer = Offer::First;
};

/// Refuses, each in a commit of its own, what this workstation owes that no receiver can do: a job of a kind that this
/// version has no receiver for, or whose payload does not read. Its row is kept as it is, for a look, and never done;
/// answers what the user is told of each, once: for the program's opening, where a user looks. What an older version
/// refused and this one can do is taken back first, to be asked about by name (`takeBackFromOlder`).
QStringList refuseUnreadable(Session& session);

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
  /// What a stop left and this workstation gave back unsent (`Unreached::GivenBack`), in its order, for its caller to
  /// name to the user.
  std::vector<Job> givenBack = {};
};
/// What a run finishes jobs with: the user whom its receivers ask and tell, what it does after a job that failed,
/// whether a job in doubt that the user put off in this run of the program is asked again, and what a window sees of
/// it go.
struct Run {
  User user;
  Policy policy = {};
  PutOff putOff = PutOff::AskAgain;
  Seen seen = {};
};
/// Finishes the jobs, in order, each as it stands: one that an action has just owed (`Kind::owe`) is claimed in a
/// commit of its own first (one that another workstation has is left to it, untold), one begun with its action goes at
/// once, one read from the outbox as owed (`owedJobs`, `jobsOf`) is offered first where its receiver asks (unless the
/// policy skips the offer), and one in
/// doubt is asked about by name (one that the user put off is left where `run.putOff` says so); one owed twice is
/// finished once. Each is done by its receiver and settled as it answers, and `run.seen` sees each. The run stops as
/// its policy says, and what a stop left of what was just owed is given back where the policy says so.
Ran finish(Session& session, const std::vector<Job>& jobs, const Run& run);
/// Finishes what this workstation owes of these kinds, the oldest first (`owedJobs`), as above.
Ran finish(Session& session, const Kinds& kinds, const Run& run);

}  // namespace outbox
