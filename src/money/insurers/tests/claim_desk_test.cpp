#include "money/insurers/rules/claim_desk.h"

#include "money/insurers/rules/billing_run.h"

#include "shop/test_shop.h"

namespace money {
namespace {

class ClaimDesk : public EmptyShopTest {};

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
