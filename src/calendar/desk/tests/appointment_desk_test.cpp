/*
 * Drives the calendar desk and the appointment report through their windows and checks the result
 * on screen, in the tables and on the printout. The desk tests cover the start page, the stored
 * window place, the task list with its menu and the intake of appointments. User answers and menu
 * choices are queued before the click that needs them. Expected counts come from the tables where
 * the test shop has tasks of its own.
 */
#include "calendar/desk/rules/tasks.h"
#include "calendar/planner/windows/planner_view.h"
#include "core/clock.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/desktop/windowset.h"
#include "driver/window_test.h"
#include "frame/contracts/calendar.h"

namespace calendar {
namespace {

class AppointmentDesk : public WindowTest {
 protected:
  // Answers the number of the inserted task, so that a test can find it again after the desk has
  // changed or deleted it. The colour -1 makes it a task for nobody.
  qint64 addTask(const QString& title, QDate due, bool done = false) {
    return session.insert(Row<Tasks>({Tasks::ttitel.to(title), Tasks::begindat.to(today()), Tasks::enddat.to(due),
                                      Tasks::erledigt.to(done), Tasks::tcolor.to(-1)}))[Tasks::task_nr];
  }
};

TEST_F(AppointmentDesk, PagesCarryTheDayAndTheBranchListNamesEveryone) {
  // Stored before the desk is opened, because the constructor already shows the start page; with 3
  // that is the day.
  oSettings.store(&Settings::kalenderstart, 3);
  const Screen desk = open(windows::deskkalender);
  EXPECT_TRUE(desk.isVisible("contDayView"));
  const auto& day = dynamic_cast<const PlannerView&>(*desk.control("contDayView"));
  EXPECT_EQ(day.shownDay(), today());
  desk.click("Woche");
  EXPECT_TRUE(desk.isVisible("contWeekView"));
  desk.choose("comboFilialen", "Filiale wählen!");
  const QStringList staff = desk.entries("comboverkaufer");
  EXPECT_EQ(staff.value(0), "bitte auswählen");
  // The prompt is one of the entries, so more than 4 means at least four employees.
  EXPECT_GT(staff.size(), 4) << "all employees, of every branch";
}

TEST_F(AppointmentDesk, ClosingKeepsItsPlaceForTheNextOpening) {
  {
    const Screen desk = open(windows::deskkalender);
    // Unlike the default of 1340 by 700, so the second desk can match only by reading the stored
    // place.
    desk.widget()->window()->setGeometry(40, 50, 1360, 720);
    desk.click("schließen");
  }
  const auto row = session.rows<Windowset>(Windowset::windowname.is("wDeskKalender")).first();
  ASSERT_TRUE(row);
  EXPECT_EQ((*row)[Windowset::l_width], 1360);
  const Screen desk = open(windows::deskkalender);
  EXPECT_EQ(desk.widget()->window()->geometry(), QRect(40, 50, 1360, 720));
}

// The three tasks cover an overdue, an open and a done one. Ticking the box turns the overdue one
// into a second done task, so that deleting the done ones has two to remove and one to spare.
TEST_F(AppointmentDesk, TasksAreColouredDoneByTheirBoxAndOnlyDoneOnesAreDeletedTogether) {
  const qint64 overdue = addTask("Lieferant anrufen", today().addDays(-1));
  const qint64 pending = addTask("Schaufenster", today().addDays(3));
  const qint64 done = addTask("Inventur", today().addDays(-5), true);
  EXPECT_EQ(taskColour(session.find<Tasks>(Tasks::task_nr == overdue).value(), today()), QColor(255, 0, 0));
  EXPECT_EQ(taskColour(session.find<Tasks>(Tasks::task_nr == pending).value(), today()), QColor(0, 128, 0));

  const Screen desk = open(windows::deskkalender);
  // The desk opens with the done tasks hidden, so the grid matches the count of open ones.
  EXPECT_EQ(desk.grid("grdTasks").rows().size(), session.rows<Tasks>(Tasks::erledigt == false).count());
  const GridModel& shown = desk.grid("grdTasks")->rows();
  qint64 marked = 0;
  // Column 3, counted from 0, holds the marker; each cell with an icon adds one.
  for (int row = 0; row < shown.rowCount(); ++row) marked += !shown.cell(shown.index(row, 3)).icon.isNull();
  EXPECT_EQ(marked, session.rows<Tasks>(Tasks::erledigt == false && Tasks::tcolor < 0).count())
      << "the marker of a task for nobody";
  desk.grid("grdTasks").choose("Lieferant anrufen").click("");
  EXPECT_TRUE(session.find<Tasks>(Tasks::task_nr == overdue).value()[Tasks::erledigt]);
  EXPECT_THAT(desk.grid("grdTasks").column("  Titel"), testing::Not(testing::Contains("Lieferant anrufen")));
  // The menu offers to delete the done tasks only while they are shown, so the box is cleared
  // first.
  desk.tick("chkTaskShow", false);
  user.willChoose({DELERLTASK_LOC});
  user.willAnswer("Ja");
  // The click lands on the open task, yet only the done ones go: the entry works on all done
  // tasks, not on the row under the mouse.
  desk.grid("grdTasks").rightClick("Schaufenster", "  Titel");
  EXPECT_FALSE(session.find<Tasks>(Tasks::task_nr == overdue));
  EXPECT_FALSE(session.find<Tasks>(Tasks::task_nr == done));
  EXPECT_TRUE(session.find<Tasks>(Tasks::task_nr == pending)) << "an open task stays, unstamped";
  EXPECT_NE(session.find<Tasks>(Tasks::task_nr == pending).value()[Tasks::transstat], "D");
}

TEST_F(AppointmentDesk, WithoutTasksTheMenuOffersANewOne) {
  // With no task left the cursor has no current row, which disables every entry that needs one.
  for (const Row<Tasks>& task : session.rows<Tasks>().all()) session.remove(task);
  const Screen desk = open(windows::deskkalender);
  // Leaves the menu without a choice; only what it offered is looked at.
  user.willChoose({});
  desk.rightClick("grdTasks");
  EXPECT_EQ(user.lastMenuEnabled(), QStringList{ADDNEWTASK_LOC});
}

TEST_F(AppointmentDesk, EachCheckSaysHowManyAppointmentsItTookIn) {
  // The "Check" button is built only when this setting is not 0, so it is stored before the desk
  // opens.
  oSettings.store(&Settings::onlinekalender, 1);
  const Screen desk = open(windows::deskkalender);
  const QByteArray events = R"(<feed><event><id>check-1</id><title>Abholung</title></event></feed>)";
  writeFileWhole(folders().gcLocalIniDir + "Kalenderdaten.xml", events);
  desk.click("Check");
  EXPECT_THAT(user.told().toStdString(), testing::HasSubstr("Es wurden 1 neue Termine eingelesen!"));
  // The first check has renamed the file, so this one finds nothing to take in.
  desk.click("Check");
  EXPECT_THAT(user.told().toStdString(), testing::HasSubstr("Es wurden 0 neue Termine eingelesen!"));
  // The file is back, but `check-1` is now known from the first check, so the count stays 0.
  writeFileWhole(folders().gcLocalIniDir + "Kalenderdaten.xml", events);
  desk.click("Check");
  EXPECT_THAT(user.told().toStdString(), testing::HasSubstr("Es wurden 0 neue Termine eingelesen!"))
      << "the same events again";
}

TEST_F(AppointmentDesk, DeletingATaskLeavesTheListOnTheNextOrTheNewLastOne) {
  // The list is sorted by begin date, so a date five years ahead keeps the three tasks together at
  // its end.
  const QDate later = today().addYears(5);
  for (const QString title : {"Anruf Optiker", "Brillenputztuch", "Clipbox"}) {
    session.insert(Row<Tasks>(
        {Tasks::ttitel.to(title), Tasks::begindat.to(later), Tasks::enddat.to(later), Tasks::tcolor.to(-1)}));
  }
  const Screen desk = open(windows::deskkalender);
  // Deletes the task through the menu and answers the title the list stands on afterwards.
  const auto deleteTitle = [&](const QString& title) {
    user.willChoose({DELTASK_LOC});
    user.willAnswer("Ja");
    desk.grid("grdTasks").rightClick(title, "  Titel");
    return desk.grid("grdTasks").cell("  Titel");
  };
  // The first of the three has a following task, so the list moves to it.
  EXPECT_EQ(deleteTitle("Anruf Optiker"), "Brillenputztuch");
  // The last one has none, so the list falls back to the new last task, which is the same title
  // again.
  EXPECT_EQ(deleteTitle("Clipbox"), "Brillenputztuch");
}

}  // namespace
}  // namespace calendar

namespace calendar {
namespace {

using AppointmentReport = WindowTest;

TEST_F(AppointmentReport, ListsAMonthOfOneEmployeeWithItsSeries) {
  // The steps are handed over before `DoForm`, whose dialog they then operate.
  user.inDialog("wReportKalender", [this](Screen report) {
    report.choose("optZeitraum", "Monat");
    report.choose("comboMitarbeiter", "MH");
    // Queued ahead of "drucken", which asks for it.
    user.willAnswer("Anzeigen");
    report.click("drucken");
    report.click("schließen");
  });
  DoForm(windows::reportkalender);
  const QString text = printed();
  EXPECT_THAT(text, HasText("Teamrunde")) << "the weekly series of MH";
  EXPECT_THAT(text, testing::Not(HasText("Eder Johanna"))) << "an appointment of TS";
  EXPECT_THAT(text, HasText("MH Refraktionsraum")) << "the room's name stays whole";
}

}  // namespace
}  // namespace calendar
