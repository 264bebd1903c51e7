#include "core/settings.h"
#include "data/tables/insurers/ka_ab.h"
#include "data/tables/insurers/kadress.h"
#include "data/tables/insurers/tarif.h"
#include "driver/window_test.h"
#include "frame/contracts/insurers.h"
#include "support/web_server.h"

namespace money {
namespace {

using testing::HasSubstr;

class InsurerWindow : public EmptyWindowTest {};

TEST_F(InsurerWindow, EntersAnInsurerAndUpdatesTheList) {
  Screen window = open(windows::kassen);
  window.click("neu");
  window.type("kasse", "OGKK");
  window.type("name", "ÖGK");
  window.type("titel1", "Österreichische Gesundheitskasse");
  window.page("Abrechnung");
  window.type("str", "13");
  window.type("uvst", "11");
  window.type("bl", "4");
  window.page("Ausdrucke");
  window.choose("ber1", "kk_abr");
  window.choose("liste", "kk_liste");
  window.click("speichern");
  const Row<Kadress> entered = session.find<Kadress>(Kadress::kasse == "OGKK").value();
  EXPECT_EQ(entered[Kadress::name], "ÖGK");
  EXPECT_EQ(entered[Kadress::str], "13");
  EXPECT_EQ(entered[Kadress::ber1], "kk_abr");
  EXPECT_EQ(entered[Kadress::liste], "kk_liste");

  WebServer server;
  oSettings.store(&Settings::UpdateDataHost, server.address());
  oSettings.store(&Settings::UpdateWebHost, server.address());
  oSettings.store(&Settings::KundeInfo2, 18);
  oSettings.store(&Settings::UpType, 1);
  server.answer("/updates/xml/kadress_nw.xml",
                "<kassen><kasse><kasse>OGKK</kasse><ort>Linz</ort></kasse>"
                "<kasse><kasse>BVA</kasse><name>BVAEB</name></kasse></kassen>");
  window.click("Kassenupdate");
  EXPECT_THAT(user.told().toStdString(), HasSubstr("1 Krankenkassen aktualisiert, 1 neu angelegt"));
  EXPECT_EQ(session.find<Kadress>(Kadress::kasse == "OGKK").value()[Kadress::ort], "Linz");

  server.answer("/updates/tarife/OGKK.xml",
                "<t><r><tarif_nr>1</tarif_nr><pos_nr>LO1</pos_nr><netto>10</netto><brutto>12</brutto><t_mwst>2</t_mwst>"
                "<t_kasse>OGKK</t_kasse><transstat/><zugrifftim/><zugriffdat/><t_sb/><art/><geltung>Gläser</geltung>"
                "<hochbetr>0</hochbetr><vb/></r></t>");
  window.click("Tarifupdate");
  EXPECT_THAT(user.told().toStdString(), HasSubstr("OGKK: 1 Tarife"));
  EXPECT_EQ(session.rows<Tarif>().all().size(), 1u);
}

class ClaimChoice : public EmptyWindowTest {};

TEST_F(ClaimChoice, AnswersTheSharesOfTheChosenClaimOfTheOrder) {
  const auto claim = [&](qint64 lf_nr, const char* kasse, int za, int sb) {
    session.insert<KaAb>({KaAb::lf_nr.to(lf_nr), KaAb::kasse.to(kasse), KaAb::datum.to(QDate(2026, 3, 2)),
                          KaAb::status.to("ZAB"), KaAb::za_betrag.to(Decimal(za)), KaAb::sbsum.to(Decimal(sb))});
  };
  claim(100015, "OGKK", 120, 10);
  claim(100015, "BVA", 80, 20);
  claim(100016, "SVS", 99, 9);
  const windows::CustomerOrder order{7, {OrderKind::Spectacles, 100015}};
  const auto choose = [&](const QString& button, const QString& row = {}) {
    user.inDialog("ka_abwahl", [&](Screen window) {
      const GridDriver list = window.grid("grdKaAb");
      EXPECT_EQ(list.rows().size(), 2) << "Only the claims of the order are offered.";
      if (!row.isEmpty()) list.choose(row);
      window.click(button);
    });
    return DoFormRetVal(windows::ka_abwahl, order);
  };
  const auto chosen = choose("übernehmen", "BVA");
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->retbetrag, Decimal(80));
  EXPECT_EQ(chosen->retsbbetrag, Decimal(20));
  EXPECT_FALSE(chosen->clears);
  const auto none = choose("keine");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->clears);
  EXPECT_FALSE(choose("abbrechen"));
}

}  // namespace
}  // namespace money
