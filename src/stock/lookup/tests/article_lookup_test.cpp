#include "stock/lookup/rules/article_lookup.h"

#include "core/messages.h"
#include "core/settings.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/lager.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace stock {
namespace {

using ArticleLookup = ShopTest;

TEST_F(ArticleLookup, TakesOnlyFramesThatMayBeSoldHere) {
  const auto refusal = [&](qint64 number) { return refusalOf([&] { frameToSell(session, number); }); };
  EXPECT_EQ(frameToSell(session, 2000100000014)[ItemStock::art_nr], 10000001);
  EXPECT_EQ(frameToSell(session, 20000001).table().name, QString("slager"));
  EXPECT_THAT(refusal(10000003), HasText("wurde bereits am"));
  EXPECT_EQ(refusal((*session.find<Lager>(Lager::art_nr == 10000003))[Lager::barcode]), FASSNOTFOUND_LOC);

  oSettings.store(&Settings::filverkauf, 0);
  EXPECT_EQ(refusal(10000006), FASSNOTFOUND_LOC);
  oSettings.store(&Settings::filverkauf, 1);
  EXPECT_EQ(refusal(10000006), "");
}

TEST_F(ArticleLookup, ASoldFrameGivesWayToOneWithTheSameWholeBarcode) {
  const auto add = [&](const QString& barcode, QDate sold = {}) {
    return session.insert(Row<Lager>{Lager::filiale.to(1), Lager::cbarcode.to(barcode), Lager::vk_datum.to(sold)});
  };
  add("AB1", {2026, 1, 5});
  add("AB12");
  EXPECT_THAT(refusalOf([&] { frameToSellByTextBarcode(session, "AB1"); }), HasText("05.01.2026"));
  const auto twin = add("AB1");
  EXPECT_EQ(frameToSellByTextBarcode(session, "AB1").recno(), twin.recno());
}

TEST_F(ArticleLookup, RefusesSoldOutArticlesAndDevicesOfTheOtherEar) {
  EXPECT_TRUE(findArticle(session, tableOf<Artikel>(), 30000005));
  EXPECT_EQ(refusalOf([&] { articleToSell(session, tableOf<Artikel>(), 30000005); }), BESTAND_LOC);

  session.rows<Hggeraet>(Hggeraet::lg_nr == 90000001).update({Hggeraet::hgsite.to(2)});
  EXPECT_EQ(stockDeviceForSide(session, "AU241101", Side::Left)[Hggeraet::lg_nr], 90000001);
  EXPECT_EQ(refusalOf([&] { stockDeviceForSide(session, "90000001", Side::Right); }), HOERNOTFOUND_LOC);

  EXPECT_FALSE(catalogueEarMould(session, "4711"));
  EXPECT_EQ(refusalOf([&] { catalogueEarMould(session, "9811"); }), OTOARTNOTFOUND_LOC);
}

}  // namespace
}  // namespace stock
