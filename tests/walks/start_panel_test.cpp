/*
 * Reaches the desktop from the launcher in two ways, by double-clicking an active order and by
 * searching for a customer, and checks which record is shown.
 */
#include "driver/grid_driver.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"

namespace {

using StartPanelWalk = WindowTest;

TEST_F(StartPanelWalk, AnActiveOrderAndAFoundCustomerOpenOnTheDesktop) {
  const Screen main = open(windows::launcher);
  main.click("cmdAuftrag");
  main.within("pageAuftrag").tick("CL");
  main.grid("grdAktiv").doubleClick("Moser Lukas");
  ASSERT_TRUE(oDesktop());
  EXPECT_EQ(oDesktop()->shownOrder(), (OrderRef{OrderKind::ContactLenses, 1000005}));

  // The desktop opened above is in front now, so the launcher is shown again before its search is
  // used.
  showDesk(windows::launcher);
  main.click("cmdSuche");
  main.typeOnly("txtFindString", "Gruber");
  main.within("pageSuchen").click("Weiter >");
  main.within("pageDetail").click("Weiter >");
  EXPECT_EQ(oDesktop()->shownCustomer(), 100008);
}

}  // namespace
