/*
 * Checks, through the supplier window, that a supplier can be linked to a portal catalogue and
 * that its contact lenses are then taken into the shop's own articles. The portal tables are
 * written as small dBase files before the window opens. A right click on Look4 makes the link, and
 * a plain click then uses it.
 */
#include <QDir>

#include "data/dbase_rows.h"
#include "data/tables/stock/clartik.h"
#include "data/tables/suppliers/firmen.h"
#include "driver/window_test.h"
#include "frame/contracts/suppliers.h"
#include "suppliers/portal/rules/portal_tables.h"

namespace suppliers {
namespace {

class Look4 : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    writeDbase(
        cataloginfoTable(),
        Rows<Cataloginfo>{
            Row<Cataloginfo>{Cataloginfo::catalognam.to("Nordlicht Linsen"), Cataloginfo::companyid.to("NORD")},
            Row<Cataloginfo>{Cataloginfo::catalognam.to("Lentica Kontaktlinsen"), Cataloginfo::companyid.to("LENT")}});
    writeDbase(portalTable("products.dbf"),
               Rows<PortalArticle>{Row<PortalArticle>{PortalKey::id.to("12"), PortalKey::companyid.to("LENT"),
                                                      PortalArticle::artikel.to("Lentica Monat")}});
    // The three features of article 12 together lead to the group "KL-Weich-Tausch-Monat" expected
    // below. Article 123 begins with the same digits but is "hard", so a search that matched only
    // the beginning of the id could pick up the wrong type.
    writeDbase(portalTable("features.dbf"),
               Rows<PortalFeature>{Row<PortalFeature>{PortalKey::id.to("12"), PortalFeature::templ_id.to("CLType"),
                                                      PortalFeature::feature01.to("soft")},
                                   Row<PortalFeature>{PortalKey::id.to("12"), PortalFeature::templ_id.to("CLUsage"),
                                                      PortalFeature::feature01.to("exchange")},
                                   Row<PortalFeature>{PortalKey::id.to("12"), PortalFeature::templ_id.to("UsageRhythm"),
                                                      PortalFeature::feature01.to("month")},
                                   Row<PortalFeature>{PortalKey::id.to("123"), PortalFeature::templ_id.to("CLType"),
                                                      PortalFeature::feature01.to("hard")}});
    // The delivery table exists but has no rows, so the lenses must be taken over without any
    // delivery data.
    writeDbase(portalTable("delivery.dbf"), Rows<PortalDelivery>{});
  }
};

TEST_F(Look4, LinksTheSupplierToItsCatalogueAndTakesItsLenses) {
  const Screen window = open(windows::firmen);
  window.typeOnly("txtSuchbegriff", "LENTICA");
  // The answer is set before the click that asks for it, as is the dialog handler further down.
  user.willChoose({"Lentica Kontaktlinsen"});
  window.rightClick("Look4");
  EXPECT_EQ(session.find<Firmen>(Firmen::kurzname == "LENTICA")->value(Firmen::companyid).toText(), "LENT");

  user.inDialog("clartikzuweis", [this](Screen lenses) {
    EXPECT_EQ(lenses.grid("grdArtikel").column("Artikel"), QStringList{"Lentica Monat"});
    lenses.click("übernehmen");
    EXPECT_EQ(user.told(), "1 Kontaktlinsenartikel übernommen.");
    lenses.close();
  });
  window.click("Look4");
  const auto lens = session.find<Clartik>(Clartik::articleid == "12");
  ASSERT_TRUE(lens);
  EXPECT_EQ((*lens)[Clartik::gruppe], "KL-Weich-Tausch-Monat");
  EXPECT_EQ((*lens)[Clartik::handler], "LENTICA");

  // A supplier that does not deliver contact lenses gets a message instead of the dialog.
  window.typeOnly("txtSuchbegriff", "ALPENGLAS");
  window.click("Look4");
  EXPECT_THAT(user.told(), HasText("kein Kontaktlinsenlieferant"));
}

}  // namespace
}  // namespace suppliers
