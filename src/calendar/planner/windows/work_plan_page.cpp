/*
 * Shows one employee's work plan for a week by embedding a PlannerView and answering its questions
 * as both of its hosts. The row on which employees_ stands decides whose plan is shown; a row
 * change leads to rebuild, which reads the options again and builds the same day anew. The
 * templates beside it are pasted into the shown week, and shownWeek supplies the seven days for
 * both pasting and printing. Callers reach the page through the factory handed over at the end.
 */
#include <QLabel>
#include <QListWidget>

#include "calendar/planner/rules/work_plan.h"
#include "calendar/planner/windows/planner_view.h"
#include "core/clock.h"
#include "core/colours.h"
#include "core/dates.h"
#include "core/messages.h"
#include "core/text.h"
#include "frame/contracts/calendar.h"
#include "frame/contracts/messaging.h"
#include "frame/controls/button.h"
#include "frame/controls/grid.h"
#include "frame/controls/layout.h"
#include "frame/controls/list_box.h"
#include "frame/controls/month_calendar.h"
#include "frame/dialogs/prompts.h"
#include "frame/error_handler.h"
#include "frame/field_labels.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "frame/theme.h"
#include "frame/ui.h"
#include "frame/windows.h"

namespace calendar {
namespace {

QString fullName(const Record& employee) {
  return joinFilled({employee.value(Employ::em_anrede).toText().trimmed(),
                     employee.value(Employ::em_vorname).toText().trimmed(),
                     employee.value(Employ::em_name).toText().trimmed()});
}

/// The body of the week plan's e-mail, each line ended by a carriage return.
QString mailBody(const QString& weekHours) {
  QStringList lines{"Wochenstunden " + weekHours, ""};
  // Padded with blanks to 44 characters, so that the space for each answer begins at the same
  // character position.
  for (const QString line : {"Überstunden Vorwoche :", "Geleistete Mehrstunden:", "Überstunden heute       :"})
    lines << QString(line).leftJustified(44, ' ');
  lines << ""
        << "Begründung:";
  // join puts the return between the lines, so the last line needs one of its own.
  return lines.join('\r') + '\r';
}

/// "Dienstplan": the week view in its work-time mode on the current employee, the employees beside it, the month
/// calendar and the week templates.
class WorkPlanPageImpl : public WorkPlanPage, public PlannerHost, public WorkPlanHost {
 public:
  // The two cursors are taken from the host before the body runs, because the view receives this
  // page as its host there and planEmployee and workPlan answer from them.
  WorkPlanPageImpl(Session& session, WorkPlanPageHost& host)
      : session_(session), host_(host), employees_(host.planEmployees()), plan_(host.planRecords()) {
    setObjectName("pageTimeWork");
    view_ = new PlannerView(session_, *this, options(), nullptr);
    view_->setObjectName("contWeekView");
    // Picking a day folds the calendar away again, so the button's caption is set back by hand;
    // toggleCalendar is not involved.
    calendar_ = (new MonthCalendar("Olecalender71", calendarDay()))->onDateClick([this](QDate day) {
      calendar_->hide();
      view_->build(day);
      calendarToggle_->setText("Kalender ein");
    });
    calendar_->hide();
    calendarToggle_ = ui::button("cmdKalender", "Kalender ein", [this] { toggleCalendar(); })->withIcon("calendar3");
    templates_ = new ListBox("lstWochPlan", 24);
    QObject::connect(templates_, &QListWidget::itemDoubleClicked, templates_, [this] { renameTemplate(); });
    auto* addPlan = ui::button("cmdAddPlan", "Plan einfügen", [this] { pasteTemplate(); })->withIcon("clipboard-plus");
    addPlan->enabledWhen([this] { return !templates_->chosenText().isEmpty(); });
    auto* removePlan = ui::button("cmdRemovePlan", "Plan löschen", [this] { removeTemplate(); })->withIcon("trash");
    removePlan->enabledWhen([this] { return !templates_->chosenText().isEmpty(); });
    employeeGrid_ = new Grid("grdEmploy", employees_,
                             {{.caption = "",
                               .value = [](const Record&) { return Value(QString()); },
                               .chars = 2,
                               .icon = [this](const Record& row) { return markerOf(row); }},
                              {.caption = "Mitarbeiter/Verkäufer",
                               .value = [](const Record& row) { return Value(fullName(row)); },
                               .stretch = true},
                              {.caption = "",
                               .value = [](const Record&) { return Value(QString()); },
                               .chars = 3,
                               .look = [](const Record& row) { return colourCell(row); }}});
    employeeGrid_->setReadOnly(true);
    // Connected after view_ has been made, since rebuild uses it.
    employeeGrid_->onRowChanged([this] { rebuild(); });
    ui::fill(this, ui::row({ui::grow(employeeGrid_, 1), ui::grow(view_, 4),
                            ui::column({calendarToggle_, calendar_, ui::labelFor(templates_, "Definierte Wochenpläne"),
                                        ui::grow(templates_), addPlan, removePlan,
                                        ui::button("cmdDrucken", "Drucken", [this] { print(); })->withIcon("printer"),
                                        ui::row({"Wochenplan versenden", ui::button("cmdEmail", "email", [this] {
                                                                           mail();
                                                                         })->withIcon("envelope")})})}));
    loadTemplates();
  }

