/*
 * Checks the opening hours first as a plain rule and then through their window. The rule's table
 * covers both edges of a period, while the window tests type into the two grids, work the time
 * picker and compare the stored rows. `grdTimeOpen` shows the stored periods, `grdCurTimeOpen`
 * those being entered behind "Neu >>". Tests that count or index rows empty the table first.
 */
#include "calendar/desk/rules/opening_hours.h"
#include "core/messages.h"
#include "core/settings.h"
#include "data/tables/calendar/timeopen.h"
#include "driver/window_test.h"
#include "frame/contracts/calendar.h"

namespace calendar {
namespace {

using OpeningHours = WindowTest;

TEST(OpeningPeriods, ATimeLeftSoThatThePeriodEndsBeforeItBeginsBecomesMidnight) {
  using enum PeriodEdge;
  // Each case gives a period, the field that is left and the text it keeps. "13:00" to "12:00"
  // clears the begin. With "13:00" to "00:00" the end counts as not typed yet, so the begin stays;
  // an empty begin leaves the end alone in the same way.
  const struct {
    OpeningPeriod period;
    PeriodEdge left;
    QString kept;
  } cases[] = {
      {{"13:00", "12:00"}, Begin, "00:00"}, {{"08:00", "07:00"}, End, "00:00"},   {{"08:00", "12:00"}, Begin, "08:00"},
      {{"08:00", "12:00"}, End, "12:00"},   {{"12:00", "12:00"}, Begin, "12:00"}, {{"00:00", "00:00"}, End, "00:00"},
      {{"", "07:00"}, End, "07:00"},        {{"13:00", "00:00"}, Begin, "13:00"}, {{"13:00", ""}, Begin, "13:00"}};
  for (const auto& c : cases) {
    // The period is added to the message, since all cases share this one line.
    EXPECT_EQ(keptTime(c.period, c.left), c.kept) << (c.period.from + "-" + c.period.to).toStdString();
  }
}

TEST_F(OpeningHours, NewPeriodsForSeveralDaysAreTakenOverInTheirOrder) {
  // The rows are later read by position, so none of the test shop's own may stand among them.
  for (const Row<Timeopen>& row : session.rows<Timeopen>().all()) session.remove(row);
  user.inDialog("wTimeOut", [this](Screen window) {
    window.click("Neu >>");
    // Day 1 is not ticked here and still gets its rows, so the window selects it by itself.
    for (const char* day : {"chk2", "chk3", "chk4", "chk5"}) window.tick(day);
    window.grid("grdCurTimeOpen").type("  Beginn", "08:00").type("  Ende", "12:00");
    // The menu entry adds a second, empty period to the grid, and the next times are typed into
    // that one.
    user.willChoose({ADDTIMEOPENPOS_LOC});
    window.grid("grdCurTimeOpen").rightClick("08:00");
    window.grid("grdCurTimeOpen").type("  Beginn", "14:00").type("  Ende", "18:00");
    window.click("cmdAdd");
    EXPECT_EQ(window.grid("grdTimeOpen").rows(), QStringList({"08:00|12:00", "14:00|18:00"}));
    window.click("schließen");
  });
  DoForm(windows::timeopen);
  const Rows<Timeopen> rows = session.rows<Timeopen>().all();
  // Five days with two periods each make ten rows.
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0][Timeopen::o_day], 1);
  EXPECT_EQ(rows[0][Timeopen::o_begintim], "08:00");
  EXPECT_EQ(rows[0][Timeopen::transstat], "A");
  EXPECT_EQ(rows[0][Timeopen::filiale], oSettings.ShopNumber);
  // Both periods of a day stand together before the next day follows: rows 0 and 1 belong to day
  // 1, row 9 to day 5.
  EXPECT_EQ(rows[1][Timeopen::o_day], 1);
  EXPECT_EQ(rows[1][Timeopen::o_begintim], "14:00");
  EXPECT_EQ(rows[9][Timeopen::o_day], 5);
}

TEST_F(OpeningHours, AllBranchesWaitForOneAndAnEndBeforeTheBeginIsCleared) {
  user.inDialog("wTimeOut", [](Screen window) {
    window.choose("comboFiliale", "Alle Filialen");
    // A period is stored for one branch, so nothing can be added while all of them are shown.
    EXPECT_FALSE(window.isEnabled("cmdOpenAdd"));
    window.choose("comboFiliale", "Linz");
    window.click("Neu >>");
    window.grid("grdCurTimeOpen").type("  Beginn", "10:00").type("  Ende", "09:00");
    // "09:00" lies before the begin "10:00", and the end was the field left, so the end is cleared
    // and the begin stays.
    EXPECT_EQ(window.grid("grdCurTimeOpen").cell("  Ende"), "00:00");
    window.click("cmdReturn");
    window.click("schließen");
  });
  DoForm(windows::timeopen);
}

