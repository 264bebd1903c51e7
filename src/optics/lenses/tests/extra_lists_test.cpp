/*
 * Compares what ExtraLists offers for lenses of the first supplier with expected codes, and holds
 * the catalogue's parameter names against the shop's definitions. The lists are flattened to one
 * text each, so a wrong entry, a wrong order and a wrong mandatory mark all fail the same
 * comparison.
 */
#include "optics/lenses/rules/extra_lists.h"

#include "optics/lenses/rules/lens_suppliers.h"
#include "optics/lenses/rules/special_parameters.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace optics {
namespace {

using suppliers::LensMaterial;

class LensCatalogueLists : public ShopTest {
 protected:
  // A mandatory SET followed by an optional BLAU gives "SET(P) BLAU"; an empty list gives an empty
  // text.
  template <class Offer>
  static QString codes(const std::vector<Offer>& offers) {
    QStringList all;
    for (const Offer& offer : offers) all << offer.code + (offer.isMandatory ? "(P)" : "");
    return all.join(' ');
  }

  // Built from the session of the base class, which exists by then. at(0) needs the test shop to
  // have at least one lens supplier.
  suppliers::LensCatalogue catalogue = suppliers::LensCatalogue::of(lensSuppliers(session).at(0));
};

TEST_F(LensCatalogueLists, FollowMaterialAndCombinationRules) {
  using enum LensMaterial;
  const struct {
    const char* lens;
    LensMaterial material;
    const char *coatings, *hardCoats, *surcharges, *colours;
  } cases[] = {
      {"ALP150", Silikat, "ET SET", "", "RAND PRISMA", "BR25 BR75 FBR FGR GN85 GR75"},
      {"ALP167", Any, "SET(P) BLAU", "HART HARTP", "RAND MDO PRISMA UV400", "BR25 BR75 FBR FGR GN85 GR75"},
      {"SPO159", Poly, "ET SET BLAU", "HART HARTP", "RAND MDO PRISMA", "FBR FGR"},
      // Only what has a rule; the rule for HARTP is none for HART.
      {"PIN167", Kunstst, "SET BLAU", "HARTP", "RAND MDO PRISMA UV400", "FBR FGR"},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.lens);
    const ExtraLists lists(catalogue, expected.lens, expected.material);
    EXPECT_EQ(codes(lists.offered(ExtraSlot::Coating)), expected.coatings);
    EXPECT_EQ(codes(lists.offered(ExtraSlot::HardCoat)), expected.hardCoats);
    EXPECT_EQ(codes(lists.offered(ExtraSlot::Surcharge2)), expected.surcharges);
    EXPECT_EQ(codes(lists.colours()), expected.colours);
  }
  // The table lists HART and HARTP for this lens with material Any; the coating SET leaves HART
  // alone and makes it mandatory.
  EXPECT_EQ(codes(ExtraLists(catalogue, "ALP167", Kunstst).checkobdoppeltepflicht(ExtraSlot::HardCoat, "SET")),
            "HART(P)");
  EXPECT_EQ(codes(ExtraLists(catalogue, "ALP150", Kunstst).cmdfill("VERL")), "VBR VGR");
  EXPECT_EQ(codes(ExtraLists(catalogue, "PAN150", Kunstst).cmdfill("")), "");
}

TEST_F(LensCatalogueLists, EveryParameterOfTheCatalogueIsDeliveredWithItsMeaning) {
  using Names = suppliers::OrderOptionsNames;
  // Number and text must both match one definition; a failure prints the type, and the loop goes
  // on to the next.
  for (const auto& name : catalogue.rows<Names>()) {
    EXPECT_TRUE(session.find<Orderopt>(Orderopt::nr == name[Names::ftyp].toInt() && Orderopt::bez.is(name[Names::bez])))
        << name[Names::ftyp].toStdString();
  }
}

}  // namespace
}  // namespace optics
