/*
 * Follows a contact lens subscription from the order it is made from, through its positions and
 * debits, to the launcher's list and the letters of a concept. The first two tests export order
 * 1000001 from the overview, which creates the package row they then look up by order number; the
 * third opens an existing package directly.
 */
#include "frame/contracts/subscriptions.h"
#include "core/settings.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/subscriptions/abo.h"
#include "data/tables/subscriptions/abobzhlg.h"
#include "driver/grid_driver.h"
#include "driver/window_test.h"
#include "frame/contracts/frame.h"

namespace {

using SubscriptionWalk = WindowTest;

TEST_F(SubscriptionWalk, AnExportedPackageGetsPositionsAndDebitsThatTheStartPanelLists) {
  const Screen overview = open(windows::WQAVOSYSTEM, {.kd_nr = 100001, .order = {OrderKind::ContactLenses, 1000001}});
  overview.click("cmdExport");
  overview.grid("contallinpreshow").choose(0).click("");
  const Screen package = window("abogoodsql");
  package.click("cmdAddPos");
  // The choice is queued first because the right click on the still empty grid brings up the menu.
  // Positions are typed only after cmdbearbeiten has started editing.
  user.willChoose({"Position hinzufügen"});
  package.grid("grdAboPos").rightClick("no data");
  package.click("cmdbearbeiten");
  const GridDriver positions = package.grid("grdAboPos");
  positions.choose(0)
      .type("Stück", "2")
      .type("Bezeichnung", "Tageslinsen")
      .type("Abo Preis", "30")
      .type("Norm. Preis", "40");
  positions.choose(1).type("Bezeichnung", "Pflegemittel").type("Abo Preis", "10").type("Norm. Preis", "10");
  package.click("cmdbearbeiten");
  package.type("txtAnzahlung", "20");
  package.type("txtkkzahlg", "5");
  package.type("txtNL", "5");
  // The subscription prices count, not the normal ones: 2 x 30 + 10 = 70, less 20, 5 and 5, leaves
  // 40.
  EXPECT_EQ(package.text("txtRest"), "40,00");
  package.type("txtErstDat", "01.03.2026");
  package.choose("comboAnzJahr", "1 Jahr");
  package.choose("comboZahlBed", "monatlich");
  package.click("speichern");
  const qint64 number = (*session.find<Abo>(Abo::lf_nr == 1000001))[Abo::abo_nr];
  // One year paid monthly gives 12 debits, written when the package is saved.
  EXPECT_EQ(session.rows<Abobzhlg>(Abobzhlg::abo_nr == number).count(), 12);

  const Screen main = open(windows::launcher);
  main.click("cmdAbo");
  EXPECT_THAT(main.within("pageAbo").grid("grdAbo").column("Name").join(',').toStdString(),
              testing::HasSubstr("Huber Franz"));
}

TEST_F(SubscriptionWalk, AContactLensOrderOnTheDesktopMakesItsPackageAndOpensItForItsPositions) {
  // The button is there only where the shop has asked for it.
  oSettings.aios = 1;
  // Stored before the launcher opens, so that "Kundenverwaltung" brings up this customer's
  // desktop.
  oSettings.store(&Settings::CustomerId, 100001);
  open(windows::launcher).within("startbutton").click("Kundenverwaltung");
  const Screen desk = window("desktop");
  // The order's page is found by its date in the form dd.MM.yy, so the date is read from the table
  // instead of being written here.
  desk.page((*session.find<Cauftrag>(Cauftrag::lf_nr == 1000001))[Cauftrag::datum].toString("dd.MM.yy"));
  desk.within("pageCauftrag").click("cmdabo");
  const Screen overview = window("WQAVOSYSTEM");
  overview.click("cmdExport");
  overview.grid("contallinpreshow").choose(0).click("");
  const Screen package = window("abogoodsql");
  EXPECT_EQ(package.text("txtabonum"), QString::number((*session.find<Abo>(Abo::lf_nr == 1000001))[Abo::abo_nr]));
  EXPECT_TRUE(package.isEnabled("cmdAddPos")) << "The package's positions can be entered.";
}

TEST_F(SubscriptionWalk, TheShownConceptsLettersGetTheirRecipients) {
  const Screen concepts = open(windows::abogoodsql, {.abo_nr = 2, .kd_nr = 100008, .lf_nr = 1000003, .konzept = true});
  concepts.click("cmdEmpfaenger");
  const Screen recipients = window("SelectForCrm");
  EXPECT_TRUE(recipients.texts().contains("Begleitung in den ersten Monaten nach der Anpassung."));
  recipients.tick("chkNurKunde");
  recipients.click("cmdAuswahl");
  // With chkNurKunde ticked the customer is the one recipient left, and each of the three letters
  // counts 1.
  EXPECT_EQ(recipients.grid("grdEmpfaenger").column("Name"), QStringList({"Gruber"}));
  EXPECT_EQ(recipients.grid("grdSchreiben").column("Empfänger"), QStringList({"1", "1", "1"}));
}

}  // namespace
