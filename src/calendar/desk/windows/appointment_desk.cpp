/*
 * Joins the planner pages with a side panel for day, branch, staff and tasks. A choice in the
 * panel leads to a rebuild of the page, which asks back through the overrides for the branch and
 * the filter. The tasks run beside this on a cursor of their own, which is filtered and read anew
 * after each change. Online appointments come in by two buttons: one asks the companion and waits,
 * the other takes what already lies there. Work on the database and on the handshake runs inside
 * `guarded`.
 */
#include "calendar/appointments/rules/appointment_records.h"
#include "calendar/desk/rules/calendar_refresh.h"
#include "calendar/desk/rules/tasks.h"
#include "calendar/desk/windows/branch_list.h"
#include "calendar/planner/windows/planner_desk.h"
#include "core/clock.h"
#include "core/colours.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "data/tables/frame/filialen.h"
#include "frame/contracts/calendar.h"
#include "frame/controls/choices.h"
#include "frame/controls/grid.h"
#include "frame/controls/menu.h"
#include "frame/controls/month_calendar.h"
#include "frame/message_box.h"
#include "frame/theme.h"
#include "frame/ui.h"
#include "frame/window_place.h"

namespace calendar {
namespace {

/// The appointment desk "Kalender": a month, a week or a day of the branch, a month calendar to pick the day, the
/// branch's staff and the shop's tasks.
class AppointmentDesk : public PlannerDesk {
 public:
  AppointmentDesk()
      : PlannerDesk({.name = "wDeskKalender", .caption = "Kalender", .size = {1340, 700}}, false),
        tasks_(session().fileselect<Tasks>()) {
    // This order also decides which task counts as the following one after a deletion.
    tasks_.neworderset(Tasks::by_begindat);
    // `side()` creates the controls that the overrides and `showTasks()` reach through pointers,
    // so the content is set before tasks or a page are shown.
    setContent(ui::row({side(), ui::grow(pages())}));
    std::vector<BarButton> buttons;
    // Without an online calendar there is nothing to refresh or check, so both buttons are left
    // out. The setting is read here once; a change shows when the desk is next opened.
    if (oSettingSeek(&Settings::onlinekalender) != 0) {
      buttons.push_back({Cmd::Revert, "Kalender aktualisieren", "Aktualisiert Online-Kalender", [this] { refresh(); },
                         "arrow-repeat"});
      buttons.push_back({Cmd::Remove, "Check", "Repariert Daten", [this] { check(); }, "wrench"});
    }
    buttons.push_back(
        {Cmd::Print, "drucken", "Terminlisten drucken", [] { DoForm(windows::reportkalender); }, "printer"});
    for (const BarButton& button : pageButtons()) buttons.push_back(button);
    buttons.push_back({Cmd::Back, "zurück", "zurück"});
    buttons.push_back({Cmd::Close, "schließen", "schließen"});
    setbuttons(buttons);
    showTasks();
    showStartPage();
    // A request left from before does not carry over into this desk.
    guarded([] { resetCalendarRequest(int(oSettings.ShopNumber)); });
  }

  // The prompt "Filiale wählen!" has no positive number, so the workstation's own branch stands in
  // for it.
  int shownBranch() const override {
    const int chosen = int(branches_->value().toInt());
    return chosen > 0 ? chosen : int(oSettings.ShopNumber);
  }
  // Differs from `shownBranch()` when no branch is chosen: the filter then names no branch at all
  // instead of falling back to the own one. With branch 3 chosen, both give 3.
  PlannerFilter plannerFilter() const override {
    PlannerFilter filter;
    if (const int chosen = int(branches_->value().toInt()); chosen > 0) filter.branches = {chosen};
    return filter;
  }
  bool checkraumaktiv() const override { return true; }

