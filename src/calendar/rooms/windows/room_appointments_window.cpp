/*
 * Builds the room planner window and redraws its schedule from a few fields: the view, the hour
 * range, the week's room and the calendar's selected date. The controls change one of these and
 * then call redraw, which reads the entries again. The waiting list runs beside it: the employee
 * tab decides which rows fillWaiting puts into the cursor that the grid shows. Commands of the
 * to-do panel go through actOnTodo to the rules that store or delete entries.
 */
#include <QTabBar>

#include "calendar/appointments/rules/appointment_records.h"
#include "calendar/planner/rules/grid.h"
#include "calendar/rooms/rules/rooms.h"
#include "calendar/rooms/windows/room_schedule.h"
#include "core/clock.h"
#include "core/settings.h"
#include "data/tables/money/todo.h"
#include "frame/contracts/calendar.h"
#include "frame/controls/choices.h"
#include "frame/controls/grid.h"
#include "frame/controls/menu.h"
#include "frame/controls/month_calendar.h"
#include "frame/dialogs/prompts.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/panels/todo_panel.h"
#include "frame/ui.h"

namespace calendar {
namespace {

enum class View { Day = 1, Week = 2 };

/// The fitters' room planner ("Anpasser Termine"): a day in one column for each room, or one room's week; beside it
/// the customers who wait for each employee, or the to-do list.
class RoomAppointmentsWindow : public Form {
 public:
  RoomAppointmentsWindow()
      : Form({.name = "wRaumTermine", .caption = "Anpasser Termine", .size = {1340, 700}}),
        curwarte_(workingList<Wartezimmer>()) {
    // The schedule and the calendar must exist before panel, which places the calendar, and before
    // the redraw at the end, which uses both.
    schedule_ = new RoomSchedule;
    calendar_ = new MonthCalendar("Olecalender71", today());
    calendar_->onDateClick([this](QDate) { redraw(); });
    setContent(ui::row({ui::grow(schedule_), panel()}));
    setbuttons({{Cmd::Close, "schließen", "schließen"}});
    redraw();
  }

  /// `wartezimmer()`: all who wait, in a window of its own.
  void wartezimmer() { DoForm(windows::wartezimmer); }

 private:
  // Reads the waiting list and the schedule again, so rows changed elsewhere appear when the
  // window becomes active.
  void Activate() override {
    fillWaiting();
    redraw();
  }

