/*
 * Takes a spectacle order through a German insurer claim and, in a second walk, bills the sample
 * shop's claims of one month. The claim starts at the desktop's insurer button, picks its position
 * from a tariff file written by the fixture, and ends in the claim's row and the order's surcharge
 * row. The billing walk runs the billing window and checks the invoice number, the three print
 * jobs and the closing message.
 */
#include "core/paths.h"
#include "core/settings.h"
#include "data/dbase_rows.h"
#include "data/tables/insurers/ka_ab.h"
#include "data/tables/insurers/kk_pos_d.h"
#include "data/tables/orders/aufpreis.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/insurers.h"
#include "frame/controls/list_box.h"
#include "support/folders.h"

namespace {

constexpr qint64 huber = 100001;
constexpr OrderRef spectacles{OrderKind::Spectacles, 100009};

/// A German claim, from the desktop's insurer button to the order's shares.
class InsurerClaimWalk : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The country and the tariff file are set up before the desktop is opened, so that the windows
    // opened from it find both.
    oSettings.CountryCode = "D";
    writeDbase(fileAt(dataPath("kk_pos_d.dbf")),
               Rows<KkPosD>{{KkPosD::vertrag.to("OPTIK"), KkPosD::pos_typ.to("OPGLST"), KkPosD::pos_nr.to("13.10.01"),
                             KkPosD::text.to("Einstärkenglas"), KkPosD::arbeit.to(10), KkPosD::material.to(40),
                             KkPosD::mwstsatz.to(19), KkPosD::zeigen.to(true)}});
    desk = open(windows::desktop, {huber});
    ASSERT_TRUE(oDesktop()->Seek(huber, spectacles));
  }
  Screen desk;
};

TEST_F(InsurerClaimWalk, TheClaimOfASpectacleOrderSetsItsShares) {
  // The claim must not exist yet, or the row found at the end would prove nothing.
  ASSERT_FALSE(session.find<KaAb>(KaAb::lf_nr == spectacles.lf_nr));
  user.inDialog("custkk_d", [this](Screen claim) {
    EXPECT_EQ(claim.text("txtKaName"), "Huber");
    EXPECT_TRUE(claim.isChecked("chkFerne"));
    EXPECT_FALSE(claim.isEnabled("chkFerne"));
    claim.get<ListBox>("lstTarifArt").choose(1);
    // The click on Tar. opens this list, so its script is registered inside the claim dialog just
    // before it.
    user.inDialog("popupedit", [](Screen list) { list.grid("lstPopup").doubleClick("Einstärkenglas"); });
    claim.grid("grdcurKa_Ab").choose(0).click("Tar.");
    claim.choose("comboStatus", "zur Abrechnung ZAB");
    claim.click("speichern und zurück");
  });
  desk.click("KrKasse");
  const Row<KaAb> claim = session.find<KaAb>(KaAb::lf_nr == spectacles.lf_nr).value();
  EXPECT_EQ(claim[KaAb::status], "ZAB");
  // Labour 10 and material 40 give 50; the tax rate of 19 is not added on top.
  EXPECT_EQ(claim[KaAb::btto], 50);
  EXPECT_EQ(session.find<Aufpreis>(Aufpreis::lf_nr == spectacles.lf_nr).value()[Aufpreis::kk_za], 50);
}

using InsurerBillingWalk = WindowTest;

TEST_F(InsurerBillingWalk, TheSampleShopPrintsCoverSheetInvoiceAndListOfItsBilling) {
  // Evaluated on each call, so the same query shows the claim before and after the billing.
  const auto january = [&] { return session.rows<KaAb>(KaAb::monat.is("01_JÄNNER") && KaAb::jahr == 2026); };
  ASSERT_EQ(january().first().value()[KaAb::status], "ZAB");
  user.inDialog("abrechkk", [&](Screen window) {
    window.choose("comboMonat", "Jänner");
    window.choose("comboJahr", "2026");
    window.choose("comboFiliale", "Linz");
    user.willAnswer("Drucken");
    window.click("Abrechnen");
    window.close();
  });
  DoFormRetVal(windows::abrechkk, {});
  EXPECT_EQ(january().first().value()[KaAb::rechnr], "260301S001");
  EXPECT_EQ(user.printers.jobs.size(), 3u);
  const std::string shown = printed().toStdString();
  EXPECT_THAT(shown, testing::HasSubstr("Rechnung 260301S001"));
  EXPECT_THAT(shown, testing::HasSubstr("Verordnungsliste zur Rechnung 260301S001"));
  EXPECT_THAT(shown, testing::HasSubstr("mit 1 Verordnung für den Zeitraum JÄNNER 2026"));
  EXPECT_THAT(shown, testing::HasSubstr("Österreichische Gesundheitskasse Rechnung 260301S001\nKassenplatz 1 Datum"))
      << "no empty line for an empty second name line";
  EXPECT_THAT(user.told().toStdString(), testing::HasSubstr("KK-Abrechung wurde durchgeführt"));
}

}  // namespace
