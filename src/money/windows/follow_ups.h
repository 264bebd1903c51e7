#pragma once

#include "data/tables/frame/repolist.h"
#include "money/closing/rules/closing.h"
#include "money/rules/owed_steps.h"
#include "reports/report.h"

// What follows an action stored at the register, in the cash book, by the closing or by a dunning letter: its printout
// and its hand-overs to the fiscal and the accounting program, each owed with the action, begun before it is made and
// forgotten once it is done. One that an earlier run began and never knew done is asked of the user, and a printout
// that may exist is printed as a copy.

namespace money {

/// What became of a printout.
enum class Outcome {
  /// Printed, or from the screen of a workstation without a printer printed or saved.
  Printed,
  /// Only looked at on the screen of a workstation without a printer.
  Shown,
  /// The user did not want it on the screen of a workstation without a printer.
  Declined,
  Failed
};
/// On the workstation's printer without a dialog, or offered on the screen where it has none.
Outcome printOrOffer(const Report& report);

/// Claims an owed step in a commit of its own before its receiver is called, forgetting `done` in it; false where
/// another workstation has it, or where that cannot be recorded (after `failure`, which says what is stored).
bool claim(Session& session, const Owed& owed, const QString& failure, const std::optional<Owed>& done = std::nullopt);
/// Forgets a step that is done. Where that cannot be recorded, says that it is done all the same (`done`) and that the
/// next start will ask about it.
void settleDone(Session& session, const Owed& owed, const QString& done);
/// The step failed before its receiver had it: owed again.
void releaseFailed(Session& session, const Owed& owed);

/// Hands a new cash-book entry over, which was begun with its commit; offered again until it is done or the user
/// gives it up, and what is given up stays owed.
void handOverEntry(Session& session, const QString& voucherNumber);
/// Whether a step in doubt that the user put off ("Später") in this run of the program is asked again: by the
/// register's start and the closing, but not by each new cash-book entry.
enum class PutOff { AskAgain, LeaveForTheRun };
/// The same for the entries among what this workstation owes (`owedSteps`).
void finishOwedEntries(Session& session, const std::vector<Owed>& owed, PutOff putOff = PutOff::AskAgain);
/// Forgets what the user put off in this run, which is then asked again as at the program's next opening.
void forgetPutOffSteps();

/// The layout of the closing report ("LOS") or of its reprint ("RLOS"); none, after a message, where it is missing.
std::optional<Row<Repolist>> closingReportEntry(const QString& printtype);
/// Prints a day's closing report as the layout `entry` makes it, or opens the layout where the setting `repedit` is 1.
Outcome printClosingReport(const Session& session, const Row<Repolist>& entry, const ClosingSheet& sheet,
                           const ClosedDay& day);
/// Prints the report of a closing just stored, which was begun with it, and hands the closing over to the fiscal
/// program and, where the firm exports its closings (`exportsClosings`), to the accounting program.
void finishClosing(Session& session, const Row<Repolist>& report, const ClosingSheet& sheet, const ClosedDay& day);
/// Prints, hands over and exports what the closings among what this workstation owes (`owedSteps`) still need, each
/// offered until it is done or given up, and sends the staff's SMS of the closings that it owes (`finishClosingSms`).
void finishOwedClosings(Session& session, const std::vector<Owed>& owed);
/// Sends the staff's SMS of the closings that this workstation owes, after asking about those in doubt by name, and
/// tells of each that did not go out (`messaging/dispatch/rules/staff_sms.h`).
void finishClosingSms(Session& session);

}  // namespace money