 private:
  // Changes the options for the day page only; the other pages keep what they are given.
  void adjustOptions(PlannerOptions& options, Page page) override {
    if (page == Page::Day) options.extraHours = extension_;
    // The day view goes extended with the extended planner alone.
    if (page == Page::Day) options.extended = oSettingSeek(&Settings::kalenderplus) > 0;
  }
  // The staff list can be used on the month page only, and the row spinner belongs to the week, so
  // both are set again according to the page.
  void afterBuild() override {
    staff_->setEnabled(page() == Page::Month);
    if (page() == Page::Week) view(Page::Week).showRowSpinner();
  }
  // Keeps the month calendar on the planner's day when that was changed elsewhere than in the
  // calendar.
  void dayChanged() override { calendar_->setSelectedDate(day_); }

  /// Asks the companion for the online calendar's appointments, waits for it, takes them in and closes.
  void refresh() {
    guarded([] { requestRefresh(int(oSettings.ShopNumber)); });
    // One second between readings and 49 waits make this last up to 49 seconds. The message counts
    // them from 1/50 to 49/50.
    const RefreshEnd end = awaitRefresh(
        [](int reading) { waitwindow(QString("Daten werden verarbeitet,......%1/50").arg(reading), Wait::Nowait); },
        std::chrono::seconds(1));
    if (end == RefreshEnd::TimedOut) {
      // Nothing is taken in on this path. What the companion hands in later is left for "Check" or
      // for the next extended view.
      inform("Kalenderdaten werden aus dem Internetkalender geladen\nder Vorgang kann noch etwas dauern!", "Info");
    } else if (guarded([this] { importCalendarData(session(), int(oSettings.ShopNumber)); })) {
      // Told only when `guarded` answers true, so a failed import is not reported as done.
      inform("Kalenderdaten wurden aus dem Internetkalender eingepflegt", "Info");
    }
    Release();
  }

  /// Takes in what a companion has handed in and not yet been taken.
  void check() {
    guarded([this] {
      // 0 is an ordinary answer, for a missing file as well as for one whose events are all known.
      const int added = importCalendarData(session(), int(oSettings.ShopNumber));
      waitwindow(QString("Es wurden %1 neue Termine eingelesen!").arg(added));
    });
    // Added appointments show only after the page has been built again.
    rebuildPage();
  }
  // Coming back to the desk builds the page anew, so that it shows the present appointments.
  void Activate() override { rebuildPage(); }
  bool Init() override {
    // The same size stands in the constructor, so a new default has to go into both places.
    takeStoredPlace(*this, {1340, 700});
    return true;
  }
  /// "schließen" keeps the place of the desk for this workstation; the end of the program does not.
  void tsclose() override {
    // The place is stored first, while the window still stands, and only then does the base close
    // it.
    guarded([this] { storePlace(*this); });
    PlannerDesk::tsclose();
  }

  QWidget* side() {
    calendar_ = new MonthCalendar("Olecalender71", today());
    calendar_->onDateClick([this](QDate day) { showthreemonth(day); });
    branches_ = branchList(session(), "comboFilialen", "Filiale wählen!");
    // The staff is filled first: this also takes back the chosen employee, so the page is not
    // built with one from the branch before.
    branches_->onChange([this] {
      fillStaff();
      rebuildPage();
    });
    staff_ = ui::comboInput("comboverkaufer", {});
    staff_->onChange([this] { rebuildPage(); });
    // Reads `branches_` and fills `staff_`, so both have to exist by now.
    fillStaff();
    // Ticked from the start, so the desk opens with the open tasks alone.
    auto* hideDone = ui::checkInput("chkTaskShow", "erledigt ausblenden", true)->onChange([this] { showTasks(); });
    hideDone_ = hideDone;
    taskGrid_ = new Grid("grdTasks", tasks_, taskColumns());
    // A double use of the menu numbers: activating a row does the same as the menu's entry for the
    // current task. A right click also passes on whether it hit the title, since only there the
    // task's own entries are offered.
    taskGrid_->onActivated([this] { taskMenu(2); })
        ->onRightClick([this](int column) { offerTaskMenu(column == titleColumn); })
        ->onRightClickBelowRows([this] { offerTaskMenu(false); });
    auto* heading = ui::label("Aufgaben", Label::Look::Heading);
    heading->setObjectName("lblAufgaben");
    auto* panel = new QWidget;
    panel->setFixedWidth(290);
    ui::fill(panel, ui::column({calendar_, branches_, staff_, heading, ui::grow(taskGrid_), hideDone}));
    return panel;
  }

