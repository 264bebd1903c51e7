/*
 * Opens the desk calendar as a user would and checks its labels and views after clicks. Settings,
 * clock and week rule are put in place before the window opens, so that it starts from them.
 */
#include "calendar/planner/windows/planner_view.h"
#include "core/clock.h"
#include "core/dates.h"
#include "core/settings.h"
#include "driver/window_test.h"
#include "frame/contracts/calendar.h"

namespace calendar {
namespace {

using ExtendedDesk = WindowTest;

TEST_F(ExtendedDesk, AStaffGroupGivesTheDayViewItsColumns) {
  oSettings.store(&Settings::FilterArt, 1);
  oSettings.store(&Settings::FilterLokal, QString("TS"));
  const Screen desk = open(windows::deskkalender_plus_month);
  EXPECT_EQ(desk.text("tslblFilorGrup"), "TS");
  desk.click("Tag");
  const auto* view = dynamic_cast<const PlannerView*>(desk.control("contDayView"));
  // Ends the test here if the control is missing or of another type, as the loop below reads
  // through the pointer.
  ASSERT_TRUE(view);
  QStringList codes;
  for (const PlannerColumn& column : view->columns()) codes << column.code;
  EXPECT_EQ(codes, QStringList({"TS", "Allgemein"}));
}

}  // namespace
}  // namespace calendar

namespace calendar {
namespace {

TEST_F(ExtendedDesk, TheThreeMonthsShowTheDayAndMoveOnAMonth) {
  const Screen desk = open(windows::deskkalender_plus_month);
  const QDate day = today();
  EXPECT_EQ(desk.text("Tslabel2"), monthName(day.month()) + ' ' + QString::number(day.year()));
  EXPECT_TRUE(desk.isVisible("Tsshape1"));
  desk.click("Tslabel1");  // a label, not a day
  desk.click("Tscommandbutton1");
  // Taken from the first of the month, because the cell below is reckoned from that day's weekday:
  // a Wednesday gives 4 + 42 + 2 = 48.
  const QDate next = firstOfMonth(day).addMonths(1);
  EXPECT_EQ(desk.text("Tslabel2"), monthName(next.month()) + ' ' + QString::number(next.year()));
  // The first week row of the middle month holds its first day.
  const int cell = 4 + 6 * 7 + (next.dayOfWeek() - 1);
  EXPECT_EQ(desk.text(QString("Tslabel%1").arg(cell)), "1");
  desk.click(QString("Tslabel%1").arg(cell));
  const auto& week = dynamic_cast<const PlannerView&>(*desk.control("contWeekView"));
  EXPECT_EQ(week.shownDay(), next);
  desk.doubleClick(QString("Tslabel%1").arg(cell + 1));
  EXPECT_TRUE(desk.isVisible("contDayView"));
}

TEST_F(ExtendedDesk, TheThreeMonthsCountTheirMondayRowsFromMondayWhereTheShopCountsFromSunday) {
  const FixedClock clock(QDateTime({2026, 12, 15}, {10, 0}));
  // The rule is shared by the whole program, so it is kept here and put back at the end; the
  // checks between are EXPECTs, which let the test run on to that line.
  const WeekRule kept = weekRule();
  weekRule() = {.gnFirstWeek = 2, .gnFirstDayOfWeek = 1};
  const Screen desk = open(windows::deskkalender_plus_month);
  // November, December and January; the rows of Monday 28 December in December and in January.
  EXPECT_EQ(desk.text("Tslabel2"), "Dezember 2026");
  EXPECT_EQ(desk.text("Tslabel147"), "53");
  EXPECT_EQ(desk.text("Tslabel149"), "53");
  // The week of 28 December has four days in 2026 and three in 2027, so it stays 53 in both
  // months, and the count starts again with Monday 4 January.
  EXPECT_EQ(desk.text("Tslabel150"), "1");
  weekRule() = kept;
}

}  // namespace
}  // namespace calendar
