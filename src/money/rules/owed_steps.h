#pragma once

#include "data/session.h"

// The steps that follow an action stored at a workstation (`OwedSteps`): a printout or a hand-over, recorded in the
// action's transaction, so that a step that a kill or a failure after the commit left undone is finished once, by the
// next start, closing or opening of the window that owes it. A step goes from owed to begun to done: it is begun in a
// commit before its receiver is called, so that one that a kill cut off afterwards is never done again blindly, and
// forgotten once it is done.

namespace money {

/// `CalendarPush`: an appointment's push to the online calendar (`calendar/appointments/rules/online_push.h`);
/// `ClosingExport`: a closing's files for its accounting program (`money/exports/rules/closing_export.h`).
/// `DunningLetter` is the branch's: any of its workstations may print it.
enum class OwedStep {
  ReceiptPrintout = 1,
  ClosingReport = 2,
  ClosingHandOver = 3,
  CashBookHandOver = 4,
  CalendarPush = 5,
  ClosingExport = 6,
  DunningLetter = 7
};

struct Owed {
  OwedStep step;
  /// The receipt's, the closing's, the cash-book entry's or the appointment's number; the dunned invoice's `rech_id`.
  QString subject;
  /// A closing's voucher number.
  QString kabuchnr = {};
  /// Begun by this workstation and not known done: the receiver may have it already.
  bool begun = false;
};

/// `AtCommit` where the receiver is called right after the commit: the step is begun with the action, which spares a
/// write of its own, and a kill before the receiver leaves it in doubt, as one after it would. A commit whose outcome
/// was in doubt calls no receiver, so once that action is known stored, the step is owed again (`reopenNeverStarted`).
enum class Begin { Later, AtCommit };

/// Records, in the open transaction, that this workstation owes the step.
void owe(Session& session, const Owed& owed, Begin begin = Begin::Later);
/// Claims the step for this workstation in a commit of its own, before its receiver is called, and forgets `done` in
/// the same commit. Answers false where another workstation has claimed or finished it meanwhile.
bool begin(Session& session, const Owed& owed, const std::optional<Owed>& done = std::nullopt);
/// Forgets the step, which is done: by its receiver, or left as the user decided.
void settle(Session& session, const Owed& owed);
/// The step failed before its receiver had it: it is owed again, for this or another workstation.
void release(Session& session, const Owed& owed);
/// What this workstation owes of these steps, the oldest first: its own, the branch's steps of every workstation, and
/// at a register the hand-overs of the branch's workstations without one. A step that another workstation has begun is
/// left to that one. One that was never started after a commit in doubt is owed again first, as by
/// `reopenNeverStarted`.
std::vector<Owed> owedSteps(Session& session, const std::vector<OwedStep>& steps);
/// Whether the branch still owes the step, whichever workstation owes it or has begun it.
bool stillOwed(const Session& session, const Owed& owed);
/// The steps that this workstation stored begun with an action (`Begin::AtCommit`) whose commit was in doubt, and that
/// the database now knows was stored (`Database::wasStored`): their receiver was never called, so they are owed
/// again, to be done as originals. The database knows that, also in its next runs, until this has been done.
void reopenNeverStarted(Session& session);

}  // namespace money
