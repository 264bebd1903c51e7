/*
 * Checks, on an empty shop, which insurance cover an order is given and what the lens tooltip says
 * about a customer's last control.
 */
#include "desktop/shell/rules/order_marks.h"

#include "data/tables/contactlenses/prtkontrl.h"
#include "data/tables/subscriptions/szkdata.h"
#include "shop/test_shop.h"

namespace desktop {
namespace {

using OrderMarks = EmptyShopTest;

TEST_F(OrderMarks, TheInsuranceIsToldByOrderAndCustomer) {
  oSettings.useszk = "1";
  session.insert(Row<Szkdata>({Szkdata::kd_nr.to(1), Szkdata::lf_nr.to(100001)}));
  EXPECT_EQ(szkstatus(session, 1, {OrderKind::Spectacles, 100001}), Cover::ThisOrder);
  // Customer 1 has a row for order 100001, so 10001 is covered only through another order.
  EXPECT_EQ(szkstatus(session, 1, {OrderKind::HearingAids, 10001}), Cover::OtherOrder);
  EXPECT_EQ(szkstatus(session, 1, {OrderKind::ContactLenses, 1000001}), Cover::None);
  EXPECT_EQ(szkstatus(session, 2, {OrderKind::Spectacles, 100002}), Cover::None);
}

TEST_F(OrderMarks, TheLastControlWithAnAcuityIsNamed) {
  // The empty acuity is inserted last, so the expected 1,0 proves that a newer row without one is
  // passed over.
  for (const char* acuity : {"0,8", "1,0", ""}) {
    session.insert(Row<Prtkontrl>({Prtkontrl::kd_nr.to(1), Prtkontrl::visli.to(acuity)}));
  }
  EXPECT_THAT(lensSessionsToolTip(session, 1), HasText("letzte Kontrolle: Vre   Vli 1,0  Vbin "));
}

}  // namespace
}  // namespace desktop
