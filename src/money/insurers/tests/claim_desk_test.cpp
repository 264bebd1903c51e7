#include "money/insurers/rules/claim_desk.h"

#include "money/insurers/rules/billing_run.h"

#include "shop/test_shop.h"

namespace money {
namespace {

class ClaimDesk : public EmptyShopTest {};

TEST_F(ClaimDesk, OffersEachYearOfTheClaimsOnceTheLatestFirst) {
  for (const int year : {2023, 2021, 0, 2023, 2024, 2019, 2021})
    session.insert<KaAb>({KaAb::jahr.to(year), KaAb::kaname.to(QString::number(year))});
  session.remove(session.find<KaAb>(KaAb::jahr == 2019).value());
  EXPECT_EQ(claimYears(session), (std::vector<qint64>{2024, 2023, 2021})) << "Nor the year of a deleted claim.";
}

TEST_F(ClaimDesk, NotBilledIsEveryStatusButBilledInAnyCase) {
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

}  // namespace
}  // namespace money
