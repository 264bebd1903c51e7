/*
 * Sells accessories through the position window konto and through zubehoernew, then reads the
 * database to see that prices, stock and sales figures agree. The fixture queues the article
 * search with its quantity prompt and confirmation, and reads an article's stock row back by
 * number. A test registers what to do in a dialog first, and a later click or DoForm runs those
 * steps. The expected sums rest on the prices in the test data: 45,00 for the loupe and 16,50 for
 * one Lentica Oxy.
 */
#include "accounts/positions/rules/stock_log.h"
#include "core/settings.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/accounts/umsatz.h"
#include "data/tables/customers/khistorie.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/plager.h"
#include "driver/window_test.h"
#include "frame/contracts/accounts.h"
#include "frame/contracts/desktop.h"

namespace {

class PositionsFromTheArticleSearch : public WindowTest {
 protected:
  // Must be called before the click that opens the search, since it just queues steps. The lambdas
  // copy article and quantity because they run after this method has returned. Without a quantity
  // no dnumhol step is queued.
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
    // The choice of stock and the search are both queued here, because the right click on the
    // article number leads through both.
    user.willChoose({"Pflege-Lager"});
    willPick("Lentica Oxy");
    grid.rightClick("51500016", "Art.Nr.");
    window.click("cmdSave");
  });
  DoForm(windows::konto, {{OrderKind::Spectacles, 100009}});
  const auto prices = *session.find<Aufpreis>(Aufpreis::lf_nr == 100009);
  // The 2 counts positions, not pieces: the loupe's position alone has a quantity of six. The sum
  // is 6 x 45,00 + 16,50 = 286,50.
  EXPECT_EQ(prices[Aufpreis::hanbez], "2 x Handelsware");
  EXPECT_EQ(prices[Aufpreis::handel], 286.50_dec);
  EXPECT_EQ(stock(tableOf<Artikel>(), 30000004)[Artikel::bestand], 0);
  EXPECT_EQ(stock(tableOf<Plager>(), 70000002)[Plager::bestand], 13);
}

TEST_F(PositionsFromTheArticleSearch, KeepTheDesktopAndTheStockInStep) {
  const Screen desktop = open(windows::desktop, {100020});
  const qint64 order = oDesktop()->newOrder(OrderKind::Spectacles).lf_nr;
  settle();
  const Screen page = desktop.within("pageAuftrag");
  // Holds the condition rather than a result: the order is new here, and sum() at the end reads
  // the rows as they are then.
  const auto positions = session.rows<Konto>(Konto::lf_nr == order);
  const auto cases = [&] { return stock(tableOf<Artikel>(), 30000001)[Artikel::bestand]; };
  EXPECT_TRUE(session.find<Khistorie>(Khistorie::kd_nr == 100020 && Khistorie::hist_id == "100009"));

  // The prices are still being typed when the position window opens.
  desktop.click("cmdaufedit");
  for (const char* price : {"pr_f1", "pr_gr1", "pr_gl1"}) page.type(price, "100");
  page.type("nachl", "30");
  user.inDialog("konto", [&](Screen window) {
    const GridDriver grid = window.grid("grdKonto");
    EXPECT_EQ(grid.column("Type").join(','), "Fassung 1,Glas 1 rechts,Glas 1 links,Nachlass");
    window.click("Eintrag hinzufügen");
    user.willAnswer("Ja");
    grid.type("Art.Nr.", "30000001").type("Menge", "2");
    willPick("Leuchtlupe", "1");
    window.click("Handel u. Zubehör neu");
    window.picture("positions_of_a_sale");
    window.click("cmdSave");
  });
  page.click("cmdPositionen");
  EXPECT_EQ(page.text("hanbez"), "2 x Handelsware");
  // 3 x 100 - 30 for the order, 45 for the loupe and 2 x 14,90 for the cases make 344,80. Taking
  // the cases out leaves 315,00 and brings their stock from 22 back to 24.
  EXPECT_EQ(page.text("txtRest"), "344,80");
  EXPECT_EQ(cases(), 22);
  EXPECT_EQ(session.rows<Umsatz>(Umsatz::vonwo == "Konto").sum(Umsatz::stueck), 2);

  user.inDialog("konto", [&](Screen window) {
    window.grid("grdKonto").choose("Etui");
    user.willAnswer("Ja"), user.willAnswer("Ja");
    window.click("Eintrag entfernen");
    window.click("cmdBack");
  });
  page.click("cmdPositionen");
  EXPECT_EQ(page.text("txtRest"), "315,00");
  desktop.close();
  EXPECT_EQ(cases(), 24);
  EXPECT_EQ(positions.sum(Konto::preis), 315);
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
    // Ten percent of 2 x 16,50 = 33,00.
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
