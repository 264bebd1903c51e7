/*
 * Tests the order menu and the account positions that follow from an order, by working the screen
 * and reading the tables back. The first group chooses entries behind cmdorder and checks order
 * lines, stock, refraction values and measurement files. The second creates or reprices orders and
 * compares the sum of their Konto rows with the amounts on the screen. Rows changed directly in
 * the session reach the screen only after the desk is shown or refreshed.
 */
#include "accounts/positions/rules/stock_log.h"
#include "accounts/prices/rules/order_totals.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/accounts/umsatz.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/stock/clager.h"
#include "data/tables/suppliers/cfax.h"
#include "data/tables/suppliers/fsfax.h"
#include "desktop/commands/tests/stand_in.h"
#include "desktop/orders/rules/order_lines.h"
#include "desktop/shell/tests/desktop_test.h"
#include "frame/contracts/devices.h"
#include "frame/contracts/hearing.h"

namespace desktop {
namespace {

class OrderMenu : public ShellTest {
 protected:
  // An empty path just opens the menu, leaving its captions in user.lastMenu().
  void choose(const QStringList& path) {
    user.willChoose(path);
    screen.click("cmdorder");
  }
  // Builds a new query on each call, so every sum or update works on the rows as they are then.
  Query<Cfax> lensLines() { return session.rows<Cfax>(Cfax::lf_nr == lenses.lf_nr); }
};

TEST_F(OrderMenu, PutsALensOnTheSupplierListAndTakesItOff) {
  session.rows<Cauftrag>(Cauftrag::lf_nr == lenses.lf_nr).update({Cauftrag::restk.to(0)});
  show(huber, lenses);
  choose({"Rechte Linse bestellen"});
  // Chosen twice on purpose: the quantity must still add up to 1, so a repeated order does not add
  // a second lens.
  choose({"Rechte Linse bestellen"});
  EXPECT_TRUE(screen.isChecked("chkFax"));
  EXPECT_FALSE(screen.isChecked("chkFaxL"));
  EXPECT_EQ(screen.text("lblBestStatusR"), "Offen");
  EXPECT_EQ(screen.control("lblBestStatusR")->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(lensLines().sum(Cfax::stk), 1);
  EXPECT_EQ(lensLines().max(Cfax::sta), "+1.25");

  choose({"Rechte Linse von der Bestellliste"});
  EXPECT_FALSE(screen.isChecked("chkFax"));
  EXPECT_EQ(screen.text("lblBestStatusR"), "");

  choose({"Rechte Linse bestellen"});
  // Turns the open line into one already sent and delivered. The refresh then unticks the box,
  // which makes the lens free to be ordered again, this time through the menu of the box itself.
  lensLines().update({Cfax::status.to("S"), Cfax::liefern.to(true), Cfax::liefdat.to(today())});
  desk().navigation.refreshform();
  EXPECT_FALSE(screen.isChecked("chkFax"));
  user.willChoose({"Rechte Linse nachbestellen"});
  screen.click("chkFax");
  EXPECT_TRUE(screen.isChecked("chkFax"));
  // Joining both labels shows the earlier line's date followed by the state of the reorder.
  EXPECT_EQ(screen.text("lblBestStatusR") + screen.text("lblBestStatusR_letzt"), "17.03.2026Offen");
  screen.picture("order_lines_lenses");
}

TEST_F(OrderMenu, ShowsTheFirstTwoFrameLines) {
  show();
  choose({"Fassung 1 bestellen"});
  EXPECT_EQ(screen.text("chkFax1"), "Offen");
  for (const int frame : {1, 2}) {
    session.insert(Row<Fsfax>{Fsfax::lf_nr.to(openSpectacles.lf_nr), Fsfax::fassung.to(frame), Fsfax::status.to("S"),
                              Fsfax::bestdat.to(today())});
  }
  desk().navigation.refreshform();
  EXPECT_EQ(screen.text("chkFax1"), "17.03.2026");
  // Three lines exist now: frame 1 open, frame 1 sent and frame 2 sent. Only the first two count,
  // both for frame 1, so the second frame still looks unordered. Once the open line is removed
  // below, frame 2 moves up into the first two and is ticked.
  EXPECT_EQ(setfsfaxstatus(session, openSpectacles.lf_nr, Pair::Second).caption, "order");
  screen.picture("order_lines_frames");
  choose({"Fassung 1 von der Bestellliste"});
  EXPECT_TRUE(setfsfaxstatus(session, openSpectacles.lf_nr, Pair::Second).ticked);
}

TEST_F(OrderMenu, TakesLensesFromTheStockAndWritesPlusCylinders) {
  using C = Cauftrag;
  oSettings.Cylinder = 2;
  session.rows<C>(C::lf_nr == lenses.lf_nr).update({C::li_nr.to(60000001), C::rc_1.to(-1), C::ra_1.to(10)});
  show(huber, lenses);
  user.willAnswer("Ja");
  choose({"Linsen vom Lager"});
  EXPECT_EQ(accounts::findStockArticle(session, tableOf<Clager>(), 60000001).value()[Clager::bestand], 5);
  // Taking the lens from stock also books exactly one turnover row for today.
  EXPECT_EQ(session.rows<Umsatz>(Umsatz::vonwo == "Kartei" && Umsatz::datum == today()).count(), 1);

  choose({"Refraktionen in Plus"});
  // Turning a minus cylinder into plus adds it to the sphere, flips its sign and rotates the axis
  // by 90 degrees: 1.25 with -1 at 10 becomes 0.25 with 1 at 100.
  EXPECT_EQ(desk().cauftrag[C::rs_1], 0.25_dec);
  EXPECT_EQ(desk().cauftrag[C::rc_1], 1);
  EXPECT_EQ(desk().cauftrag[C::ra_1], 100);
}

TEST_F(OrderMenu, DeletesAMeasurementFileOnlyWhenItsValuesAreSaved) {
  StandIn import{windows::messysimport};
  show();
  oSettings.MesSystem = "VISUREAL";
  // A folder that does not exist ends in a message before any file is chosen.
  oSettings.MesPath = "missing";
  choose({"Mess-"});
  EXPECT_THAT(user.told(), HasText(NODIRECTOTY_LOC));

  oSettings.MesPath = tempPath();
  QFile file(tempPath("job.czc"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // Neither an import that failed nor one whose values are discarded may cost the user the file.
  // The case that deletes it has to come last, because the file is created only once, before the
  // loop.
  for (const auto& [imported, saved] : {std::pair{false, true}, {true, false}, {true, true}}) {
    import.answer = imported;
    user.willChooseFile(file.fileName());
    choose({"Mess-"});
    // Leaving through checkexit saves the order, restore throws the changes away. The cast makes
    // both branches void, as the conditional operator requires.
    saved ? void(desk().editing.checkexit()) : desk().editing.restore();
    EXPECT_EQ(file.exists(), !(imported && saved));
  }
}

TEST_F(OrderMenu, OpensTheFittingFormsOfTheCountry) {
  StandIn report{windows::anpashg};
  show(huber, hearingAids);
  choose({"Anpassbericht"});
  EXPECT_EQ(report.calls.at(0).amount, accounts::orderTotals(session, hearingAids).amount());
  oSettings.CountryCode = "D";
  // Opens the menu without choosing, to count the entries for the new country code: exactly one
  // may mention the report.
  choose({});
  EXPECT_EQ(user.lastMenu().filter("Anpassbericht").size(), 1);
}

class DesktopAccount : public ShellTest {
 protected:
  Query<Konto> positions(OrderRef order) { return session.rows<Konto>(Konto::lf_nr == order.lf_nr); }
};

TEST_F(DesktopAccount, ANewOrderTakesTheDioptresAndGetsItsPositions) {
  show(huber, paidSpectacles);
  user.willChoose({"Brille", "mit Dioptrien"});
  screen.click("cmdNew");
  // The click on cmdNew leaves the new order on display, so this is no longer paidSpectacles.
  const OrderRef order = desk().order();
  for (const auto& field : {Auftrag::r_sph, Auftrag::l2_sph})
    EXPECT_EQ(stored<Auftrag>(order)[field], stored<Auftrag>(paidSpectacles)[field]);

  desk().editing.auftragenable();
  screen.type("fassg_1", "Fassung");
  for (const char* price : {"pr_f1", "pr_gr1", "pr_gl1"}) screen.type(price, "100");
  screen.type("nachl", "30");
  screen.click("cmdaufedit");
  EXPECT_EQ(positions(order).distinct(Konto::pos_typ), (QStringList{"01", "02", "03", "20"}));
  // Three prices of 100 less the 30 typed into nachl: 300 - 30 = 270. The reduction has a position
  // of its own, which makes four types, and with nothing paid the rest is the same 270.
  EXPECT_EQ(positions(order).sum(Konto::preis), 270);
  EXPECT_EQ(screen.text("txtRest"), "270,00");
  EXPECT_TRUE(session.rows<Aktiv>(Aktiv::lf_nr == order.lf_nr).exists());
}

TEST_F(DesktopAccount, PositionsFollowShowingRepricingAndDiscarding) {
  // Removes the positions behind the desk's back, so the 650 found after showing the order proves
  // that showing it writes them anew.
  positions(openSpectacles).remove();
  show();
  EXPECT_EQ(positions(openSpectacles).sum(Konto::preis), 650);
  desk().editing.auftragenable();
  // Raises the price by 25 without saving. The positions follow at once, 650 + 25 = 675, and
  // discarding the edit must bring them back to 650.
  screen.type("arbeit", (desk().aufpreis[Aufpreis::arbeit] + 25).toString(0));
  settle();
  EXPECT_EQ(positions(openSpectacles).sum(Konto::preis), 675);
  desk().editing.restore();
  EXPECT_EQ(positions(openSpectacles).sum(Konto::preis), 650);
}

TEST_F(DesktopAccount, ListsTheOrdersNewestFirstWithTheirPositions) {
  show();
  user.inDialog("deskkonto", [](Screen window) {
    const GridDriver entries = window.grid("grdcursorshow");
    EXPECT_EQ(entries.cell("offen"), "650,00");
    EXPECT_EQ(window.text("txtsollminus"), "650,00");
    window.picture("account");
    // Picking another order in the upper list switches grdbon to that order's positions.
    entries.choose("Hörgeräteauftrag");
    EXPECT_THAT(window.grid("grdbon").rows().front(), HasText("Hörgerät"));
    window.click("zurück");
  });
  screen.click("Konto");
}

TEST_F(DesktopAccount, ACustomerWithoutOrdersShowsHisReceiptsAndTakesExtraSales) {
  using B = Bonstati;
  // A receipt that names no order: 1 piece at 15 gives the 15,00 expected on the credit side.
  session.insert(Row<B>{B::kd_nr.to(withoutOrders), B::bonnum.to("B1"), B::artikel.to("Etui"), B::stk.to(1),
                        B::preis.to(15), B::betrag.to(15)});
  show(withoutOrders);
  EXPECT_EQ(screen.text("txthabensum"), "15,00");
  screen.picture("account_without_order");

  user.willChoose({"Zusatzverkauf Verwaltung"});
  user.inDialog("zubehoer", [&](Screen window) {
    window.click("Artikel hinzufügen...");
    const GridDriver sales = window.grid("grdVie_KontoKd_Nr");
    user.willAnswer("Ja");
    // Return opens each entry and confirms it: first the article number, then the quantity 2.
    sales.press(Qt::Key_Return).keys("30000001").press(Qt::Key_Return).keys("2").press(Qt::Key_Return);
    // The plus button counts up from the 2 just sold to 3, and MR resets the count to 0. Neither
    // touches the sale, whose turnover is still 2 pieces at the end.
    EXPECT_EQ(window.grid("grdcurBatterie").click("+").cell("MRStk."), "3");
    EXPECT_EQ(window.grid("grdcurBatterie").click("MR").cell("MRStk."), "0");
    window.click("zurück");
  });
  screen.click("Menü");
  EXPECT_EQ(session.rows<Umsatz>(Umsatz::vonwo == "Zusatzverkauf").sum(Umsatz::stueck), 2);
}

}  // namespace
}  // namespace desktop
