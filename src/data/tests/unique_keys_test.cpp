#include "data/engine/connection.h"
#include "data/engine/schema.h"
#include "data/tables/money/bmdbeleg.h"
#include "data/tables/money/buch.h"
#include "data/tests/engine_test.h"

namespace storage_tests {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

Row<Bmdbeleg> booking(qint64 number, const QString& group) {
  return {Bmdbeleg::monat.to(2701), Bmdbeleg::art.to(1),     Bmdbeleg::gruppe.to(group),
          Bmdbeleg::filiale.to(1),  Bmdbeleg::mwst.to("19"), Bmdbeleg::lfdnr.to(number)};
}

class UniqueKeys : public testing::TestWithParam<Engine> {};

// A number that the program gives is held once by the engine: a second row of it is refused in the program's words.
// An older shop whose rows already hold one twice opens without that key and names the rows; once they are mended,
// the next start lays it.
TEST_P(UniqueKeys, HoldEachGivenNumberOnceAndAnOlderShopThatBreaksOneOpensNamingIt) {
  TestDatabase place{GetParam()};
  auto older = std::make_shared<TableDef>(*tableOf<Bmdbeleg>());
  older->uniques.clear();
  place.options.tables = {{older}};
  {
    const auto database = place.open(Create::Yes);
    Session session{*database};
    for (const auto& [number, group] : {std::pair{1, "Brillen"}, {1, "Fassungen"}, {2, "Gläser"}})
      session.insert(booking(number, group));
  }

  place.options.tables = {{tableOf<Bmdbeleg>()}};
  for (const bool mended : {false, true}) {
    SCOPED_TRACE(mended);
    const auto database = place.open();
    const std::vector<KeyConflict>& conflicts = database->schema().keyConflicts();
    if (!mended) {
      ASSERT_EQ(conflicts.size(), 1u);
      EXPECT_EQ(conflicts[0].fields.join(", "), "monat, art, lfdnr");
      EXPECT_EQ(conflicts[0].recnos, (QList<qint64>{1, 2}));
      EXPECT_THAT(wordedKeyConflict(conflicts[0]).toStdString(),
                  HasSubstr("In der Tabelle bmdbeleg teilen die Zeilen 1, 2 ihre Werte in monat, art, lfdnr"));
      database->connection().execute("DELETE FROM bmdbeleg WHERE gruppe = 'Fassungen'");
      continue;
    }
    EXPECT_TRUE(conflicts.empty());
    Session session{*database};
    EXPECT_THAT([&] { session.insert(booking(2, "Fassungen")); },
                ThrowsMessage<DataError>(HasSubstr("Die Tabelle bmdbeleg hält schon eine Zeile mit denselben Werten "
                                                   "in monat, art, lfdnr: eine Nummer, die das Programm gegeben hat")));
    EXPECT_THAT([&] { session.insert(booking(3, "Brillen")); },
                ThrowsMessage<DataError>(HasSubstr("in monat, art, gruppe, filiale, mwst")));
    session.insert(booking(3, "Fassungen"));
    EXPECT_EQ(session.rows<Bmdbeleg>().count(), 3);
  }
}

// The cash book's voucher numbers, which the fiscal program and the exports know an entry by, are held once in the
// chain; an entry not numbered yet holds none.
TEST_P(UniqueKeys, HoldEachVoucherNumberOnceInTheChainsBook) {
  TestDatabase place{GetParam()};
  place.options.tables = {{tableOf<Buch>()}};
  const auto database = place.open(Create::Yes);
  Session session{*database};
  const auto entry = [](qint64 branch, const QString& number) {
    return Row<Buch>{Buch::filiale.to(branch), Buch::belegnr.to(number), Buch::text.to("Porto")};
  };
  for (const qint64 branch : {1, 2}) session.insert(entry(branch, ""));
  session.insert(entry(1, "2701K0001"));
  EXPECT_THAT([&] { session.insert(entry(2, "2701K0001")); },
              ThrowsMessage<DataError>(HasSubstr("Die Tabelle buch hält schon eine Zeile mit denselben Werten in "
                                                 "belegnr")));
  EXPECT_EQ(session.rows<Buch>().count(), 3);
}

INSTANTIATE_TEST_SUITE_P(, UniqueKeys, testing::Values(Engine::Container, Engine::Server));

}  // namespace
}  // namespace storage_tests
