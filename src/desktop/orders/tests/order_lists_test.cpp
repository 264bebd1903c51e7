#include "desktop/orders/windows/order_lists.h"

#include "core/signed_dioptres.h"
#include "desktop/orders/rules/sales_list.h"
#include "driver/window_test.h"

namespace desktop {
namespace {

using OrderLists = WindowTest;

TEST_F(OrderLists, PrintTheRecentOrdersOfEachKind) {
  EXPECT_EQ(recentSalesPeriod(), (Period{{2026, 2, 1}, today()}));
  const auto list = [&](OrderKind kind) {
    user.inDialog("datvonbis", [](Screen period) { period.click("weiter"); });
    auftraglisten(session, kind);
    return printed();
  };
  const QString spectacles = list(OrderKind::Spectacles);
  EXPECT_THAT(spectacles, testing::AllOf(HasText("Brillenverkauf"), HasText("100015"), HasText("Summe Reklamation")));
  EXPECT_THAT(list(OrderKind::ContactLenses), testing::AllOf(HasText("100011"), HasText("Verkauf R Lentica")));
  EXPECT_FALSE(spectacles.contains("VERKAUF")) << "An order's kind is printed in words, not as its code.";
  EXPECT_THAT(list(OrderKind::HearingAids), testing::AllOf(HasText("AU10004R"), testing::Not(HasText("AU10002R"))));
}

TEST(SignedDioptres, CompleteShorthand) {
  const std::pair<QString, QString> texts[] = {
      {"2", "+2.00"},  {",5", "+0.50"},  {"22", "+2.25"},  {"27", "+2.75"}, {"21", "+2.10"},    {"20", "+20.00"},
      {"05", "+0.50"}, {"125", "+1.25"}, {"1,5", "+1.50"}, {"-2", "-2"},    {"1225", "+12.25"}, {"+25", "+2.50"}};
  for (const auto& [typed, completed] : texts) EXPECT_EQ(formatdioptrienvalue(typed, PlusMinus::Plus), completed);
  const std::pair<Decimal, Decimal> numbers[] = {
      {35, -3.5_dec}, {75, -0.75_dec}, {25, -0.25_dec}, {300, -3}, {12, -12}};
  for (const auto& [typed, completed] : numbers) EXPECT_EQ(formatdioptrienvalue(typed, PlusMinus::Minus), completed);
}

}  // namespace
}  // namespace desktop
