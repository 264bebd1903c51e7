#include "money/closing/windows/closing_steps.h"

#include "core/text.h"
#include "frame/printing/print.h"
#include "messaging/connection/rules/dial_up.h"
#include "money/cashbook/windows/repeatable.h"
#include "money/closing/rules/closing_report.h"
#include "money/exports/rules/closing_export.h"
#include "money/register/rules/fiscal_program.h"
#include "money/register/rules/owed_steps.h"
#include "platform/sms.h"

namespace money {
namespace {

std::optional<Row<Repolist>> requireReport(const QString& printtype) {
  const auto report = findReport(ReportKey{"", "PCKA", printtype});
  if (report && layoutExists((*report)[Repolist::cdosname])) return report;
  warn(REPORTNOTFOUND_LOC);
  return std::nullopt;
}

bool printlosung(const Session& session, const Row<Repolist>& entry, const ClosingSheet& sheet, const ClosedDay& day) {
  Report report;
  if (!guarded([&] { report = reportOf(entry, closingReport(session, sheet, day)); })) return false;
  if (oSettings.repedit != 1) return print(report, Destination::printer()).printed();
  editLayout(report);
  return true;
}

bool smsautosend(const QString& number, Decimal total) {
  bool sent = false;
  const bool online = messaging::whileOnline([&] {
    try {
      smspool::SendSMS(oSettings.nUserId, {number, closingSmsText(total), oSettings.email.trimmed(),
                                           joinFilled({oSettings.Title, oSettings.name1})});
      sent = true;
    } catch (const Error&) {
      waitwindow("kein conect");
    }
  });
  if (!online) waitwindow(NOCONNECT_LOC);
  return sent;
}

/// Runs a step that follows the stored closing until it succeeds or the user gives it up. The step tells why it failed.
void afterClosing(const ClosedDay& day, const QString& failure, const std::function<bool()>& step) {
  repeatable(QString("Der Tagesabschluss Nr. %1 ist gespeichert.\n").arg(day.number) + failure, step);
}

/// The report or the hand-over that the closing owes; what the user gives up stays owed, for the next closing or
/// start of the register.
void finishStep(Session& session, const Row<Repolist>& report, const ClosingSheet& sheet, const ClosedDay& day,
                OwedStep step) {
  const bool printing = step == OwedStep::ClosingReport;
  afterClosing(day, printing ? "Der Bericht wurde nicht gedruckt." : "Er wurde nicht an das Fiskalprogramm übergeben.",
               [&] {
                 const bool done = printing ? printlosung(session, report, sheet, day)
                                            : guarded([&] { handOverClosing(day.number, day.kabuchnr); });
                 return done && guarded([&] { settle(session, {step, QString::number(day.number)}); });
               });
}

void handOn(Session& session, const Row<Repolist>& report, const ClosingSettings& settings, const ClosingSheet& sheet,
            const ClosedDay& day) {
  for (const OwedStep owed : {OwedStep::ClosingReport, OwedStep::ClosingHandOver})
    finishStep(session, report, sheet, day, owed);
  for (const auto setting : {&Settings::smsautonum1, &Settings::smsautonum2}) {
    const QString number = oSettingSeek(setting).trimmed();
    if (number.isEmpty() || !settings.posts) continue;
    afterClosing(day, "Die SMS an " + number + " wurde nicht gesendet.",
                 [&] { return smsautosend(number, sheet.cash()); });
  }
  if (exportsClosings()) {
    afterClosing(day, "Er wurde nicht an die Buchhaltung übergeben.",
                 [&] { return guarded([&] { exportClosing(session, day.number, day.takings.day); }); });
  }
}

}  // namespace

void finishOwedClosings(Session& session) {
  const std::vector<Owed> owed = owedSteps(session, {OwedStep::ClosingReport, OwedStep::ClosingHandOver});
  if (owed.empty()) return;
  const auto report = requireReport("LOS");
  if (!report) return;
  for (const Owed& step : owed) {
    const qint64 number = step.subject.toLongLong();
    const ClosingSheet sheet = closingSheet(session, Bonstati::losung == number);
    if (sheet.days.empty()) continue;
    finishStep(session, *report, sheet, {sheet.days.front(), number, step.kabuchnr}, step.step);
  }
}

bool runClosing(Session& session, const ClosingRequest& request) {
  const auto report = requireReport("LOS");
  if (!report) return false;
  const ClosingSettings settings = closingSettings();
  const Closing closing = closeDays(session, settings, request);
  if (!closing.warning.isEmpty()) waitwindow(closing.warning);
  for (const ClosedDay& day : closing.days) handOn(session, *report, settings, closing.sheet, day);
  return true;
}

bool reprintClosings(const Session& session, const ClosingSheet& sheet) {
  const auto report = requireReport("RLOS");
  if (!report) return false;
  for (const ClosingDay& day : sheet.days)
    repeatable("Der Bericht wurde nicht gedruckt.", [&] { return printlosung(session, *report, sheet, {day}); });
  return true;
}

}  // namespace money
