/*
 * Follows invoices through the windows that print, pay, remind, cancel and export them, and a
 * supplier's invoice through its entry. The first walk pays one invoice from the overview, once
 * while the desktop shows another order and once while it shows the right one. The others begin at
 * the launcher, whose windows stay open and are looked up by name, unlike the scripted dialogs.
 */
#include "core/files.h"
#include "data/tables/orders/auftrag.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/launcher.h"
#include "frame/contracts/money.h"

namespace {

class InvoiceWalk : public WindowTest {
 protected:
  static constexpr OrderRef invoiced{OrderKind::Spectacles, 100009}, other{OrderKind::Spectacles, 100001};

  Row<Auftrag> stored(OrderRef order) { return session.find<Auftrag>(Auftrag::lf_nr == order.lf_nr).value(); }

  // Pays invoice 26ZS010001 with the given date. The payment dialog and the Nein to the desk's
  // question are registered before the click on Bezahlen.
  void payInOverview(const QString& date) {
    const Screen overview = open(windows::rechall, {100001});
    overview.grid("grdRechnung").choose("26ZS010001");
    user.inDialog("bezfromall", [date](Screen dialog) {
      dialog.type("txtBezDat", date);
      dialog.click("übernehmen");
    });
    user.willAnswer("Nein");
    overview.click("Bezahlen");
    overview.click("zurück");
  }
};

TEST_F(InvoiceWalk, FromTheDesktopToThePaymentOfTheRightOrder) {
  const Screen desk = open(windows::desktop, {100001, invoiced});
  desk.click("cmdRechnungen");
  window("vorlagenrechnungen").grid("grdVorlagen").doubleClick("Rechnung mit Zahlschein");
  window("rechnunga").click("Drucken");
  EXPECT_THAT(printed(), HasText("Restbetrag € 650,00"));

  // The desktop stands on another order of the same customer, whose date must stay as it is; the
  // payment belongs to the invoice's own order.
  oDesktop()->Seek(100001, other);
  const QDate otherPaid = stored(other)[Auftrag::datumrech];
  payInOverview("16.03.2026");
  oDesktop()->checkexit();
  EXPECT_EQ(stored(other)[Auftrag::datumrech], otherPaid);
  EXPECT_EQ(stored(invoiced)[Auftrag::datumrech], QDate(2026, 3, 16));

  oDesktop()->Seek(100001, invoiced);
  payInOverview("17.03.2026");
  // Here the desktop shows the paid order itself, so its value and text are read straight from the
  // window.
  EXPECT_EQ(oDesktop()->getuvalue("auftrag.datumrech").toDate(), today());
  EXPECT_THAT(desk.texts(), HasText("Bezahlt"));
}

TEST_F(InvoiceWalk, FromTheMainMenuThroughDunningAndCancellingToTheExport) {
  open(windows::launcher);
  oLauncher()->openprog("mahnung");
  const Screen dunning = window("WMAHNUNG");
  dunning.grid("grdRechnung").choose("26ZS9005");
  user.willAnswer("Ja");
  dunning.click("Mahnung drucken");
  EXPECT_THAT(printed(), HasText("Zahlungserinnerung"));
  dunning.close();

  oLauncher()->openprog("rechall");
  const Screen overview = window("WRECHALL");
  overview.grid("grdRechnung").choose("26ZS9005");
  user.willAnswer("Ja");
  overview.click("Stornieren");
  oLauncher()->openprog("mahnung");
  // The cancelled 26ZS9005 has left the dunning list; ElementsAre also fixes the order of the two
  // that remain.
  EXPECT_THAT(window("WMAHNUNG").grid("grdRechnung").column("Rech.Nr."), testing::ElementsAre("26ZS9004", "26ZS9006"));

  oLauncher()->openprog("export2fibu");
  const Screen exports = window("export2fibu");
  exports.type("txtExportPath", shop.path("fibu"));
  exports.click("exportieren");
  EXPECT_THAT(QString(readFile(shop.path("fibu/yolbmdexporter.csv"))), HasText(";KE;"));
}

TEST_F(InvoiceWalk, FromTheSupplierToHisInvoice) {
  open(windows::launcher);
  oLauncher()->openprog("firmen");
  user.inDialog("custliefers", [](Screen list) {
    list.click("neu");
    EXPECT_THAT(list.grid("grdBelege").column("Nummer"), testing::Contains("R-77"));
    list.click("Schließen");
  });
  // The button neu in the list opens this dialog, so both scripts are in place before cmdDokumente
  // is clicked.
  user.inDialog("dokuslfs", [](Screen document) {
    document.type("lfsnum", "R-77");
    document.type("lfsek", "200");
    document.click("Speichern");
  });
  window("firmen").click("cmdDokumente");
}

}  // namespace
