/*
 * Checks which measurement file is imported for a customer, and the message shown when there are
 * no earlier data.
 */
#include "desktop/shell/windows/outside_data.h"

#include <QDir>

#include "core/files.h"
#include "desktop/shell/tests/desktop_test.h"

namespace desktop {
namespace {

using OutsideData = ShellTest;

TEST_F(OutsideData, TheCustomersOwnMeasurementIsTakenWithoutAsking) {
  oSettings.MesUrl = shop.path("messung");
  EXPECT_EQ(messysvisioimport(huber), "");
  EXPECT_THAT(user.told(), HasText("messung nicht vorhanden!"));
  QDir().mkpath(oSettings.MesUrl);
  EXPECT_EQ(messysvisioimport(huber), "");

  // The number in the file name is enough for huber, with no choice scripted. The customer
  // withoutOrders gets the file only because the user chooses it.
  const QString file = shop.path("messung/MeasureToPms_100001.oma");
  writeFileWhole(file, "");
  EXPECT_EQ(messysvisioimport(huber), file);
  user.willChooseFile(file);
  EXPECT_EQ(messysvisioimport(withoutOrders), file);
}

TEST_F(OutsideData, EarlierDataNeedAKey) {
  show();
  custpopsicht(desk(), "Aufträge", "guid", 1);
  EXPECT_EQ(user.told(), "Es sind keine Daten vorhanden");
}

}  // namespace
}  // namespace desktop