  // The grid is refreshed as well because its marker column depends on the current row. Reading
  // the options again picks up changed hours from the host, and passing shownDay keeps the week.
  void rebuild() override {
    employeeGrid_->refresh();
    view_->setOptions(options());
    view_->build(view_->shownDay());
  }

  // PlannerHost
  int shownBranch() const override { return host_.planBranch(); }
  // The page has no filter, day page or opening display of its own, so these answers are empty or
  // do nothing. A day asked for through showthreemonth is built in this view directly.
  PlannerFilter plannerFilter() const override { return {}; }
  bool checkraumaktiv() const override { return true; }
  void showthreemonth(QDate day) override { view_->build(day); }
  void showDayPage(QDate) override {}
  void lockScreen(bool locked) override { setUpdatesEnabled(!locked); }
  void shownOpening(const QString&, const QString&) override {}
  void custerweiterung(int) override {}

  // WorkPlanHost
  std::optional<Row<Employ>> planEmployee() const override {
    if (employees_.eof() || employees_[Employ::em_kurz].trimmed().isEmpty()) return std::nullopt;
    return Row<Employ>(employees_.record());
  }
  Cursor<Timework> workPlan() const override { return plan_; }
  bool workblockaccess() const override { return pastDaysGranted_; }
  // Nothing in this class takes the grant back, so it lasts as long as the page object.
  void grantWorkblockaccess() override { pastDaysGranted_ = true; }
  void timeplansChanged() override { loadTemplates(); }
  void backgroundPressed() override { toggleCalendar(); }

 private:
  PlannerOptions options() { return {.kind = PlannerKind::Week, .workPlan = this, .hourRange = host_.planHours()}; }

  // 29 February becomes 28 February; other days pass unchanged.
  static QDate calendarDay() {
    const QDate now = today();
    return now.month() == 2 && now.day() == 29 ? now.addDays(-1) : now;
  }

  // Compared by recid, so the marker stays with the current employee wherever the row is drawn.
  // With the cursor past its end, each row gets the "other" icon.
  QIcon markerOf(const Record& row) const {
    const bool shown = !employees_.eof() && row.value(Employ::recid) == employees_.value(Employ::recid);
    return icon(shown ? "employee_shown" : "employee_other");
  }

  static CellLook colourCell(const Record& row) {
    const qint64 colour = row.value(Employ::em_color).toInt();
    // A negative number means no colour and leaves the cell's look alone; 0 counts as a colour.
    return colour < 0 ? CellLook{} : CellLook{.background = colourOfNumber(colour)};
  }

  void toggleCalendar() {
    calendar_->setVisible(!calendar_->isVisible());
    // Read after the change, so the caption names what the next press does: "Kalender aus" while
    // the calendar is open. Presses on the view's background come here too.
    calendarToggle_->setText(calendar_->isVisible() ? "Kalender aus" : "Kalender ein");
  }

  void loadTemplates() { templates_->setEntries(timeplanNames(session_)); }

  // Gives seven entries, the first for the day on which the shown period starts. Without an
  // employee they are seven empty plans, so the length stays the same for its users. The half-hour
  // slots follow the hours the view shows, so other hours give other slots.
  std::vector<DayPlan> shownWeek() const {
    const HourGrid& hours = view_->hours();
    const auto employee = planEmployee();
    std::vector<DayPlan> week;
    const QDate monday = view_->shownPeriod().from;
    for (int index = 0; index < 7; ++index) {
      week.push_back(employee ? dayPlan(plan_, monday.addDays(index), (*employee)[Employ::em_kurz],
                                        absenceKinds(session_), halfHourEnds(hours.fromHour, hours.toHour))
                              : DayPlan{});
    }
    return week;
  }

