/*
 * Takes a pair of spectacles, a hearing aid and contact lenses from order to payment through the
 * windows, and compares what the screens show with the rows stored. A test opens the desktop for a
 * customer, fills in or takes up an order, and pays it in the "finale" dialog or at the till.
 * Answers to a dialog are queued with user.inDialog or user.willAnswer before the click that opens
 * it, because that click runs the dialog. The last test goes on through the end of the day to the
 * exported journal.
 */
#include "core/files.h"
#include "core/settings.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/suppliers/bestell.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/launcher.h"
#include "money/exports/rules/closing_export.h"
#include "money/exports/rules/fibu.h"
#include "walks/register_steps.h"

namespace {

class SpectacleSale : public WindowTest {
 protected:
  // Only queues the answers to two dialogs, in the order in which they open; nothing happens until
  // a cmdGlaeser button is clicked. One call serves one click, so the caller repeats it for the
  // second pair.
  void willOrderLenses(const QString& lens) {
    user.inDialog("glaservorgab", [](Screen presets) {
      EXPECT_EQ(presets.text("txtKommtext"), "Zöhrer Paul");
      presets.click("Weiter");
    });
    // Copies `lens`, because the handler runs after this method has returned and the string made
    // from the caller's literal is gone.
    user.inDialog("glaeser", [=](Screen lenses) {
      lenses.choose("rglasbez", lens);
      lenses.choose("rzu1bez", "Superentspiegelung");
      lenses.type("pdr", "32,5");
      lenses.click("speichern");
    });
  }
};

TEST_F(SpectacleSale, GoesFromTheLensOrderToItsCompletion) {
  const Screen desktop = open(windows::desktop, {100020});
  const qint64 order = oDesktop()->newOrder(OrderKind::Spectacles).lf_nr;
  settle();
  const Screen page = desktop.within("pageAuftrag");

  desktop.click("cmdaufedit");
  page.within("contbrille21").type("akbis1", formatDate(today().addDays(5)));
  page.type("fer_naeh", "Ferne");
  page.type("fer_naeh2", "Nähe");
  desktop.click("cmdaufedit");
  // The filter includes the date typed above, so a position stored without it would be missing
  // from the list of kinds.
  const auto listed = session.rows<Aktiv>(Aktiv::lf_nr == order && Aktiv::akbis1 == today().addDays(5));
  EXPECT_EQ(listed.distinct(Aktiv::akbrill1), (QStringList{"Ferne", "Nähe"}));

  willOrderLenses("Alpin 1.6");
  page.click("cmdGlaeser1");
  EXPECT_EQ(page.text("glaser_1"), "Alpin 1.6 entspiegelt Ø65, Superentspiegelung");
  EXPECT_EQ(page.text("r_pd"), "32,5");
  EXPECT_EQ(page.text("lblStatusTextR"), "Offen");
  willOrderLenses("Alpin 1.5");
  page.click("cmdGlaeser2");
  EXPECT_EQ(page.text("txtRest"), "420,00");
  EXPECT_EQ(session.rows<Konto>(Konto::lf_nr == order).sum(Konto::preis), 420);
  EXPECT_EQ(session.rows<Bestell>(Bestell::lf_nr == order && Bestell::kd_nr == 100020).count(), 2);
  desktop.picture("sale_with_lenses");

  user.inDialog("finale", [](Screen finale) {
    finale.tick("manuelle Eingabe");
    finale.click("Bezahlen");
    finale.choose("zahlart", "Bar");
    for (const char* slot : {"chkAktiv1", "chkAktiv2"}) finale.tick(slot, finale.isEnabled(slot));
    finale.click("cmdSave");
  });
  page.click("cmdFinale");
  EXPECT_EQ(page.text("cmdFinale"), "Bezahlt");
  desktop.close();
  EXPECT_FALSE(session.find<Aktiv>(Aktiv::lf_nr == order));
}

using HearingAidSale = WindowTest;

TEST_F(HearingAidSale, LeavesTheDevicesSoldOnceTheDesktopHasSaved) {
  const OrderRef order{OrderKind::HearingAids, 10004};
  // Asked twice: before the sale for the customer number, and after the desktop has closed for the
  // state. One distinct value then means that no device of the order was left out.
  const auto devices = session.rows<Hggeraet>(Hggeraet::lf_nr == order.lf_nr);
  const Screen desktop = open(windows::desktop, {devices.max(Hggeraet::kd_nr), order});
  user.inDialog("finale", [](Screen finale) {
    finale.tick("manuelle Eingabe");
    finale.click("Bezahlen");
    finale.tick("chkAktiv");
    finale.click("cmdSave");
  });
  desktop.within("pageHgauftr").click("cmdFinale");
  desktop.close();
  EXPECT_EQ(devices.distinct(Hggeraet::hg_retour), QStringList{"verkauft"});
  EXPECT_FALSE(session.find<Aktiv>(Aktiv::lf_nr == order.lf_nr));
}

using ContactLensSale = WindowTest;
using testing::AllOf;

TEST_F(ContactLensSale, ATypedLensIsBookedUnderTheLensGroupUpToTheExport) {
  const Screen desktop = open(windows::desktop, {100020});
  const qint64 order = oDesktop()->newOrder(OrderKind::ContactLenses).lf_nr;
  settle();
  const Screen page = desktop.within("pageCauftrag");
  desktop.click("cmdaufedit");
  page.type("re_bez", "Lentica Month");
  page.type("restk", "6");
  page.type("pr_betr_re", "30");
  desktop.click("cmdaufedit");
  EXPECT_TRUE(session.find<Konto>(Konto::lf_nr == order && Konto::kurznam == "KL" && Konto::gruppe == "Kontaktlinsen" &&
                                  Konto::warenart == "K - Kontaktlinsen"));
  desktop.close();

  open(windows::launcher);
  oLauncher()->openprog("kassa");
  const Screen till = window("dIzaraZiDuviz");
  user.willAnswer("Restbetrag");
  till.type("txtEingabe", QString::number(order), Qt::Key_Return);
  payOnTheStandardReceipt(user, till);
  // The amount follows from what was typed: 6 pieces at 30 make 180.
  const auto lens = session.find<Bonstati>(Bonstati::lf_nr == order && Bonstati::betrag == 180);
  ASSERT_TRUE(lens);
  EXPECT_EQ((QStringList{(*lens)[Bonstati::kurznam], (*lens)[Bonstati::gruppe], (*lens)[Bonstati::zeiggruppe],
                         (*lens)[Bonstati::warenart]}),
            (QStringList{"KL", "Kontaktlinsen", "C - CL-Gewerbe", "K - Kontaktlinsen"}));

  user.inDialog("wZaehlliste", [](Screen count) { count.click("übernehmen"); });
  user.inDialog("losung", [](Screen closing) { closing.click("Enter"); });
  till.click("Tagesende");
  // `lens` was read before the end of the day, so the receipt is looked up again to get its
  // closing number.
  const qint64 closing =
      session.find<Bonstati>(Bonstati::bon_id == (*lens)[Bonstati::bon_id]).value()[Bonstati::losung];
  ASSERT_NE(closing, 0);
  oSettings.FibuExportType = "bmd";
  money::exportClosing(session, closing, today());
  const QString day = today().toString("yyyyMMdd");
  // The file name carries the first and the last day, here both today; the content is converted
  // from Windows-1252 before it is compared.
  const QString journal = fromWindows1252(
      readFile(money::Fibu::of({today(), today()}, 1).ExportPath + "fiskaljournal_rk_" + day + "_bis_" + day + ".csv"));
  EXPECT_THAT(journal, AllOf(HasText(R"("KL","Kontaktlinsen","Lentica Month")"), HasText(R"("4110")")));
}

}  // namespace
