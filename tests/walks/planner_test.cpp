/*
 * Drives the extended calendar desk through its week, day and month views and checks which
 * appointments stand where. A test opens the desk, clicks a view and narrows the Screen to it
 * before reading labels or cells. Two helpers turn appointments into strings: one reads the blocks
 * placed in a single cell, the other the entries held by a whole view. The expectations rest on
 * fixed appointments in March 2026, and the day buttons move the shown date for the checks that
 * come after them.
 */
#include <QLabel>

#include "calendar/planner/windows/planner_items.h"
#include "calendar/planner/windows/planner_view.h"
#include "core/messages.h"
#include "core/setting_keys.h"
#include "core/settings.h"
#include "data/tables/calendar/termin.h"
#include "driver/grid_driver.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/launcher.h"

namespace {

using calendar::AppointmentBlock;
using calendar::PlannerView;

class PlannerWalk : public WindowTest {
 protected:
  Screen openDesk() {
    // The setting is stored before the launcher opens the calendar, since the desk expected below
    // is the extended one.
    oSettings.store(&Settings::kalenderplus, 1);
    open(windows::launcher);
    oLauncher()->openprog("kalender");
    Form* desk = findWindow("deskkalender_plus_month");
    // Throws because the ASSERT macros of GoogleTest work only in functions returning void, and
    // this one returns a Screen.
    if (!desk) throw std::runtime_error("the extended desk did not open");
    return Screen(desk);
  }
  static PlannerView& view(const Screen& desk, const QString& name) {
    // The cast to a reference throws std::bad_cast when the control is of another type, so a wrong
    // name cannot go on as a null view.
    return dynamic_cast<PlannerView&>(*desk.control(name));
  }
  /// "14:00 Eder Johanna" for each block of a cell.
  static QStringList blocks(const Screen& page, const QString& cell) {
    QStringList shown;
    for (const AppointmentBlock* block : calendar::blocksIn(*page.control(cell))) {
      const auto caption = block->caption();
      const QString title = block->entry().row[Termin::ttitel];
      // A block without a caption has no time to show and is listed as DAY followed by its title.
      shown << (caption ? caption->time : QString("DAY")) + ' ' + title;
    }
    // Sorting makes the result independent of the order in which the cell holds its blocks.
    shown.sort();
    return shown;
  }
  static QStringList titles(const PlannerView& view) {
    QStringList shown;
    for (const calendar::Entry& entry : view.entries()) shown << entry.row[Termin::ttitel];
    return shown;
  }
};

TEST_F(PlannerWalk, GroupsFilterTheExtendedWeek) {
  const Screen desk = openDesk();
  desk.click("Woche");
  const Screen week = desk.within("contWeekView");
  EXPECT_EQ(week.text("lblWoche"), "KW 12: 16. - 22. März 2026");
  // Cells count from 0 on Monday, so 01 is Tuesday the 17th and 03 is Thursday the 19th.
  EXPECT_EQ(week.text("lblDay01"), "Dienstag-17");
  EXPECT_THAT(blocks(week, "contDayBlock01"), testing::Contains("14:00 Eder Johanna"));
  EXPECT_THAT(blocks(week, "contDayBlock02"), testing::Contains("09:01 Eder Johanna"));
  EXPECT_THAT(blocks(week, "contDayBlock03"), testing::Contains("09:01 Eder Johanna"));
  EXPECT_THAT(blocks(week, "contDayBlock00"), testing::Contains("17:00 Linsensprechstunde"));
  EXPECT_FALSE(titles(view(desk, "contWeekView")).contains("Teamrunde")) << "removed on this Monday";

  desk.click("Mitarbeitergruppen");
  desk.click("neue Gruppe");
  // Squares 00 and 02 stand for AB and TS, and the saved group is then offered under these
  // initials as AB TS.
  desk.tick("lcMaSquare00");
  desk.tick("lcMaSquare02");
  desk.click("sichere Gruppe");
  EXPECT_THAT(user.told(), HasText("Daten der Gruppe wurden gesichert!"));
  desk.choose("combomagruppen", "AB TS");
  desk.click("Gruppe anwenden");
  desk.click("Gruppe als lokalen Filter speichern");
  desk.click("speichern und zurück");
  // The filter is kept in the local ini file, with its kind and the group name under separate
  // keys.
  EXPECT_EQ(iniFile(SettingsFile::Local).value("Kalender", "FilterArt"), "1");
  EXPECT_EQ(iniFile(SettingsFile::Local).value("Kalender", "FilterLokal"), "AB TS");
  EXPECT_EQ(desk.text("tslblFilorGrup"), "AB TS");
  for (const calendar::Entry& entry : view(desk, "contWeekView").entries()) {
    // One member of the group among the staff is enough for an entry to stay.
    EXPECT_TRUE(entry.staff.contains("AB") || entry.staff.contains("TS")) << entry.row[Termin::ttitel].toStdString();
  }
  EXPECT_FALSE(titles(view(desk, "contWeekView")).contains("Zöhrer Paul"));
  desk.click("Mitarbeitergruppen");
  desk.click("neue Gruppe");
  desk.picture("planner-groups");
}

TEST_F(PlannerWalk, ADayShowsParticipantsRoomsAndTheDoneStatus) {
  const Screen desk = openDesk();
  desk.click("Tag");
  const Screen day = desk.within("contDayView");
  day.click("cmdNext");
  // In the day view the numbered cells are staff columns, not weekdays as in the week view.
  EXPECT_EQ(day.text("lblDay00"), "Anna Berger");
  EXPECT_EQ(day.text("lblDay02"), "Thomas Steiner");
  EXPECT_THAT(blocks(day, "contDayBlock00"), testing::Contains("10:00 Huber Franz"));
  // The appointment has two participants and therefore stands in both of their columns.
  EXPECT_THAT(blocks(day, "contDayBlock02"), testing::Contains("10:00 Huber Franz"));

  // Two choices are queued because the status is picked in a submenu: first the item, then
  // erledigt.
  user.willChoose({"Termin auf erledigt setzen", "erledigt"});
  user.willAnswer("Ja");
  day.rightClick("contTerm1");
  EXPECT_THAT(user.told(), HasText("SMS Benachrichtigung löschen?"));
  const Row<Termin> done = session.find<Termin>(Termin::termin_nr == "900003").value();
  EXPECT_EQ(done[Termin::tstatus], "erledigt");
  // Answering Ja to the SMS question clears the reminder flag and leaves no valid send date.
  EXPECT_FALSE(done[Termin::llerinner]);
  EXPECT_FALSE(QDate(done[Termin::senddate]).isValid());
  EXPECT_EQ(QDate(done[Termin::zugriffdat]), QDate(2026, 3, 17));

  desk.choose("custerweiterung", "plus 2 Stunden");
  // The ruler widens the day range of 7 to 20 by the two hours on either side.
  EXPECT_EQ(view(desk, "contDayView").hours().fromHour, 5);
  EXPECT_EQ(view(desk, "contDayView").hours().toHour, 22);
  desk.picture("planner-day-extended");

  desk.click("cmdraum");
  // The columns now stand for rooms, so the same appointment is found under its room.
  EXPECT_EQ(day.text("lblDay00"), "Refraktionsraum");
  EXPECT_THAT(blocks(day, "contDayBlock00"), testing::Contains("10:00 Huber Franz"));
  desk.picture("planner-day-rooms");
}

TEST_F(PlannerWalk, SeriesStandOnTheirDaysAndTheListCallsTheCustomer) {
  const Screen desk = openDesk();
  desk.click("Tag");
  const Screen day = desk.within("contDayView");
  day.click("cmdPrior");
  // One day back is Monday the 16th, which has the Linsensprechstunde but not the Teamrunde, whose
  // occurrence was removed there.
  EXPECT_TRUE(titles(view(desk, "contDayView")).contains("Linsensprechstunde"));
  EXPECT_FALSE(titles(view(desk, "contDayView")).contains("Teamrunde"));
  day.click("cmdNext");
  EXPECT_FALSE(titles(view(desk, "contDayView")).contains("Linsensprechstunde"));

  desk.click("Monat");
  const PlannerView& month = view(desk, "contMonthView");
  int teamMondays = 0;
  // The comparison adds 0 or 1, so the sum counts the Mondays 2, 9, 23 and 30 March.
  for (const calendar::Entry& entry : month.entries()) teamMondays += entry.row[Termin::ttitel] == "Teamrunde";
  EXPECT_EQ(teamMondays, 4) << "every Monday from the 2nd but the removed 16th, and the 30th";

  desk.click("Tag");
  // The block is looked up inside column 01 because its name alone does not say which column it
  // belongs to. A pointer cast yields null on another type, which the assertion below reports.
  const auto* first = dynamic_cast<const AppointmentBlock*>(day.within("contDayBlock01").control("contTerm1"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->caption().value().title, "Zöhrer Paul");
  user.willChoose({OPENORDER_LOC});
  day.within("contDayBlock01").rightClick("contTerm1");
  ASSERT_TRUE(oDesktop());
  EXPECT_EQ(oDesktop()->shownCustomer(), 100020);

  user.willChoose({"Kunden aufrufen"});
  desk.grid("contterminliste").rightClick("Eder Johanna");
  ASSERT_TRUE(oDesktop());
  // A different customer than before proves that the list made the call and that 100020 was not
  // simply left standing.
  EXPECT_EQ(oDesktop()->shownCustomer(), 100016);
}

}  // namespace
