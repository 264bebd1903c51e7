/*
 * Checks how PendingStock collects the articles typed for a protocol and books them out of the
 * stock. Each case sets the article's stock in branch 1 to 6, hands its bookings to take one after
 * another, and lets bookAll write inside a transaction. What has left the stock is then compared
 * with the case's number.
 */
#include "desktop/protocols/rules/pending_stock.h"

#include "data/tables/stock/clager.h"
#include "shop/test_shop.h"

namespace desktop {
namespace {

class PendingStockTest : public ShopTest {
 protected:
  static constexpr qint64 lens = 60000001;

  qint64 inStock() const {
    return session.find<Clager>(Clager::art_nr == lens && Clager::filiale == 1).value()[Clager::bestand];
  }
};

TEST_F(PendingStockTest, EachSideBooksTheArticleThatStandsThereOnceAndNotBelowZero) {
  struct Case {
    const char* what;
    // The fields are table, record number, side, article number and pieces. The first three name
    // the place that a later booking replaces.
    std::vector<PendingStock::Booking> taken;
    // The article number the table already holds for that side; when the typed number equals it,
    // nothing is booked.
    qint64 stored;
    qint64 booked;
  };
  const Case cases[] = {
      {"the same side twice books once",
       {{"prtnachk", 1, Side::Right, lens, 2}, {"prtnachk", 1, Side::Right, lens, 2}},
       0,
       2},
      {"both sides book", {{"prtnachk", 1, Side::Right, lens, 1}, {"prtnachk", 1, Side::Left, lens, 2}}, 0, 3},
      {"another number replaces",
       {{"prtnachk", 1, Side::Right, lens, 2}, {"prtnachk", 1, Side::Right, 60009999, 2}},
       0,
       0},
      {"the stored number books nothing", {{"prtanpday", 4, Side::Right, lens, 1}}, lens, 0},
      {"a cleared number drops the booking",
       {{"prtnachk", 1, Side::Right, lens, 2}, {"prtnachk", 1, Side::Right, 0, 0}},
       0,
       0},
      {"not below zero", {{"prtnachk", 1, Side::Right, lens, 99}}, 0, 6}};
  for (const Case& each : cases) {
    // The cases share one row, so its stock goes back to 6 before each of them.
    session.update(
        session.find<Clager>(Clager::art_nr == lens && Clager::filiale == 1).value().set(Clager::bestand, 6));
    PendingStock stock;
    for (const auto& booking : each.taken) stock.take(booking, each.stored);
    Transaction transaction{session};
    stock.bookAll(session);
    transaction.commit();
    // With 99 pieces wanted and 6 in stock, 6 are booked and 0 remain.
    EXPECT_EQ(inStock(), 6 - each.booked) << each.what;
  }
}

}  // namespace
}  // namespace desktop
