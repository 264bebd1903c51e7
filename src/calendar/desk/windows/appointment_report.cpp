/*
 * Shows a modal form for a span, a date and an employee, and turns them into a list of
 * appointments to print or display. Printing runs in one pass: the span and date become a period,
 * the period and the employee become a selection, and the entries found for it become report rows.
 * The rows go to the global print call inside a function that builds the report.
 */
#include "calendar/appointments/rules/appointment_records.h"
#include "calendar/planner/rules/grid.h"
#include "calendar/planner/rules/shown_rows.h"
#include "core/clock.h"
#include "core/settings.h"
#include "frame/contracts/calendar.h"
#include "frame/controls/choices.h"
#include "frame/form.h"
#include "frame/printing/print.h"
#include "frame/ui.h"

namespace calendar {
namespace {

// The numbers are the values of the option group, and period() casts them back.
enum class Span { Day = 1, Week, Month };

/// Prints or shows the appointments of a day, a week or a month, of one employee or of all.
class AppointmentReport : public Form {
 public:
  AppointmentReport() : Form({.name = "wReportKalender", .caption = "Terminliste drucken", .modal = true}) {
    span_ = ui::optionInput("optZeitraum",
                            {{int(Span::Day), "Tag"}, {int(Span::Week), "Woche"}, {int(Span::Month), "Monat"}})
                ->withValue(int(Span::Day));
    day_ = ui::dateInput("txtDatum", today());
    // The empty code of this first entry is what print() takes for no staff filter.
    Choices staff{{QString(), "alle Mitarbeiter"}};
    for (const CalendarEmployee& employee : calendarEmployees(session(), int(oSettings.ShopNumber)))
      staff.push_back({employee.code, employee.code + "  " + employee.name});
    employee_ = ui::comboInput("comboMitarbeiter", staff)->withValue(QString());
    setContent(ui::fields({{"Zeitraum", span_}, {"Datum", day_}, {"Mitarbeiter", employee_}}));
    setbuttons({{Cmd::Print, "drucken", "Terminliste drucken oder anzeigen", [this] { print(); }, "printer"},
                {Cmd::Close, "schließen", "schließen"}});
  }

 private:
  // An invalid date counts as today. The day case leaves the switch and returns the same date
  // twice, so 15 May gives 15 May to 15 May.
  Period period() const {
    const QDate day = day_->value().toDate().isValid() ? day_->value().toDate() : today();
    switch (Span(span_->value().toInt())) {
      case Span::Week: return weekOf(day);
      case Span::Month: return Period::monthOf(day);
      case Span::Day: break;
    }
    return {day, day};
  }

  void print() {
    const Period shown = period();
    Selection selection{.period = shown, .filter = {}, .opening = Opening::fromSettings(), .hideBreaks = false};
    const QString code = employee_->value().toText();
    if (!code.isEmpty()) selection.filter.staff = {code};
    std::vector<ReportData> rows;
    for (const Entry& entry : entriesIn(session(), selection)) {
      // A full-day entry prints a word in place of its two times.
      rows.push_back(
          ReportData(entry.row)
              .set("tag", longDayCaption(entry.day))
              .set("zeit", entry.fullday ? QString("ganztägig") : timeText(entry.from) + " - " + timeText(entry.to)));
    }
    const QString who = code.isEmpty() ? QString("alle Mitarbeiter") : employee_->currentText();
    ::print(
        [&] {
          // Reads shown, who and rows by reference, so the builder must run before this call
          // returns.
          return reportOf(ReportKey{"LIST", "KALE", "TERM"},
                          ReportData()
                              .set("zeitraum", formatDate(shown.from) + " - " + formatDate(shown.to))
                              .set("mitarbeiter", who)
                              .set("rows", rows));
        },
        Destination::asked("die Terminliste"));
  }

  OptionGroup* span_ = nullptr;
  TextBox* day_ = nullptr;
  ComboBox* employee_ = nullptr;
};

}  // namespace
}  // namespace calendar

REGISTER_WINDOW(calendar::AppointmentReport, windows::reportkalender);
