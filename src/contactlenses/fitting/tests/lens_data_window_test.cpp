#include "data/installation/open_shop.h"
#include "data/tables/contactlenses/soparacl.h"
#include "driver/window_test.h"
#include "frame/contracts/contactlenses.h"

namespace contactlenses {
namespace {

using LensDataWindow = WindowTest;

// A lens side has one row of special options. Two desks give an order's lenses their first options: the one that
// stores second joins the row stored meanwhile, or is refused where both typed the same side differently.
TEST_F(LensDataWindow, OptionsThatAnotherDeskStoredMeanwhileAreJoinedNotStoredTwice) {
  constexpr qint64 order = 1000001;
  const auto optionsOf = [&](const char* side) {
    return session.rows<Soparacl>(Soparacl::lf_nr == order && Soparacl::seite == side).all();
  };
  ASSERT_TRUE(optionsOf("RE").empty() && optionsOf("LI").empty());
  user.inDialog("clerweitert", [&](Screen window) {
    window.type("edtSoparaRE", "Torus");
    window.type("edtSoparaLI", "Markierung unten");
    const auto database = openShopDatabase();
    Session other{*database};
    other.insert(Row<Soparacl>{Soparacl::lf_nr.to(order), Soparacl::seite.to("RE"), Soparacl::options.to("Torus")});
    other.insert(Row<Soparacl>{Soparacl::lf_nr.to(order), Soparacl::seite.to("LI"), Soparacl::options.to("Prisma")});
    window.click("speichern");
    EXPECT_THAT(user.told().toStdString(), testing::HasSubstr("inzwischen an einem anderen Arbeitsplatz"));
    EXPECT_EQ(window.text("edtSoparaLI"), "Prisma") << "The options are shown as stored.";
    window.click("zurück");
  });
  DoForm(windows::clerweitert, {.lf_nr = order});
  ASSERT_EQ(optionsOf("RE").size(), 1u);
  ASSERT_EQ(optionsOf("LI").size(), 1u);
  EXPECT_EQ(optionsOf("LI")[0][Soparacl::options], "Prisma") << "The other desk's options stay.";

  // Typed alike on both desks, the options are one row, stored without a word.
  constexpr qint64 second = 1000002;
  user.inDialog("clerweitert", [&](Screen window) {
    window.type("edtSoparaRE", "Torus");
    const auto database = openShopDatabase();
    Session(*database).insert(
        Row<Soparacl>{Soparacl::lf_nr.to(second), Soparacl::seite.to("RE"), Soparacl::options.to("Torus")});
    window.click("speichern");
  });
  DoForm(windows::clerweitert, {.lf_nr = second});
  EXPECT_EQ(user.told(), "");
  EXPECT_EQ(session.rows<Soparacl>(Soparacl::lf_nr == second).count(), 1);
}

}  // namespace
}  // namespace contactlenses
