#include "data/tables/hearing/hghistorie.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/stock/hgartik.h"
#include "data/tables/stock/hggeraet.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"

namespace {

class HearingAidOrder : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    desktop = open(windows::desktop, {customer});
    order = oDesktop()->newOrder(OrderKind::HearingAids);
    desktop.click("cmdaufedit");
  }

  void openChoice(const QString& entry, std::function<void(Screen)> work) {
    user.willChoose({entry});
    user.inDialog("hoer", std::move(work));
    desktop.click("cmdorder");
  }

  Row<Hgauftr> stored() { return *session.find<Hgauftr>(Hgauftr::lf_nr == order.lf_nr); }
  Row<Hggeraet> device(const QString& number) { return *session.find<Hggeraet>(Hggeraet::hg_nr == number); }

  static constexpr qint64 customer = 100016;
  Screen desktop;
  OrderRef order;
};

TEST_F(HearingAidOrder, TakesADeviceFromStockAndEarMouldsFromTheCatalogue) {
  session.update(session.find<Hgartik>(Hgartik::art_nr == 2)->set(Hgartik::katalog, true));
  openChoice("Hörgeräte aus Lager oder Katalog …", [&](Screen choice) {
    const QStringList stock = choice.grid("grdHggeraet").column("Hg.Nr.");
    EXPECT_TRUE(stock.contains("AU241101"));
    EXPECT_FALSE(stock.contains("AU241109")) << "another branch's";
    EXPECT_FALSE(stock.contains("AU10004R")) << "on trial";
    EXPECT_FALSE(choice.isEnabled("comboHgArt"));
    choice.choose("comboHgLief", "AURISON");
    EXPECT_TRUE(choice.isEnabled("comboHgArt"));
    choice.click("Favoriten");
    const QStringList favourites = choice.grid("grdHgartik").column("Kat. Nr.");
    choice.click("Katalog");
    EXPECT_EQ(choice.grid("grdHgartik").column("Kat. Nr."), QStringList{"2"});
    EXPECT_FALSE(favourites.contains("2"));

    choice.click("Lager");
    choice.choose("comboSeek", "Hörgeräte Nr.");
    choice.type("txtSeekValue", "AU241103");
    choice.click("cmdSeek");
    choice.click("rechts");
    const Screen right = choice.within("conthoerhg1");
    EXPECT_EQ(right.text("hgr_nr"), "AU241103");
    EXPECT_EQ(right.text("hgr_lief"), "AURISON");
    EXPECT_EQ(right.text("pr_hg01"), "1590,00");
    EXPECT_EQ(right.text("hgr_retour"), "zur Probe");
    EXPECT_EQ(right.text("hg_re"), "HdO Aurison Vivo 5 Komfort Beige");
    choice.click("links");
    EXPECT_EQ(user.told(), "Diese HG-Nummer wurde bereits für das rechte HG vergeben!!");
    choice.picture("hearing_aid_choice");
    choice.click("speichern");
  });
  const Row<Hggeraet> taken = device("AU241103");
  EXPECT_EQ(taken[Hggeraet::kd_nr], customer);
  EXPECT_EQ(taken[Hggeraet::lf_nr], order.lf_nr);
  EXPECT_EQ(taken[Hggeraet::hg_retour], "zur Probe");
  EXPECT_EQ(taken[Hggeraet::transstat], "A");
  EXPECT_FALSE(taken[Hggeraet::hg_name].isEmpty());
  const auto history = session.rows<Hghistorie>(Hghistorie::hg_nr == "AU241103").last();
  ASSERT_TRUE(history);
  EXPECT_EQ((*history)[Hghistorie::event_code], "16");
  EXPECT_EQ((*history)[Hghistorie::seite], "re");
  EXPECT_EQ((*history)[Hghistorie::lf_nr], order.lf_nr);
  EXPECT_EQ(desktop.within("pageHgauftr").text("hgr_nr"), "AU241103");

  openChoice("Otoplastiken aus Katalog …", [&](Screen choice) {
    choice.grid("grdOtoartik").choose("Ohrpassstück Ring");
    choice.click("rechts");
    const Screen moulds = choice.within("conthoeroto1");
    EXPECT_EQ(moulds.text("oto_re"), "Ring, Acryl, transparent, 1,4 mm");
    moulds.choose("se_mat_re", "Silikon");
    moulds.click("copy to left");
    choice.picture("ear_mould_choice");
    choice.click("speichern");
  });
  const Row<Hgauftr> moulds = stored();
  EXPECT_EQ(moulds[Hgauftr::oto_re], "Ring, Silikon, transparent, 1,4 mm");
  EXPECT_EQ(moulds[Hgauftr::oto_li], moulds[Hgauftr::oto_re]);
  EXPECT_EQ(moulds[Hgauftr::pr_sere], 69);
  EXPECT_EQ(moulds[Hgauftr::pr_seli], 0);
  EXPECT_EQ(moulds[Hgauftr::otopos_r], "1") << "outside Germany the article number is the position";
  EXPECT_EQ(moulds[Hgauftr::otopos_l], "1");
}

}  // namespace
