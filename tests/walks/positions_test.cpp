#include "accounts/positions/rules/stock_log.h"
#include "core/settings.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/plager.h"
#include "driver/window_test.h"
#include "frame/contracts/accounts.h"

namespace {

class PositionsFromTheArticleSearch : public WindowTest {
 protected:
  void willPick(const QString& article, const QString& quantity = {}) {
    user.inDialog("fassung", [=](Screen search) { search.grid("grdArtikel").doubleClick(article); });
    if (!quantity.isEmpty()) {
      user.inDialog("dnumhol", [=](Screen prompt) {
        prompt.typeOnly("spiAnzahl", quantity);
        prompt.click("cmdWeiter");
      });
    }
    user.willAnswer("Ja");
  }
  Row<QuantityStock> stock(const TablePtr& table, qint64 number) {
    return accounts::findStockArticle(session, table, number).value();
  }
};

TEST_F(PositionsFromTheArticleSearch, AreSummedUpInTheOrder) {
  user.inDialog("konto", [&](Screen window) {
    willPick("Leuchtlupe", "6");
    window.click("Handel u. Zubehör neu");
    window.click("Eintrag hinzufügen");
    const GridDriver grid = window.grid("grdKonto");
    grid.type("Type", "Handel-CL-PF-HG").press(Qt::Key_Escape);
    user.willChoose({"Pflege-Lager"});
    willPick("Lentica Oxy");
    grid.rightClick("51500016", "Art.Nr.");
    window.click("cmdSave");
  });
  DoForm(windows::konto, {{OrderKind::Spectacles, 100009}});
  const auto prices = *session.find<Aufpreis>(Aufpreis::lf_nr == 100009);
  EXPECT_EQ(prices[Aufpreis::hanbez], "2 x Handelsware");
  EXPECT_EQ(prices[Aufpreis::handel], 286.50_dec);
  EXPECT_EQ(stock(tableOf<Artikel>(), 30000004)[Artikel::bestand], 0);
  EXPECT_EQ(stock(tableOf<Plager>(), 70000002)[Plager::bestand], 13);
}

TEST_F(PositionsFromTheArticleSearch, PutHearingTechnologyOnTrial) {
  user.inDialog("konto", [&](Screen window) {
    window.tick("HG-Technik");
    willPick("TV-Adapter");
    window.click("Handel u. Zubehör neu");
    window.click("cmdSave");
  });
  DoForm(windows::konto, {{OrderKind::HearingAids, 10004}});
  const auto article = stock(tableOf<Artikel>(), 30000008);
  EXPECT_EQ(article[Artikel::statusvk], "PROBE");
  EXPECT_EQ(article[Artikel::bestand], 0);
  EXPECT_NE(article[Artikel::feld03], "");
}

TEST_F(PositionsFromTheArticleSearch, CountTowardsTheCareDiscountOnce) {
  oSettings.AutocalcPflegeRabatt = 10;
  user.inDialog("zubehoernew", [&](Screen window) {
    willPick("Lentica Oxy", "2");
    window.click("Artikel hinzufügen");
    EXPECT_EQ(window.text("txtRabatt"), "3,30");
    window.picture("care-purchase");
    window.click("Mengenrabatt eintragen");
    EXPECT_EQ(window.text("txtOffen"), "0,00");
    window.click("zurück");
  });
  DoForm(windows::zubehoernew, {100020});
  EXPECT_EQ((*session.find<Konto>(Konto::kd_nr == 100020 && Konto::rabatt == true))[Konto::zahlsum], 33);
  EXPECT_EQ(stock(tableOf<Plager>(), 70000002)[Plager::bestand], 12);
}

}  // namespace
