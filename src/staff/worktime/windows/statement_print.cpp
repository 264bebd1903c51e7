/*
 * Prints an employee's working-time statement from the Timework and Zeiterfass records of the
 * days. The right, the employee and the report layout are checked first, each with its own
 * message. The destination is settled before any records are read, so a cancelled choice costs no
 * queries. Two firms use a report picked by number instead of the one found by key.
 */
#include "staff/worktime/windows/statement_print.h"

#include "core/settings.h"
#include "core/variants.h"
#include "data/procedures/employees.h"
#include "frame/access/access.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "reports/layout_files.h"

namespace staff {
namespace {

const ReportKey statementReport{"ARBZ", "ARAZ", "MIAR"};
constexpr qint64 firmStatement = 10135;

Rows<Cursicht> statementRows(const Session& session, const Clocker& employee, Period days) {
  // The break threshold is 20 for two firms and 6 for the rest. The separator is a comma when the
  // setting is empty.
  const StatementRequest request{.name = employee.name,
                                 .code = employee.code,
                                 .days = days,
                                 .breakThreshold = isFirm("FARNETH", "VANTERO") ? 20 : 6,
                                 .separator = oSettings.PointToChar.isEmpty() ? "," : oSettings.PointToChar};
  return workingTimeStatement(
      request, session.rows<Timework>(Timework::hkurz.is(employee.code) && Timework::hdatum.within(days)).all(),
      session.rows<Zeiterfass>(Zeiterfass::kurznam.is(employee.code) && Zeiterfass::datum.within(days)).all());
}

}  // namespace

void printWorkingTimeStatement(const Session& session, const Clocker& employee, Period days, bool rightGranted) {
  if (!rightGranted && !granted("zeiterfass"))
    return refuse("Sie sind nicht berechtigt die Zeiterfassungsdaten zu drucken!");
  if (employee.code.isEmpty()) return inform("Bitte zuerst einen Mitarbeiter wählen!");
  const auto entry = findReport(statementReport);
  // The order of the tests matters: entry may be dereferenced for its layout name only once a
  // report has been found.
  if (!entry || !layoutExists((*entry)[Repolist::cdosname])) return warn(REPORTNOTFOUND_LOC);
  const Destination destination = isFirm("FARNETH") ? Destination::dialog() : askDestination("die Liste");
  // Either kind leaves nothing to print, so the function ends without a message.
  if (destination.kind == Destination::Kind::Cancelled || destination.kind == Destination::Kind::Nowhere) return;

  // A missing employee record does not stop the print; gnWostunden is then zero.
  const auto found = findEmployee(session, employee.code);
  const ReportData data =
      ReportData{{"gnWostunden", found ? (*found)[Employ::em_stunden] : Decimal()}, {"subtitle", employee.name}}.set(
          "rows", statementRows(session, employee, days));
  if (isFirm("FARNETH", "VANTERO")) {
    print([&] { return lilaReportOf(firmStatement, data); }, Destination::dialog());
  } else {
    print(reportOf(*entry, data), destination);
  }
}

}  // namespace staff
