/*
 * Checks that names and numbers held in one place are found as rows in another: the groups and
 * rights that the settings name in an empty shop, and the groups and payment kinds that receipts
 * name in the sample shop. The sample's cash book is also added up again, entry by entry.
 */
#include "data/tables/frame/pwsource.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/money/buch.h"
#include "data/tables/money/zahlart.h"
#include "data/tables/stock/wgruppen.h"
#include "shop/test_shop.h"

namespace {

using StartRows = EmptyShopTest;
using SampleRows = ShopTest;

TEST_F(StartRows, HoldTheGroupsAndRightsThatTheSettingsName) {
  for (int kind = 1; kind <= 3; ++kind) {
    for (int type = 14; type <= 21; ++type) {
      const auto group = session.find<Wgruppen>(Wgruppen::nummer == oSettings.aGrpNummer(type, kind));
      // Stops the test here, since the next lines dereference the group.
      ASSERT_TRUE(group) << type << " of kind " << kind;
      EXPECT_EQ((*group)[Wgruppen::pos_typ].toInt(), type);
      // Within 14 to 21 this expects the flag for 18, 20 and 21, and its absence for 19.
      EXPECT_EQ((*group)[Wgruppen::abzug], type == 18 || type >= 20) << type;
    }
  }
  for (int page : {1, 2, 3, 4, 5, 6, 11, 12}) {
    EXPECT_TRUE(session.find<Pwsource>(Pwsource::pwkurz == oSettings.oLager.aPwKurz(page))) << page;
  }
  EXPECT_FALSE(session.find<Pwsource>(Pwsource::pwfrage == true)) << "a new shop has nobody who could log in";
}

TEST_F(SampleRows, ReceiptsAndCashBookAddUp) {
  const auto lines = session.rows<Bonstati>().all();
  // Without a receipt the loop below would pass having checked nothing.
  ASSERT_FALSE(lines.empty());
  for (const auto& line : lines) {
    EXPECT_TRUE(session.find<Wgruppen>(Wgruppen::kurznam == line[Bonstati::kurznam]));
    EXPECT_TRUE(session.find<Zahlart>(Zahlart::text == line[Bonstati::zahlart]));
  }
  // One running balance per branch. It is compared after each entry, so the rows of a branch have
  // to arrive in the order in which their balances were carried on.
  std::map<qint64, Decimal> balances;
  for (const auto& entry : session.rows<Buch>().all()) {
    Decimal& balance = balances[entry[Buch::filiale]];
    balance += entry[Buch::haben] - entry[Buch::soll];
    EXPECT_EQ(entry[Buch::saldo], balance);
  }
  EXPECT_EQ(balances.size(), 2u);
}

}  // namespace