  // The button's condition covers just the template, so the employee is checked here. The slots
  // are computed from the same hours as in shownWeek, so that the template and the days passed
  // with it match slot by slot.
  void pasteTemplate() {
    const auto employee = planEmployee();
    const QString name = templates_->chosenText();
    if (!employee || name.isEmpty()) return;
    const HourGrid& hours = view_->hours();
    guarded([&] {
      saveplantowork(session_, plan_, name, view_->shownPeriod().from, (*employee)[Employ::em_kurz],
                     halfHourEnds(hours.fromHour, hours.toHour), shownWeek());
    });
    // Runs whatever guarded returns, so the view is built again from the plan after a failure too.
    rebuild();
  }

  void removeTemplate() {
    const QString name = templates_->chosenText();
    // The question comes before the deletion, and another answer than yes leaves both the list and
    // the view as they are.
    if (name.isEmpty() || !confirm(DELETEREC_LOC, DELETEWARN_LOC, Answer::No)) return;
    guarded([&] { deleteTimeplan(session_, name); });
    loadTemplates();
    rebuild();
  }

  void renameTemplate() {
    const QString old = templates_->chosenText();
    if (old.isEmpty()) return;
    const QString name = getkabu("Terminplan umbenennen", old);
    // The list is loaded again just when guarded reports success; otherwise the entries shown
    // still stand.
    if (guarded([&] { renameTimeplan(session_, old, name); })) loadTemplates();
  }

  // Takes a text from the view by the object name of its label, so print and mail carry the same
  // week and hours as the screen. An unknown name gives an empty text, so a label renamed in the
  // view has to be renamed in the calls here as well.
  QString labelText(const char* name) const {
    const auto* label = view_->findChild<QLabel*>(name);
    return label ? label->text() : QString();
  }

  void print();

  // Does nothing without a current employee, whereas print tells the user to choose one. The hours
  // in the text come from the view's label, so they belong to the week that is shown.
  void mail() {
    const auto employee = planEmployee();
    if (!employee) return;
    const std::optional<windows::MessageOutcome> sent = DoFormRetVal(
        windows::comunic, {.kind = windows::MessageArguments::Kind::Email,
                           .cbetreff = "Wochenplan von " + joinFilled({(*employee)[Employ::em_name].trimmed(),
                                                                       (*employee)[Employ::em_vorname].trimmed()}),
                           .ctext = mailBody(labelText("lblWeekHours")),
                           .waits = true});
    // An empty result counts as not sent, just like one whose sendok is false.
    inform(sent && sent->sendok ? "Email wurde versendet!" : "Email wurde nicht versendet!", "Info");
  }

  Session& session_;
  WorkPlanPageHost& host_;
  Cursor<Employ> employees_;
  Cursor<Timework> plan_;
  PlannerView* view_;
  MonthCalendar* calendar_;
  Button* calendarToggle_;
  ListBox* templates_;
  Grid* employeeGrid_;
  /// Days before today may be changed: asked once, apart from the right that opened the page.
  bool pastDaysGranted_ = false;
};

void WorkPlanPageImpl::print() {
  const auto employee = planEmployee();
  if (!employee) return inform("Bitte zuerst einen Mitarbeiter wählen!");
  const qint64 number = (*employee)[Employ::em_color];
  // Negative numbers mean no colour, as in colourCell, but the report needs one, so a light blue
  // stands in.
  const QColor colour = number >= 0 ? colourOfNumber(number) : QColor(160, 200, 235);
  ReportData data =
      weekPlanReport(view_->shownPeriod().from, shownWeek(), colour, labelText("lblWoche"), labelText("lblWeekHours"));
  ::print(
      [&] {
        return reportOf(ReportKey{"ARBL", "KALE", "WORK"}, data.add(*employee));
      },
      Destination::asked("die Liste"));
}

// Initialising this constant hands the factory over at program start, without a call from
// elsewhere; the value itself is not read, hence maybe_unused. The page is created without a
// parent, so whoever asks for it has to give it one or delete it.
[[maybe_unused]] const bool provided = provideWorkPlanPage(
    [](Session& session, WorkPlanPageHost& host) -> WorkPlanPage* { return new WorkPlanPageImpl(session, host); });

}  // namespace
}  // namespace calendar
