#include "calendar/planner/windows/planner_view.h"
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
  ASSERT_TRUE(view);
  QStringList codes;
  for (const PlannerColumn& column : view->columns()) codes << column.code;
  EXPECT_EQ(codes, QStringList({"TS", "Allgemein"}));
}

}  // namespace
}  // namespace calendar
