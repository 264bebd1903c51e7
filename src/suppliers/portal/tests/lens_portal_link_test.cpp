/*
 * Checks how portal attributes become catalogue fields, and that taking an article twice adds it
 * once. The mapping runs on rows built in memory; the taking runs against an empty shop's
 * database.
 */
#include "suppliers/portal/rules/lens_portal_link.h"

#include "shop/test_shop.h"
#include "support/test.h"

namespace suppliers {
namespace {

// Company and catalogue stay unset, because the mapping looks rows up by id and attribute name
// alone.
Row<PortalFeature> feature(const QString& id, const QString& name, const QString& value) {
  return Row<PortalFeature>{PortalKey::id.to(id), PortalFeature::templ_id.to(name), PortalFeature::feature01.to(value)};
}
Row<PortalDelivery> delivery(const QString& id, const QString& name, const QString& value) {
  return Row<PortalDelivery>{PortalKey::id.to(id), PortalDelivery::attrib01.to(name),
                             PortalDelivery::attrib03.to(value)};
}

TEST(LensPortalLink, MapsThePortalsAttributesOfExactlyThatArticle) {
  const PortalAttributes attributes{
      {feature("123", "CLType", "soft"), feature("123", "CLUsage", "exchange"), feature("123", "UsageRhythm", "month"),
       feature("123", "PackageSize", " 30 "), feature("123", "Material", "Hydrogel "),
       feature("7", "CLUsage", "oneday"), feature("7", "UsageRhythm", "1 Tag (TT)"), feature("7", "PackageSize", "30"),
       feature("7", "PackageType", " Blister ")},
      {delivery("123", "Diameter", "14.2"), delivery("123", "RadiusBasecurve", "8.6"), delivery("7", "Color", "blau")}};
  using enum LensAttribute;
  EXPECT_EQ(clmergefunc(Group, "123", attributes), "KL-Weich-Tausch-Monat");
  // Article 7 has no CLType, so its group goes straight from "KL" to the usage.
  EXPECT_EQ(clmergefunc(Group, "7", attributes), "KL-Tages-1T");
  EXPECT_EQ(clmergefunc(Group, "12", attributes), "KL") << "12 is not 123";
  // The blanks around " 30 " are trimmed, and without a PackageType no hyphen follows.
  EXPECT_EQ(clmergefunc(Unit, "123", attributes), "30");
  EXPECT_EQ(clmergefunc(Unit, "7", attributes), "30-Blister");
  EXPECT_EQ(clmergefunc(Unit, "12", attributes), "1 Stk.");
  EXPECT_EQ(clmergefunc(Diameter, "123", attributes), "14.2");
  EXPECT_EQ(clmergefunc(BaseCurve, "123", attributes), "8.6");
  // clmergefunc does not trim the material itself, so this also shows that a row's text field
  // drops the trailing blank.
  EXPECT_EQ(clmergefunc(Material, "123", attributes), "Hydrogel");
  // Only article 7 has a colour; its value must not leak into 123.
  EXPECT_EQ(clmergefunc(Colour, "123", attributes), "");
}

using PortalLenses = EmptyShopTest;

TEST_F(PortalLenses, TakesEachArticleOnce) {
  const Rows<PortalArticle> articles{Row<PortalArticle>{PortalKey::id.to("123"), PortalKey::companyid.to("LIN"),
                                                        PortalArticle::artikel.to("Monatslinse 30")}};
  const PortalAttributes attributes{{feature("123", "CLType", "soft")}, {}};
  EXPECT_EQ(takePortalLenses(session, "LINSENWERK", articles, attributes), 1);
  // The second call finds id "123" of company "LIN" and skips it, so it answers 0.
  EXPECT_EQ(takePortalLenses(session, "LINSENWERK", articles, attributes), 0);
  const Row<Clartik> lens = *session.find<Clartik>(Clartik::articleid == "123");
  EXPECT_EQ(lens[Clartik::gruppe], "KL-Weich");
  EXPECT_EQ(lens[Clartik::handler], "LINSENWERK");
  // No PackageSize or PackageType was given, hence the fallback unit.
  EXPECT_EQ(lens[Clartik::einheit], "1 Stk.");
  // takePortalLenses sets no art_nr, so the insert has to supply the number.
  EXPECT_GT(lens[Clartik::art_nr], 0);
}

}  // namespace
}  // namespace suppliers
