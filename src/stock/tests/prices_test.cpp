/*
 * Checks the price rules and two editing windows against the session's tables. The price cases
 * call factorFor and salePrice directly. The window cases first queue the clicks and answers on
 * `user`, then open the window with DoForm or DoFormRetVal, and last look at the rows that are
 * left. That order matters: a dialog handler set after the call would come too late for the window
 * it is meant for.
 */
#include "stock/rules/prices.h"

#include "data/tables/stock/faktor.h"
#include "data/tables/stock/wgruppen.h"
#include "driver/window_test.h"
#include "frame/contracts/stock.h"

namespace stock {
namespace {

using Prices = WindowTest;
using GoodsGroups = WindowTest;

TEST_F(Prices, FollowTheFactorOfExactlyThatSupplierAndLine) {
  // The row names no line. The case "Wach" gets this factor, 10 × 2,2 = 22: being the beginning of
  // "Wachau" does not make it that line, for which 53 gives 159.
  session.insert(Row<Faktor>{Faktor::fknam.to("DANUBIA"), Faktor::fakto.to("2,2")});
  const struct {
    const char *supplier, *line;
    Decimal purchase, sale;
  } cases[]{{" danubia", "WACHAU ", 53, 159},     {"DANUBIA", "Junior", 40, 99},   {"DANUBIA", "Titan", 50, 139},
            {"DANUBIA", "Titan", 50.01_dec, 169}, {"DANUBIA", "Titan", 600, 1678}, {"DANUBIA", "Wach", 10, 22},
            {"DANU", "Wachau", 10, 25},           {"DANUBIA", "Junior", 0, 0}};
  for (const auto& c : cases) {
    const auto factor = factorFor(session, stockOf(StockKind::Frames), c.supplier, c.line);
    EXPECT_EQ(salePrice(session, factor, c.purchase), c.sale) << c.supplier << " " << c.line;
  }
  EXPECT_THROW(checkedFactor("LISTE6"), Refusal);
}

TEST_F(Prices, TheFactorWindowLeavesOtherLinesAlone) {
  const qint64 before = session.rows<Faktor>().count();
  DoForm(windows::wFaktor, {"lager", " "});
  EXPECT_THAT(user.told(), HasText(FAKTOR_LOC));

  user.inDialog("wFaktor", [](Screen window) {
    EXPECT_FALSE(window.isEnabled("Faktor löschen")) << "an empty line is not the supplier's first one";
    window.close();
  });
  DoForm(windows::wFaktor, {"LAGER", "DANUBIA"});
  user.inDialog("wFaktor", [](Screen window) { window.click("Faktor löschen"); });
  user.willAnswer("Ja");
  // Small letters must still find the row stored as "Titan"; a count lower by exactly one shows
  // that the other lines stayed.
  DoForm(windows::wFaktor, {"LAGER", "danubia", "titan"});
  EXPECT_EQ(session.rows<Faktor>().count(), before - 1);
  EXPECT_FALSE(session.find<Faktor>(Faktor::fkunf == "Titan"));
}

TEST_F(GoodsGroups, TheTypeSetsTheDisplayGroup) {
  user.inDialog("wgruppen", [](Screen window) {
    window.click("Daten bearbeiten");
    window.page("O - Optik");
    window.grid("grdWgruppen").choose("Refraktion").type("Type", "Gewerbe");
    window.page("K - Kontaktlinsen");
    window.grid("grdWgruppen").choose("CL-Arbeit").type("Type", "Gewerbe");
    window.click("speichern u. neu");
  });
  EXPECT_EQ(DoFormRetVal(windows::wgruppen), "CA");
  // The type alone does not decide the group: the same "Gewerbe" gives the contact lens row
  // another display group than the optics row below.
  EXPECT_TRUE(session.find<Wgruppen>(Wgruppen::kurznam == "CA" && Wgruppen::pos_typ == "13" &&
                                     Wgruppen::zeiggruppe == "C - CL-Gewerbe"));
  EXPECT_TRUE(session.find<Wgruppen>(Wgruppen::kurznam == "RF" && Wgruppen::zeiggruppe == "G - Gewerbe"));
}

TEST_F(GoodsGroups, ANewGoodsKindIsStoredAndGetsItsPage) {
  user.inDialog("wgruppen", [](Screen window) {
    window.click("Daten bearbeiten");
    window.grid("grdWgruppen").choose("Reparatur").type("Warenart", "W - Werkstatt");
    EXPECT_EQ(window.grid("grdWgruppen").column("Kürzel"), QStringList{"RP"});
    window.grid("grdWgruppen").type("Preis", "9");
    window.click("abbrechen");
  });
  EXPECT_FALSE(DoFormRetVal(windows::wgruppen));
  // Cancelling drops the typed price, so 9 is not found here, but the goods kind entered before it
  // stays stored.
  EXPECT_TRUE(session.find<Wgruppen>(Wgruppen::warenart == "W - Werkstatt" && Wgruppen::preis == 0));
}

}  // namespace
}  // namespace stock
