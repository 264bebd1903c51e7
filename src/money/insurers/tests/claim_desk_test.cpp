/*
 * Checks what the claim desk offers and finds: the years to choose from, the filter by status and
 * the cost of reading a page. Claims go into an empty shop, with kaname often serving as a label
 * that tells which rows came back. The last test also listens to the prepared SQL and inspects its
 * query plan.
 */
#include "money/insurers/rules/claim_desk.h"

#include "money/insurers/rules/billing_run.h"

#include "shop/statement_plan.h"
#include "shop/test_shop.h"

namespace money {
namespace {

class ClaimDesk : public EmptyShopTest {};

TEST_F(ClaimDesk, OffersEachYearOfTheClaimsOnceTheLatestFirst) {
  // 2023 and 2021 are stored twice, and the year 0 must not be offered at all.
  for (const int year : {2023, 2021, 0, 2023, 2024, 2019, 2021})
    session.insert<KaAb>({KaAb::jahr.to(year), KaAb::kaname.to(QString::number(year))});
  session.remove(session.find<KaAb>(KaAb::jahr == 2019).value());
  EXPECT_EQ(claimYears(session), (std::vector<qint64>{2024, 2023, 2021})) << "Nor the year of a deleted claim.";
}

TEST_F(ClaimDesk, NotBilledIsEveryStatusButBilledInAnyCase) {
  // AB, ABH and ABL sort closely around ABG, so a match by prefix or a range cut too wide would
  // show here.
  for (const char* status : {"ZAB", "ABG", "abg", "", "BEW", "ABL", "AB", "ABH"})
    session.insert<KaAb>({KaAb::status.to(status), KaAb::kaname.to(status)});
  const auto shown = [&](const QString& status) {
    QStringList names;
    for (const auto& claim : session.rows<KaAb>(conditionOf({.status = status})).orderBy({KaAb::kaname}).all())
      names << claim[KaAb::kaname];
    return names;
  };
  EXPECT_EQ(shown("NOT"), (QStringList{"", "AB", "ABH", "ABL", "BEW", "ZAB"}));
  EXPECT_EQ(shown(billedStatus), (QStringList{"ABG", "abg"}));
  EXPECT_EQ(shown("ALL").size(), 8);
}

// One insurer's claims not billed lie on both sides of the billed ones in the status's index: a page of them seeks both
// ranges and sorts what it finds, where SQLite, told no number of rows, walked every claim.
TEST_F(ClaimDesk, APageOfOneInsurersClaimsNotBilledSeeksThemByTheirStatus) {
  if (session.database().isServer())
    GTEST_SKIP() << "the server plans by the rows it holds, and rightly reads 40 whole";
  // Every fourth claim is open: 1, 5 and so on to 37, ten in all. Their numbers are odd, so all
  // ten belong to ÖGK, hence the limit of 10 below.
  for (int i = 0; i < 40; ++i)
    session.insert<KaAb>({KaAb::status.to(i % 4 == 1 ? "ZAB" : billedStatus), KaAb::kasse.to(i % 2 ? "ÖGK" : "BVAEB"),
                          KaAb::jahr.to(2026), KaAb::kaname.to(QString::number(i))});
  const ClaimFilter filter{.status = "NOT", .kasse = "ÖGK"};
  Connection& connection = session.database().connection();
  std::vector<Sql> pages;
  connection.listenToPrepared([&](const Sql& statement) {
    if (statement.text.startsWith("SELECT _recno, ") && statement.text.contains(R"(FROM "ka_ab")"))
      pages.push_back(statement);
  });
  for (const qint64 rows : {1, 3, 50})
    EXPECT_EQ(session.rows<KaAb>(conditionOf(filter)).orderBy(orderOf(filter, false)).limit(rows).all().size(),
              std::min<qint64>(rows, 10));
  // Listening ends before planOf uses the same connection, so that pages cannot grow while the
  // loop runs over it.
  connection.listenToPrepared({});
  // Were no statement caught, the loop below would pass without checking anything.
  ASSERT_GE(pages.size(), 3);
  for (const Sql& page : pages) {
    const StatementPlan plan = planOf(connection, page);
    EXPECT_THAT(plan.walked, testing::IsEmpty()) << page.text << '\n' << plan.plan;
  }
}

}  // namespace
}  // namespace money