  /// "Filiale wählen!" lists all employees by name, a branch its own by `sortnum`; ";99;" are nobody's.
  void fillStaff() {
    // The empty value stands for no employee and is chosen again at the end of each filling.
    Choices staff{{QString(), "bitte auswählen"}};
    const int branch = int(branches_->value().toInt());
    // An empty condition puts no limit on the rows, so all employees are read.
    const Condition whose = branch > 0 ? Employ::em_main == branch : Condition();
    for (const Row<Employ>& employee : session()
                                           .rows<Employ>(whose)
                                           .orderBy({branch > 0 ? SortKey(Employ::sortnum) : SortKey(Employ::em_name)})
                                           .all()) {
      if (employee[Employ::em_cfil].trimmed() == ";99;") continue;
      // The trimmed code is the value of the entry; name, code and the number with two decimals
      // are only its text.
      staff.push_back({employee[Employ::em_kurz].trimmed(), fullName(employee) + "  " +
                                                                employee[Employ::em_kurz].trimmed() + "  " +
                                                                formatNumber(employee[Employ::em_stunden], 2)});
    }
    staff_->setChoices(staff);
    staff_->setValue(QString());
  }

  // The position of the title in `taskColumns()`, counted from 0. A column put in before it moves
  // the title, and the right click would then compare with the wrong one.
  static constexpr int titleColumn = 2;
  // The done box can be ticked but not cleared again, in line with `markTaskDone`, which knows
  // only the one direction. The two columns that answer an empty value are there for their icon or
  // background alone.
  std::vector<GridColumn> taskColumns() {
    return {{.caption = "",
             .field = Tasks::erledigt,
             .editable = [](const Record& row) { return !row.value(Tasks::erledigt).toBool(); },
             .edited = [this] { taskDone(); }},
            {.caption = "",
             .value = [](const Record&) { return Value(); },
             .chars = 2,
             .icon = [](const Record& row) { return icon(priorityPicture(row.value(Tasks::prioritat).toText())); }},
            {.caption = "  Titel",
             .field = Tasks::ttitel,
             .stretch = true,
             .look =
                 [](const Record& row) {
                   const Row<Tasks> task(row);
                   return CellLook{.text = taskColour(task, today()), .struckOut = task[Tasks::erledigt]};
                 }},
            {.caption = "",
             .value = [](const Record&) { return Value(); },
             .chars = 2,
             // A task for nobody in particular carries a marker on white.
             .icon =
                 [](const Record& row) {
                   return row.value(Tasks::tcolor).toInt() < 0 ? icon("person-slash", QColor(128, 128, 128)) : QIcon();
                 },
             .look =
                 [](const Record& row) {
                   // 0 is already a colour number, so only a negative one, such as -1, gives the
                   // white that goes with the marker.
                   const qint64 colour = row.value(Tasks::tcolor).toInt();
                   return CellLook{.background = colour >= 0 ? colourOfNumber(colour) : QColor(Qt::white)};
                 }}};
  }

  void showTasks() {
    // The empty condition lifts the filter and brings the done tasks back.
    tasks_.setFilter(hideDone_->value().toBool() ? Tasks::erledigt == false : Condition());
    tasks_.requery();
    // The list starts over at its first task after each reading. A caller that wants another row
    // has to move the cursor afterwards and refresh the grid again.
    tasks_.first();
    taskGrid_->refresh();
  }