  QWidget* panel() {
    hours_ = ui::comboInput("comboStunden", {{0, "08.00 bis 18.00"}, {1, "06.00 bis 20.00"}, {2, "00.00 bis 24.00"}})
                 ->withValue(0);
    hours_->onChange([this] {
      // The choice's value is the row in this table, so both lists must keep the same order: 1
      // gives 6 to 20. The preset 0 matches the initial values of lnvonzeit and lnbiszeit.
      static const int ranges[3][2]{{8, 18}, {6, 20}, {0, 24}};
      const int chosen = int(hours_->value().toInt());
      lnvonzeit = ranges[chosen][0];
      lnbiszeit = ranges[chosen][1];
      redraw();
    });
    auto* dayButton = ui::button("cmdTages", "Tagesansicht", [this] { showDay(); });
    weekButton_ = ui::button("cmdWoche", "Wochenansicht", [this] { showWeek(); });
    // The weeks of the year that today's week belongs to, by the shop's rule: 53 where it has them.
    const YearWeek now = yearWeekOf(today());
    Choices weeks;
    for (int week = 1; week <= weeksInYear(now.year); ++week)
      weeks.push_back({week, QString("KW %1").arg(week, 2, 10, QChar('0'))});
    auto* week = ui::comboInput("comboKalenderWoche", weeks)->withValue(now.week);
    // The year is fixed when the window is built. On 1 January 2027 it is 2026 where that day
    // falls in week 53, so choosing KW 53 selects 28 December 2026.
    week->onChange([this, week, year = now.year] {
      calendar_->setSelectedDate(firstDayOfWeek(year, int(week->value().toInt())));
      redraw();
    });
    roomButtons_ = new QWidget;
    roomButtons_->setObjectName("contRaumButtons");
    waitingPages_ = new QTabBar;
    waitingPages_->setObjectName("pgfWarte");
    for (const CalendarEmployee& employee : calendarEmployees(session(), int(oSettings.ShopNumber)))
      waitingPages_->addTab(employee.code);
    // This tab must stay last: the click handler and fillWaiting know it only by its position.
    waitingPages_->addTab("alle");
    QObject::connect(waitingPages_, &QTabBar::tabBarClicked, this, [this](int page) {
      if (page == waitingPages_->count() - 1) {
        wartezimmer();
      } else {
        // fillWaiting reads the current tab, so the clicked one is made current first.
        waitingPages_->setCurrentIndex(page);
        fillWaiting();
      }
    });
    waitingGrid_ = new Grid("grdWartezimmer", curwarte_,
                            {{.caption = "", .field = Wartezimmer::employ, .chars = 4},
                             {.caption = "", .field = Wartezimmer::wartename, .chars = 18, .stretch = true},
                             {.caption = "", .field = Wartezimmer::warttermin, .chars = 6}});
    // The command works on the cursor's row, so an empty list offers no menu.
    waitingGrid_->onRightClick([this](int) {
      if (!curwarte_.eof()) popup({{"Termin erledigt!", [this] { custpop(101); }}});
    });
    todo_ = new TodoPanel(session(),
                          {.filtersetzen =
                               [](TodoPanel::Shown shown, const QString& group) {
                                 // Apart from done and open, the panel can show what is due by
                                 // today, whether done or not. A group narrows each of these to
                                 // entries with exactly that title.
                                 Condition which = shown == TodoPanel::Shown::Done   ? Todo::erledigt == true
                                                   : shown == TodoPanel::Shown::Open ? Todo::erledigt == false
                                                                                     : Todo::vondat <= today();
                                 return group.isEmpty() ? which : which && Todo::kurzbez == group;
                               },
                           .custpop = [this](TodoPanel::Command command, qint64 recno) { actOnTodo(command, recno); }});
    auto* waitingArea = ui::column({waitingPages_, ui::grow(waitingGrid_)});
    auto* lower = ui::pages({{"Warteraum", waitingArea}, {"ToDo Liste", todo_}});
    lower->setObjectName("Tspageframe1");
    auto* side = new QWidget;
    side->setFixedWidth(320);
    ui::fill(side, ui::column({calendar_, ui::row({"Stunden", hours_}), ui::row({dayButton, weekButton_}), week,
                               roomButtons_, ui::grow(lower)}));
    fillWaiting();
    return side;
  }

  void actOnTodo(TodoPanel::Command command, qint64 recno) {
    // The panel's button "ToDo" edits no entry: it makes a new one.
    const bool editing = command == TodoPanel::Command::New || command == TodoPanel::Command::Edit;
    // Finishing and deleting need a stored entry. Editing may go on without one, and record number
    // 0 then makes a new entry.
    if (!editing && recno <= 0) return;
    // A refusal thrown by storeTodo, for example for an empty title, ends here as a message to the
    // user.
    guarded([&] {
      switch (command) {
        case TodoPanel::Command::New:
        case TodoPanel::Command::Edit: editTodo(command == TodoPanel::Command::New ? 0 : recno); break;
        case TodoPanel::Command::Finish: {
          Transaction transaction{session()};
          // An entry that is gone meanwhile is passed over without a message.
          if (auto entry = session().findRecno<Todo>(recno)) session().update(entry->set(Todo::erledigt, true));
          transaction.commit();
          break;
        }
        case TodoPanel::Command::Delete:
          if (confirm("Eintrag löschen?")) deleteTodo(session(), recno);
          break;
      }
    });
  }

  /// Asks for the entry's date, title and text, then stores it; a cancelled question changes nothing.
  void editTodo(qint64 recno) {
    // Today is the proposal for a new entry; for a stored one its own values replace it.
    TodoEntry entry{.vondat = today()};
    if (recno > 0) {
      const auto stored = session().findRecno<Todo>(recno);
      if (!stored) return;
      entry = {(*stored)[Todo::vondat], (*stored)[Todo::kurzbez], (*stored)[Todo::whattodo]};
    }
    const auto from = datumhol("Datum", entry.vondat);
    if (!from) return;
    const auto title = getvorwahltext(entry.kurzbez, 60, "Kurzbezeichnung", "ToDo");
    if (!title) return;
    const auto text = getvorwahltext(entry.whattodo, 0, "Was ist zu tun?", "ToDo");
    if (!text) return;
    // Reached only when all three questions were answered. storeTodo looks the entry up again, as
    // it may have been deleted while the questions were open.
    storeTodo(session(), recno, {*from, *title, *text});
  }

