#pragma once

#include "data/outbox/dispatch.h"
#include "data/tables/frame/repolist.h"
#include "frame/printing/print.h"
#include "messaging/dispatch/rules/staff_sms.h"
#include "money/closing/rules/closing.h"
#include "money/rules/owed_jobs.h"
#include "reports/report.h"

// What follows an action stored at the register, in the cash book or by the closing: its printout and its hand-overs
// to the fiscal and the accounting program, each a job of the outbox (`data/outbox/outbox.h`), owed
// with the action and done by the receiver of its kind (`money/windows/follow_up_receivers.cpp`). The windows finish
// what follows their own commit at once, and what a workstation still owes of its kinds when they open, both by
// `outbox::finish`.

namespace money {

/// On the workstation's printer without a dialog, or offered on the screen where it has none (`asStep` makes it a
/// step's result: a printout shown or declined there is done as the user decided).
PrintResult printOrOffer(const Report& report);

/// The layout of the closing report ("LOS") or of its reprint ("RLOS"); none, after a message, where it is missing.
std::optional<Row<Repolist>> closingReportEntry(const QString& printtype);
/// Prints a closing report as the layout `entry` makes it of what `data` answers, or opens the layout where the
/// setting `repedit` is 1. What `data` throws is told, and the report fails.
PrintResult printClosingReport(const Row<Repolist>& entry, const std::function<ReportData()>& data);
/// The same of a day of the sheet.
PrintResult printClosingReport(const Session& session, const Row<Repolist>& entry, const ClosingSheet& sheet,
                               const ClosedDay& day);
/// The report of the closing `number` as a step that follows the closing's commit, offered again until it is printed
/// or the user gives it up.
StepResult printReportOf(const Row<Repolist>& entry, const std::function<ReportData()>& data, qint64 number);
/// Finishes what a closing just stored owes of a day (`ClosedDay::owed`): its report, which its receiver prints of what
/// the closing counted, and then its hand-overs to the fiscal program and, where the firm exports its closings
/// (`exportsClosings`), to the accounting program.
void finishClosing(Session& session, const ClosedDay& day);
/// What the user is told of the closing's staff SMS that did not go out.
messaging::StaffSmsTold closingSmsTold();
/// Sends the staff's SMS of the closings that this workstation owes, on one line for all, by the outbox's receiver of
/// their kind, which asks about those in doubt by name and tells of each that did not go out
/// (`messaging::sendStaffSms`).
void finishClosingSms(Session& session);

}  // namespace money
