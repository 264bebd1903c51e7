/*
 * Checks how a stock row and a catalogue article are copied into one side of a session row; the
 * rows are changed in memory only and never stored.
 */
#include "contactlenses/fitting/rules/session_lens_entry.h"

#include "data/tables/contactlenses/prtanpday.h"
#include "data/tables/stock/clager.h"
#include "data/tables/stock/clartik.h"
#include "shop/test_shop.h"

namespace contactlenses {
namespace {

using SessionLensEntry = ShopTest;

TEST_F(SessionLensEntry, StockLensTakesPiecesAndTheirPrice) {
  Row<Prtanpday> row = *session.find<Prtanpday>(Prtanpday::anpday_nr == "1");
  const Row<Clager> stock = *session.find<Clager>(Clager::art_nr == 60000005 && Clager::filiale == 1);
  lensFromStock(row, stock, Side::Right, 2);
  EXPECT_EQ(row[Prtanpday::clart_r], "Lagerlinse");
  EXPECT_EQ(row[Prtanpday::stk_r], 2);
  EXPECT_EQ(row[Prtanpday::pr_cl_r], 118);
  EXPECT_EQ(row[Prtanpday::art_nr_r], 60000005);
  EXPECT_EQ(row[Prtanpday::refcyl_r], "-0.75");
  EXPECT_EQ(row[Prtanpday::bez_l], "Lentica Month") << "The other side stays.";
  // Zero and negative counts pass too. Of the values tried only 11 is refused, so the limit lies
  // between 0 and 10 pieces.
  EXPECT_TRUE(isStockPieces(-10) && isStockPieces(0) && !isStockPieces(11));
}

TEST_F(SessionLensEntry, CatalogueArticleGivesItsRangeKeyAndKind) {
  Row<Prtanpday> row = *session.find<Prtanpday>(Prtanpday::anpday_nr == "1");
  // Both values are set beforehand because the call has to leave them alone: article 2 replaces
  // neither the number 60000001 nor the power +1.50.
  row.set(Prtanpday::art_nr_l, 60000001).set(Prtanpday::refsph_l, "+1.50");
  Row<Clartik> article = *session.find<Clartik>(Clartik::art_nr == 2);
  article.set(Clartik::kat_nr, 7).set(Clartik::nth, "N2");
  setfromclartik(row, article, Side::Left);
  EXPECT_EQ(row[Prtanpday::kat_nr_l], 7);
  EXPECT_EQ(row[Prtanpday::art_nr_l], 60000001);
  EXPECT_EQ(row[Prtanpday::clart_l], "weich torisch");
  EXPECT_EQ(row[Prtanpday::pr_cl_l], 59);
  EXPECT_EQ(row[Prtanpday::stk_l], 1);
  EXPECT_EQ(row[Prtanpday::nahteil_l], "N2");
  EXPECT_EQ(row[Prtanpday::refsph_l], "+1.50") << "A catalogue article has no power.";
}

}  // namespace
}  // namespace contactlenses