  // With the tabs AB, CD and alle, pages 0 and 1 give an employee's code. Page 2, or no page at
  // all, gives an empty code and so an empty list.
  void fillWaiting() {
    const int page = waitingPages_->currentIndex();
    const QString code = page >= 0 && page < waitingPages_->count() - 1 ? waitingPages_->tabText(page) : QString();
    curwarte_.setRows(code.isEmpty() ? Rows<Wartezimmer>{} : waitingFor(session(), code));
    waitingGrid_->refresh();
  }

  void custpop(int bar) {
    if (bar != 101 || curwarte_.eof()) return;
    const qint64 recno = curwarte_.row().recno();
    guarded([&] { markWaitingDone(session(), recno); });
    // The row now has a time in erledigt, so reading the list again removes it.
    fillWaiting();
  }

  void showDay() {
    DayWeekMonth = View::Day;
    // The buttons are only hidden here; showWeek deletes them and makes new ones.
    for (QWidget* button : roomButtons_->findChildren<QWidget*>()) button->hide();
    waitingGrid_->show();
    redraw();
  }

  /// A button in the room's colour for each present room; the first room's week is shown.
  void showWeek() {
    DayWeekMonth = View::Week;
    // Only direct children are listed, because deleting one also deletes its own children, and a
    // full list would then hold dead pointers.
    for (QWidget* old : roomButtons_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete old;
    // A widget accepts no second layout while it still has one, so the old one goes before
    // ui::fill.
    delete roomButtons_->layout();
    const std::vector<Room> rooms = plannerRooms(session());
    std::vector<ui::Item> buttons;
    for (std::size_t index = 0; index < rooms.size(); ++index) {
      const Room room = rooms[index];
      // The handler keeps its own copy of the room, since the list ends with this method.
      auto* button = ui::button(QString("cmdXBUTTON%1").arg(index + 1), room.name, [this, room] {
        weekRoom_ = room;
        redraw();
      });
      button->setStyleSheet(QString("background:%1;").arg(room.colour.name()));
      buttons.push_back(button);
    }
    ui::fill(roomButtons_, ui::column(buttons, 4));
    waitingGrid_->hide();
    // Without rooms the name stays empty, and redraw then takes the day branch although the week
    // view is set.
    weekRoom_ = rooms.empty() ? Room{} : rooms.front();
    redraw();
  }

  // Draws from the current fields alone, so whoever changes one of them has to call this
  // afterwards.
  void redraw() {
    const QDate day = calendar_->selectedDate();
    std::vector<RoomSchedule::Column> columns;
    if (DayWeekMonth == View::Week && !weekRoom_.name.isEmpty()) {
      const Period week = weekOf(day);
      // Both ends of the period count, so each day of the week gets a column, all in the room's
      // colour.
      for (QDate date = week.from; date <= week.to; date = date.addDays(1))
        columns.push_back({dayCaption(date), weekRoom_.colour, date, weekRoom_.name});
      schedule_->showColumns(columns, lnvonzeit, lnbiszeit, roomEntries(session(), week, weekRoom_.name));
      return;
    }
    for (const Room& room : plannerRooms(session())) columns.push_back({room.name, room.colour, day, room.name});
    // A period with the same day at both ends covers just that day, here for all rooms.
    schedule_->showColumns(columns, lnvonzeit, lnbiszeit, roomEntries(session(), {day, day}));
  }

  View DayWeekMonth = View::Day;
  int lnvonzeit = 8;
  int lnbiszeit = 18;
  Room weekRoom_;
  // Shared by the grid and the menu command: the grid's current row is the one that custpop marks
  // as done.
  Cursor<Wartezimmer> curwarte_;
  RoomSchedule* schedule_ = nullptr;
  MonthCalendar* calendar_ = nullptr;
  ComboBox* hours_ = nullptr;
  Button* weekButton_ = nullptr;
  QWidget* roomButtons_ = nullptr;
  QTabBar* waitingPages_ = nullptr;
  Grid* waitingGrid_ = nullptr;
  TodoPanel* todo_ = nullptr;
};

}  // namespace
}  // namespace calendar

// The class sits in an unnamed namespace, so other code opens the window by this key and not by
// its type.
REGISTER_WINDOW(calendar::RoomAppointmentsWindow, windows::raumtermine);