  void taskDone() {
    // Read before the list is filtered anew, after which the cursor stands on another task.
    const qint64 number = tasks_[Tasks::task_nr];
    // The tick has so far changed only the cursor's current row. It is taken back so that
    // `markTaskDone` makes the change itself, in its own transaction.
    tasks_.revertCurrent();
    guarded([&] { markTaskDone(session(), number); });
    showTasks();
  }

  /// On a title the menu serves that task; elsewhere in the grid it offers only a new one.
  void offerTaskMenu(bool onTitle) {
    // In an empty list the cursor is at its end, so a click cannot count as one on a task.
    // Deleting the done tasks further needs them to be shown, so that nobody deletes what the list
    // hides.
    const bool onTask = onTitle && !tasks_.eof();
    popup({{ADDNEWTASK_LOC, [this] { taskMenu(1); }, true, false, "plus-circle"},
           {EDITTASK_LOC, [this] { taskMenu(2); }, onTask, false, "folder2-open"},
           {},
           {DELTASK_LOC, [this] { taskMenu(4); }, onTask, false, "trash"},
           {DELERLTASK_LOC, [this] { taskMenu(5); }, onTask && !hideDone_->value().toBool(), false, "trash"}});
  }

  /// `gridpop`: 1 a new task, 2 the current one, 4 delete it, 5 delete the done ones.
  void taskMenu(int bar) {
    switch (bar) {
      case 1: DoForm(windows::tasks, {}); break;
      case 2:
        // Activating the grid also leads here, so an empty list is caught before the number is
        // read.
        if (!tasks_.eof()) DoForm(windows::tasks, {.task_nr = tasks_[Tasks::task_nr]});
        break;
      case 4: {
        // "No" is the preset answer, so a hasty key press deletes nothing.
        if (tasks_.eof() || !confirm(DELETEREC_LOC, DELETEWARN_LOC, Answer::No)) return;
        const qint64 number = tasks_[Tasks::task_nr];
        // Looked up before the deletion, because afterwards the place of the task in the order is
        // gone.
        const std::optional<qint64> following = followingTask();
        guarded([&] { deleteTask(session(), number); });
        // Puts the cursor on the first task, which is why the right place is sought only after it.
        showTasks();
        // The list stays where the task stood: on the next one, or on the new last one.
        if (!following || !tasks_.locate(Tasks::task_nr == *following)) tasks_.last();
        // The cursor has moved since `showTasks()` refreshed the grid, so the grid has to follow
        // once more.
        taskGrid_->refresh();
        // Leaves the method, as the reading at its end would put the list back on its first task.
        return;
      }
      case 5:
        if (!confirm(DELETEREC_LOC, DELETEWARN_LOC, Answer::No)) return;
        guarded([&] { deleteDoneTasks(session()); });
        break;
      default: return;
    }
    // Reached after a new, an edited and a deleted set of tasks; the list then starts at its first
    // row.
    showTasks();
  }

  /// The task after the current one in the list; the current one stays.
  std::optional<qint64> followingTask() {
    const qint64 current = tasks_.recno();
    std::optional<qint64> following;
    // Stays empty when the current task is the last one, which makes the caller fall back to the
    // new last task.
    if (tasks_.next()) following = tasks_[Tasks::task_nr];
    // Needed in both cases, since `next()` moves the cursor even when it runs past the last task.
    tasks_.go(current);
    return following;
  }

  // The grid shows this cursor's rows, so its current row is the task the menu works on.
  Cursor<Tasks> tasks_;
  // These pointers are null until `side()` has run in the constructor.
  MonthCalendar* calendar_ = nullptr;
  ComboBox* branches_ = nullptr;
  ComboBox* staff_ = nullptr;
  CheckBox* hideDone_ = nullptr;
  Grid* taskGrid_ = nullptr;
};

}  // namespace
}  // namespace calendar

REGISTER_WINDOW(calendar::AppointmentDesk, windows::deskkalender);