TEST_F(OpeningHours, ABeginLeftAfterTheEndIsClearedAndStoredSo) {
  for (const Row<Timeopen>& row : session.rows<Timeopen>().all()) session.remove(row);
  // One known period from "08:00" to "12:00" gives the typed begin an end to collide with.
  session.insert(Row<Timeopen>{Timeopen::filiale.to(oSettings.ShopNumber), Timeopen::o_day.to(1),
                               Timeopen::o_begintim.to("08:00"), Timeopen::o_endtim.to("12:00")});
  user.inDialog("wTimeOut", [](Screen window) {
    // The begin "13:00" is after the old end "12:00" and becomes "00:00" at once. The end "12:30"
    // typed next is then after the begin and stays.
    window.grid("grdTimeOpen").type("  Beginn", "13:00").type("  Ende", "12:30");
    EXPECT_EQ(window.grid("grdTimeOpen").rows(), QStringList({"00:00|12:30"}));
    window.click("Neu >>");
    // Here the end is typed first, so that the begin has something to be after; the other way
    // round the begin would stand, as a new period ends at "00:00".
    window.grid("grdCurTimeOpen").type("  Ende", "12:00").type("  Beginn", "13:00");
    EXPECT_EQ(window.grid("grdCurTimeOpen").rows(), QStringList({"00:00|12:00"}));
    window.click("cmdReturn");
    // The stored row is changed by this button; the checks before it looked only at the grid.
    window.click("übernehmen");
  });
  DoForm(windows::timeopen);
  const Row<Timeopen> stored = session.rows<Timeopen>().first().value();
  EXPECT_EQ(stored[Timeopen::o_begintim] + "-" + stored[Timeopen::o_endtim], "00:00-12:30");
}

TEST_F(OpeningHours, TheTimePickerFillsAClickedTimeCell) {
  // The picker fills a cell in two clicks: the hour sets the full hour and the minute completes
  // the time and hides the picker. Both edges are then driven past each other to show that picked
  // times follow the same rule as typed ones.
  user.inDialog("wTimeOut", [](Screen window) {
    window.click("Neu >>");
    window.grid("grdCurTimeOpen").click("  Beginn");
    EXPECT_TRUE(window.isVisible("contTime"));
    window.click("lblHour8");
    EXPECT_EQ(window.grid("grdCurTimeOpen").cell("  Beginn"), "08:00");
    window.click("lblMin15");
    EXPECT_FALSE(window.isVisible("contTime"));
    window.grid("grdCurTimeOpen").click("  Ende");
    window.click("lblHour7");
    window.click("lblMin00");
    EXPECT_EQ(window.grid("grdCurTimeOpen").cell("  Beginn"), "08:15");
    // The pick was "07:00" against a begin of "08:15".
    EXPECT_EQ(window.grid("grdCurTimeOpen").cell("  Ende"), "00:00") << "an end before the begin is cleared";
    window.grid("grdCurTimeOpen").click("  Ende");
    window.click("lblHour12");
    window.click("lblMin30");
    EXPECT_EQ(window.grid("grdCurTimeOpen").cell("  Ende"), "12:30");
    window.grid("grdCurTimeOpen").click("  Beginn");
    window.click("lblHour13");
    window.click("lblMin00");
    // The pick was "13:00" against an end of "12:30".
    EXPECT_EQ(window.grid("grdCurTimeOpen").cell("  Beginn"), "00:00") << "a begin after the end is cleared";
    window.click("cmdReturn");
    window.click("schließen");
  });
  DoForm(windows::timeopen);
}

TEST_F(OpeningHours, TheTimePickerClosesWithItsPage) {
  struct Case {
    QString opensOn;  // the grid whose time cell is clicked
    QString leaves;  // the button that changes the page
  };
  // Two cases leave the entry page, by adding and by returning; the third leaves the list of
  // stored periods for the entry page.
  for (const Case& test : std::vector<Case>{
           {"grdCurTimeOpen", "cmdAdd"}, {"grdCurTimeOpen", "cmdReturn"}, {"grdTimeOpen", "cmdOpenAdd"}}) {
    user.inDialog("wTimeOut", [&](Screen window) {
      window.choose("comboFiliale", "Linz");
      // The entry grid is reached only through this button, the stored one is there from the
      // start.
      if (test.opensOn == "grdCurTimeOpen") window.click("Neu >>");
      window.grid(test.opensOn).click("  Beginn");
      // Asserted first, because a picker that never opened would also pass the check for a closed
      // one.
      ASSERT_TRUE(window.isVisible("contTime")) << test.opensOn.toStdString();
      window.click(test.leaves);
      EXPECT_FALSE(window.isVisible("contTime")) << test.leaves.toStdString();
      window.click("schließen");
    });
    DoForm(windows::timeopen);
  }
}

TEST_F(OpeningHours, TheTimePickerClosesWhenOtherPeriodsAreShown) {
  // Another day or another branch puts other periods into the grid, so the cell the picker was
  // opened for is gone.
  for (const auto& [list, entry] :
       std::vector<std::pair<QString, QString>>{{"lstDays", "Dienstag"}, {"comboFiliale", "Alle Filialen"}}) {
    user.inDialog("wTimeOut", [&](Screen window) {
      window.choose("comboFiliale", "Linz");
      window.grid("grdTimeOpen").click("  Beginn");
      ASSERT_TRUE(window.isVisible("contTime"));
      window.choose(list, entry);
      EXPECT_FALSE(window.isVisible("contTime")) << list.toStdString();
      window.click("schließen");
    });
    DoForm(windows::timeopen);
  }
}

}  // namespace
}  // namespace calendar
