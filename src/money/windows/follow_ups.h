#pragma once

#include "data/outbox/receivers.h"
#include "data/tables/frame/repolist.h"
#include "frame/printing/print.h"
#include "money/closing/rules/closing.h"
#include "money/rules/owed_jobs.h"
#include "reports/report.h"

// What follows an action stored at the register, in the cash book, by the closing or by a dunning letter: its printout
// and its hand-overs to the fiscal and the accounting program, each a job of the outbox (`data/outbox/outbox.h`), owed
// with the action, claimed before it is made and settled as its step's result says. One that an earlier run began and
// never knew done is asked of the user by name, and a printout that may exist is printed as a copy.

namespace money {

/// On the workstation's printer without a dialog, or offered on the screen where it has none (`asStep` makes it a
/// step's result: a printout shown or declined there is done as the user decided).
PrintResult printOrOffer(const Report& report);

/// Whether the outbox recorded a claim or a settling of a job (`outbox::claim`, `outbox::settle`). Where it could not,
/// the user reads `what` is so (what is stored, or that the job is done), and what the next start does about it; a job
/// that another workstation has is no failure.
bool recorded(const StepResult& result, const QString& what = {});

/// The user at this workstation, whom the receivers ask and tell through the frame's message boxes.
outbox::User deskUser();

/// Hands a new cash-book entry over, which was begun with its commit; offered again until it is done or the user
/// gives it up, and what is given up stays owed.
void handOverEntry(Session& session, const QString& voucherNumber);
/// Whether a step in doubt that the user put off ("Später") in this run of the program is asked again: by the
/// register's start and the closing, but not by each new cash-book entry.
enum class PutOff { AskAgain, LeaveForTheRun };
/// The same for the entries among what this workstation owes (`outbox::owedJobs`).
void finishOwedEntries(Session& session, const std::vector<outbox::Job>& owed, PutOff putOff = PutOff::AskAgain);
/// Prints the voucher of a new cash-book entry, which was begun with the entry's commit, as the original. A failure
/// says that the entry is stored and how to print the voucher from the cash book, and leaves it owed.
void printVoucher(Session& session, const outbox::Job& voucher);
/// Offers the vouchers among what this workstation owes (`outbox::owedJobs`): one never printed as the original, one
/// that may have been printed as a copy.
void finishOwedVouchers(Session& session, const std::vector<outbox::Job>& owed);

/// Forgets what the user put off in this run, which is then asked again as at the program's next opening.
void forgetPutOffSteps();

/// The layout of the closing report ("LOS") or of its reprint ("RLOS"); none, after a message, where it is missing.
std::optional<Row<Repolist>> closingReportEntry(const QString& printtype);
/// Prints a day's closing report as the layout `entry` makes it, or opens the layout where the setting `repedit` is 1.
PrintResult printClosingReport(const Session& session, const Row<Repolist>& entry, const ClosingSheet& sheet,
                               const ClosedDay& day);
/// Prints the report of a closing just stored, which was begun with it, and hands the closing over to the fiscal
/// program and, where the firm exports its closings (`exportsClosings`), to the accounting program.
void finishClosing(Session& session, const Row<Repolist>& report, const ClosingSheet& sheet, const ClosedDay& day);
/// Prints, hands over and exports what the closings among what this workstation owes (`outbox::owedJobs`) still need,
/// each offered until it is done or given up, and sends the staff's SMS of the closings that it owes
/// (`finishClosingSms`).
void finishOwedClosings(Session& session, const std::vector<outbox::Job>& owed);
/// Sends the staff's SMS of the closings that this workstation owes, after asking about those in doubt by name, and
/// tells of each that did not go out (`messaging/dispatch/rules/staff_sms.h`).
void finishClosingSms(Session& session);

}  // namespace money
