/*
 * Tests how articles are looked up directly and through the search window, and how a found row
 * reaches its label queue. The window tests first register with user.inDialog what the user will
 * do, then open the window with DoFormRetVal, which runs those steps and returns the choice. The
 * expected numbers, names and prices come from the test data, apart from the rows that a test
 * inserts itself.
 */
#include "stock/rules/articles.h"

#include "core/settings.h"
#include "data/tables/stock/etlager.h"
#include "data/tables/stock/etsulag.h"
#include "data/tables/stock/lager.h"
#include "data/tables/stock/quantity_stock.h"
#include "driver/window_test.h"
#include "frame/contracts/stock.h"
#include "stock/rules/labels.h"

namespace stock {
namespace {

class Articles : public WindowTest {
 protected:
  // Turns a missing frame into 0, so that hits and misses can be compared in the same way.
  qint64 frame(const QString& entered) {
    const auto row = findFrame(session, entered);
    return row ? (*row)[ItemStock::art_nr] : 0;
  }
};

TEST_F(Articles, AFrameIsFoundByNumberOrBarcodeWithinTheSellingBranch) {
  EXPECT_EQ(frame("10000001"), 10000001);
  EXPECT_EQ(frame("20000001"), 20000001);
  // The barcode is 2000, the eight-digit article number and an EAN-13 check digit: 2 + 1 + 3 * 1 =
  // 6, which 4 fills up to 10. The blank in front must not matter.
  EXPECT_EQ(frame(" 2000100000014"), 10000001);
  EXPECT_EQ(frame("10000003"), 10000003) << "sold, but asked for by number";
  EXPECT_EQ(frame("2000100000038"), 0) << "the barcode of that sold frame";
  EXPECT_EQ(frame("0"), 0);
  EXPECT_EQ(frame("10000006"), 0) << "in another branch";
  oSettings.store(&Settings::filverkauf, 1);
  EXPECT_EQ(frame("10000006"), 10000006);

  // The number now belongs to two rows, the sold one found above and this one without a sale date;
  // the branch tells which was returned.
  session.insert(Row<Lager>{Lager::art_nr.to(10000003), Lager::filiale.to(2)});
  EXPECT_EQ((*findFrame(session, "10000003"))[Lager::filiale], 2) << "the unsold one of two with that number";
}

TEST_F(Articles, AnyStockIsSearchedAndLabelled) {
  EXPECT_EQ((*findInAnyStock(session, 2000300000012, 2))[QuantityStock::bestand], 10);
  EXPECT_EQ(findInAnyStock(session, 90000001, 1)->table().name, "hggeraet");
  EXPECT_FALSE(findInAnyStock(session, 90000001, 2));

  queueLabel(session, *findInAnyStock(session, 10000001, 1));
  // This number lies in the range that kindOfNumber gives to contact lenses, yet its label is
  // expected in Etsulag, the queue of jewellery and watches. The frame's label therefore remains
  // the last one in Etlager.
  queueLabel(session, *findInAnyStock(session, 40000001, 1));
  const auto label = session.rows<Etlager>().last();
  EXPECT_EQ((*label)[Etlager::fa_modell], "Marille");
  EXPECT_EQ((*label)[Etlager::schiffer], "KI");
  EXPECT_EQ((*session.rows<Etsulag>().last())[Etsulag::su_vk_prei], 59);
}

TEST_F(Articles, TheSearchOffersWhatTheBranchCanSell) {
  user.inDialog("fassung", [](Screen search) {
    search.type("txtSuche", "wachau maril");
    const QStringList numbers = search.grid("grdArtikel").column("Art.Nr.");
    EXPECT_TRUE(numbers.contains("10000002"));
    // This is the sold frame, which a lookup by number still finds but the search list must leave
    // out.
    EXPECT_FALSE(numbers.contains("10000003"));
    search.grid("grdArtikel").doubleClick("10000002");
  });
  EXPECT_EQ(DoFormRetVal(windows::fassung, {"LAGER"})->row[Lager::fa_farbe], "Bordeaux");

  user.inDialog("fassung", [](Screen search) {
    EXPECT_EQ(search.grid("grdArtikel").column("Art.Nr."), QStringList{"30000008"});
    search.click("abbrechen");
  });
  // Cancelling the window yields no choice at all, not a choice with number 0.
  EXPECT_FALSE(DoFormRetVal(windows::fassung, {"artikel", "HG-Technik"}));
}

TEST_F(Articles, EveryStockAndCatalogueCanBeSearched) {
  for (const char* table :
       {"slager", "PLAGER", "hggeraet", "uhlager", "CLARTIK", "PFARTIK", "CPPAKET", "hgartik", "otoartik"}) {
    user.inDialog("fassung", [](Screen search) {
      search.type("txtSuche", "e");
      search.click("übernehmen");
    });
    // The default choice stands in for an empty result, which must not be dereferenced.
    EXPECT_GT(DoFormRetVal(windows::fassung, {table}).value_or(windows::ArticleChoice()).retval, 0) << table;
  }
}

TEST_F(Articles, LensesAreChosenForEachEye) {
  user.inDialog("fassung", [](Screen search) {
    search.grid("grdArtikel").choose("60000002");
    search.click("für links");
    search.picture("fassung-linsen");
    search.click("übernehmen");
  });
  const auto choice = DoFormRetVal(windows::fassung, {"CLAGER"});
  // Choosing for the left eye leaves the general and the right-eye number at 0; one sum checks
  // both.
  EXPECT_EQ(choice->retval + choice->reartnr_re, 0);
  EXPECT_EQ(choice->reartnr_li, choice->row.recno());
  EXPECT_EQ(choice->row[QuantityStock::art_nr], 60000002);
}

TEST_F(Articles, TheCallersListIsSearchedAndKeepsItsRows) {
  const auto list = workingList<FrameArticle>({{FrameArticle::fa_modell.to("A1")}, {FrameArticle::fa_modell.to("B2")}});
  user.inDialog("fassung", [](Screen search) { search.click("übernehmen"); });
  // The result is the row's position in the caller's list: B2 is the second row, and b2 finds it
  // despite the case. The search must neither drop A1 from the list nor leave the list on another
  // row.
  EXPECT_EQ(DoFormRetVal(windows::fassung, {.search = "b2", .list = list})->retval, 2);
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(list.recno(), 2);
}

}  // namespace
}  // namespace stock
