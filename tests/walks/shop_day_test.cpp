/*
 * Takes a shop that starts empty through a working day in its windows, then reads tables, printed
 * text and exported files to see that they agree. The fixture's methods are steps of that day, and
 * later ones use what earlier ones leave: the employee who hands the order over, the supplier
 * named on the frame, and the customer's desktop kept in `desk`. Answers and dialog handlers are
 * queued on `user` before the click that brings up the question, so that order must stay. The
 * second test reuses the same steps with German settings.
 */
#include "core/files.h"
#include "data/installation/delivered_files.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/stock/lager.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"
#include "support/folders.h"
#include "walks/register_steps.h"

namespace {

using testing::AllOf;

/// A new shop's first day, through the windows, on either engine: it sets itself up, sells a pair of spectacles on a
/// deposit, invoices and closes, and hands its books to the accountant.
class ShopDay : public WindowTestBase, public testing::WithParamInterface<TestShop::Storage> {
 protected:
  ShopDay() : WindowTestBase(TestShop::Empty, GetParam()) {}

  // Queues the menu path first, because the click on cmdMenu is what asks for it.
  void choose(const QStringList& path) {
    user.willChoose(path);
    main.click("cmdMenu");
  }
  /// An entry of the start panel, below its group.
  void start(const QString& group, const QString& entry = {}) {
    const Screen panel = main.within("startbutton");
    // The group is clicked only when its entry is not yet visible, so a second visit works
    // whichever way an earlier step left the panel. Without an entry the group itself is the
    // target and is clicked each time.
    if (entry.isEmpty() || !panel.isVisible(entry)) panel.click(group);
    if (!entry.isEmpty()) panel.click(entry);
  }

  void enterTheBranch() {
    // The lambda's parameter hides the fixture's window() function, so inside it `window` is the
    // dialog. The ATU number and the street typed here are expected on the printed invoice later.
    user.inDialog("wDefaults", [](Screen window) {
      window.type("kurzname", "Linz");
      window.type("name1", "Optik Sonnleitner");
      window.type("strasse", "Landstraße 12");
      window.type("plz", "4020");
      window.type("ort", "Linz");
      window.type("atunr", "ATU12345678");
      window.type("iban1", "AT611904300234573201");
      window.click("speichern");
    });
    start("Einrichtung", "Programmeinstellungen");
  }

  void hireAnEmployee() {
    user.willAnswer("Ja");
    choose({"Mitarbeiter"});
    const Screen staff = window("employee");
    // The short name AB is what completeTheOrder() chooses in "abgabe", so this step has to come
    // before any handover.
    staff.type("em_kurz", "AB");
    staff.type("em_name", "Berger");
    staff.type("em_cfil", "1;");
    staff.click("speichern und zurück");
  }

  void addTheLensSupplier() {
    // The delivered files are put into the shop's zeltoorder folder before the supplier's row
    // names its catalogue folder, alpenglas.
    addDeliveredFiles(*Folder::at(sourcePath("tests/sample/files")), "zeltoorder",
                      installationFolder(shop.path("zeltoorder")), Recipient::Sample);
    user.willAnswer("Ja");
    // The short name given here is the one stockAFrame() types as the frame's supplier, so the two
    // texts must stay equal.
    user.inDialog("firmenneu", [](Screen dialog) {
      dialog.type("kurzname", "ALPENGLAS");
      dialog.click("speichern");
    });
    choose({"Lieferanten"});
    const Screen suppliers = window("firmen");
    suppliers.tick("Gläser");
    suppliers.tick("Fassung");
    suppliers.click("cmdAddItem");
    suppliers.grid("grdLief_gl").type("Katalogordner", "alpenglas");
    suppliers.click("speichern");
    suppliers.click("schließen");
  }

  qint64 stockAFrame() {
    start("Lager", "Fassungen");
    user.inDialog("wLagerArtikel", [](Screen form) {
      form.type("firm_nam", "ALPENGLAS");
      form.type("fa_modell", "Fjord");
      form.type("txtekpreis", "40");
      form.click("speichern");
    });
    const Screen desk = window("wHauptFormLager");
    desk.click("neu");
    desk.close();
    // The number is read back from the table by model name, which is unambiguous because the shop
    // began empty and this is the one frame entered.
    return session.find<Lager>(Lager::fa_modell == "Fjord").value()[Lager::art_nr];
  }

  qint64 welcomeACustomer() {
    // The button in the first dialog leads to the second, so both handlers have to be waiting
    // before "Kunde wählen/neu" is clicked.
    user.inDialog("findcustomer", [](Screen search) { search.click("neuen Kunden anlegen"); });
    user.inDialog("custadd", [](Screen form) {
      form.type("name", "Zauner");
      form.type("vorname", "Lisa");
      form.click("Speichern");
    });
    main.click("Kunde wählen/neu");
    start("Kundenverwaltung");
    // Until this assignment `desk` is an empty Screen; the order, refraction, sale and invoice
    // steps all work on it and can run only afterwards.
    desk = window("desktop");
    return oDesktop()->shownCustomer();
  }

  OrderRef newSpectacleOrder() {
    user.willChoose({"Brille", "ohne Daten"});
    // The new order becomes the one shown on the desktop, and its reference is taken from there
    // for the register and the table checks.
    desk.click("cmdNew");
    return oDesktop()->shownOrder();
  }

  void recordARefraction() {
    desk.click("Messungen");
    const Screen measurements = window("prtrefraktion");
    measurements.click("neu");
    measurements.type("r_sph", "-1,75");
    measurements.type("r_cyl", "-0,5");
    measurements.type("r_ax", "90");
    measurements.type("l_sph", "-1,5");
    // Queued before "in Auftrag", the click that takes the values over into the order. That click
    // also closes the measurements window, as the expectation below checks.
    user.inDialog("dioptrienview", [](Screen view) { view.click("übernehmen"); });
    measurements.click("in Auftrag");
    EXPECT_FALSE(measurements.isOpen());
  }

  void sellTheFrameWithLenses(qint64 frame) {
    const Screen page = desk.within("pageAuftrag");
    // cmdaufedit is clicked once to begin editing and once more at the end to finish. The frame,
    // the lenses and both amounts have to be entered between the two clicks.
    desk.click("cmdaufedit");
    user.willChoose({"Fassung aus dem Lager"});
    user.inDialog("fassung", [frame](Screen stock) { stock.grid("grdArtikel").doubleClick(QString::number(frame)); });
    page.rightClick("fassg_1");
    user.inDialog("glaservorgab", [](Screen presets) { presets.click("Weiter"); });
    user.inDialog("glaeser", [](Screen lenses) {
      lenses.choose("rglasbez", "Alpin 1.6");
      lenses.choose("rzu1bez", "Superentspiegelung");
      lenses.click("speichern");
    });
    page.click("cmdGlaeser1");
    page.type("nachl", "20");
    page.type("kk_za", "50");
    desk.click("cmdaufedit");
  }

  /// Takes the order's deposit or its rest at the register.
  void payAtTheRegister(OrderRef order, const QString& deposit = {}, const QString& kind = "Bar") {
    start("PC-Kassa");
    const Screen till = window("dIzaraZiDuviz");
    // An empty deposit means the rest is paid, and the extra amount prompt is then not expected.
    // With payAtTheRegister(order, "100") the answer is "Anzahlung" and dnumhol receives 100. Both
    // are queued before Return submits the order number.
    user.willAnswer(deposit.isEmpty() ? "Restbetrag" : "Anzahlung");
    if (!deposit.isEmpty()) {
      user.inDialog("dnumhol", [deposit](Screen prompt) {
        prompt.typeOnly("spiAnzahl", deposit);
        prompt.click("cmdWeiter");
      });
    }
    till.type("txtEingabe", QString::number(order.lf_nr), Qt::Key_Return);
    payOnTheStandardReceipt(user, till, kind);
  }

  void completeTheOrder() {
    // The step before may have ended at the register, so the desktop is brought back before its
    // order page is used.
    start("Kundenverwaltung");
    user.inDialog("finale", [](Screen finale) {
      finale.choose("abgabe", "AB");
      // The box's own enabled state is passed as the wanted tick, so a disabled box is not asked
      // to become ticked.
      finale.tick("chkAktiv1", finale.isEnabled("chkAktiv1"));
      finale.click("speichern und zurück");
    });
    desk.within("pageAuftrag").click("cmdFinale");
  }

  QString printInvoice(const QString& kind) {
    desk.click("cmdRechnungen");
    window("vorlagenrechnungen").grid("grdVorlagen").doubleClick(kind);
    // The click on the template has opened the invoice window by now. The template list stays open
    // behind it and is closed separately, after printing.
    window("rechnunga").click("Drucken");
    window("vorlagenrechnungen").close();
    return printed();
  }

  void closeTheDay() {
    // Both dialogs follow from the single click on "Tagesende": first the count, then the closing,
    // whose "exakt" shows that the counted money matches the books.
    user.inDialog("wZaehlliste", [](Screen count) {
      count.type("txtStk100", "258");
      count.click("übernehmen");
    });
    user.inDialog("losung", [](Screen closing) {
      EXPECT_EQ(closing.text("lblexact"), "exakt");
      closing.picture("day_closing");
      closing.click("Enter");
    });
    window("dIzaraZiDuviz").click("Tagesende");
  }

  QString exportBookings(const QString& kind) {
    start("Rechnungen", "Export Buchhaltung");
    const Screen exports = window("export2fibu");
    exports.choose("optExport", kind);
    exports.type("txtExportPath", shop.path("fibu"));
    exports.click("exportieren");
    exports.close();
    // Returns what the user was told, not the file's content; the tests read the exported files
    // from the fibu folder themselves.
    return user.told();
  }

  // Initialised after the base class has set up the shop, so the launcher opens on a shop that
  // already exists.
  Screen main = open(windows::launcher);
  Screen desk;
};

TEST_P(ShopDay, FromSettingUpToTheAccountant) {
  enterTheBranch();
  hireAnEmployee();
  addTheLensSupplier();
  const qint64 frame = stockAFrame();
  const qint64 customer = welcomeACustomer();
  const OrderRef order = newSpectacleOrder();
  recordARefraction();
  sellTheFrameWithLenses(frame);
  desk.picture("day_order");
  // The frame at 100 and the lenses at 240 make 340; less the 20 in nachl and the 50 in kk_za, 270
  // is left.
  EXPECT_EQ(desk.within("pageAuftrag").text("txtRest"), "270,00");
  payAtTheRegister(order, "100");
  completeTheOrder();
  const QString invoice = printInvoice("Rechnung, bar oder mit Karte");
  // The deposit of 100 was paid before printing, so the invoice asks for 270 - 100 = 170. Paying
  // the rest first would change what is printed here.
  EXPECT_THAT(invoice, AllOf(HasText("Rechnung 26BR010001"), HasText("Lisa Zauner"), HasText("ATU12345678"),
                             HasText("Anteil der Krankenkasse"), HasText("Restbetrag € 170,00"),
                             HasText("Optik Sonnleitner · Landstraße 12"), testing::Not(HasText("Hauptgeschäft"))));
  payAtTheRegister(order);
  bookPostage(user, window("dIzaraZiDuviz"));
  closeTheDay();
  // The takings are 100 + 170 = 270, while the count at closing was 258, because the postage
  // booked just before is money paid out.
  EXPECT_THAT(printed(), HasText("Losung 270,00"));

  user.inDialog("wDefaults", [](Screen window) {
    window.choose("comboBuchhaltungSchnittstelle", "BMD NTCS");
    window.click("speichern");
  });
  // This click opens the dialog handled above. The accounting interface must be saved before the
  // exports below.
  start("Einrichtung", "Programmeinstellungen");
  EXPECT_THAT(exportBookings("Summen je Warengruppe"), HasText("exportiert"));

  start("Kundenverwaltung");
  const OrderRef second = newSpectacleOrder();
  desk.click("cmdaufedit");
  desk.within("pageAuftrag").type("pr_f1", "80");
  desk.click("cmdaufedit");
  // The running number goes on across kinds of invoice: BR ended in 0001, so this ZS invoice ends
  // in 0002.
  EXPECT_THAT(printInvoice("Rechnung mit Zahlschein"), HasText("Rechnung 26ZS010002"));
  payAtTheRegister(second, {}, "Zahlschein");
  EXPECT_THAT(exportBookings("BMD: Rechnungen auf Ziel mit Kunden"), HasText("exportiert"));

  // Order, account, invoice, receipts, cash book and exports agree, and the frame is sold.
  // The deposit is a position of the order too, so the positions leave what the invoice asked for on top.
  const auto positions = session.rows<Konto>(Konto::lf_nr == order.lf_nr);
  // 340 - 20 - 50 - 100 = 170. Paying the rest later leaves this sum as it is, whereas the
  // receipts below add up to both payments, 270.
  EXPECT_EQ(positions.sum(Konto::preis), 170);
  EXPECT_EQ(session.rows<Konto>(Konto::lf_nr == order.lf_nr && Konto::pos_typ == "21").sum(Konto::preis), -100);
  EXPECT_EQ(session.rows<Bonstati>(Bonstati::lf_nr == order.lf_nr).sum(Bonstati::betrag), 270);
  const Row<Rechnung> paid = session.find<Rechnung>(Rechnung::lf_nr == order.lf_nr).value();
  EXPECT_EQ(paid[Rechnung::btto], 170);
  // Paying the rest in cash has dated the invoice as paid, which is also why the dunning list must
  // not contain it.
  EXPECT_EQ(paid[Rechnung::bezdat], today());
  EXPECT_EQ(paid[Rechnung::mstufe], 0);
  start("Rechnungen", "Mahnwesen");
  EXPECT_THAT(window("WMAHNUNG").grid("grdRechnung").column("Rech.Nr."),
              testing::Not(testing::Contains(paid[Rechnung::rechnum])));
  start("Kassenführung", "Kassabuch");
  EXPECT_EQ(window("wDeskKabu").text("txtNewSaldo"), "258,00");
  const QString summary = fromWindowsText(readFile(shop.path("fibu/yolbmdexporter.csv")));
  // The prices include 20 percent tax: 100 splits into 83,33 + 16,67 and 240 into 200,00 + 40,00,
  // each written with a minus.
  EXPECT_THAT(summary, AllOf(HasText(";-83,33;-16,67;Brillenfassung"), HasText(";-200,00;-40,00;Brillenglas")));
  const QString bookings = fromWindowsText(readFile(shop.path("fibu/bmdbu_20260317_100000.txt")));
  // The second field is the customer's number, so it is filled in from welcomeACustomer(). The
  // dates are literal and hold only while the test's clock stands on that day.
  EXPECT_THAT(bookings, HasText(QString("0;%1;4010;26ZS010002;20260317;20260317;AR;1;1;80,00;").arg(customer)));
  EXPECT_EQ(session.find<Lager>(Lager::art_nr == frame).value()[Lager::vk_datum], today());
}

// A German shop's two invoices on account, written on the desktop: the direct debit is open until its payment is
// booked, and both reach the bookings for the tax adviser once their orders are rung up with their kind.
TEST_P(ShopDay, AGermanShopsInvoicesOnAccountReachTheBookings) {
  enterTheBranch();
  // Set before any order is written, since the tax printed on the invoices follows from this rate.
  oSettings.CountryCode = "D";
  oSettings.Mwst2 = 19;
  hireAnEmployee();
  welcomeACustomer();
  const auto invoiceAnOrder = [&](const QString& price, const QString& kind) {
    const OrderRef order = newSpectacleOrder();
    desk.click("cmdaufedit");
    desk.within("pageAuftrag").type("pr_f1", price);
    desk.click("cmdaufedit");
    return std::pair{order, printInvoice(kind)};
  };
  const auto [debit, debitInvoice] = invoiceAnOrder("90", "Rechnung mit Bankeinzug");
  // 90 / 1.19 = 75.630..., so the net is 75,63 and the tax 14,37, which together give 90 again.
  EXPECT_THAT(debitInvoice, AllOf(HasText("Rechnung 26BU010001"), HasText("75,63"), HasText("14,37"),
                                  testing::Not(HasText("75,64"))));
  const OrderRef slip = invoiceAnOrder("45", "Rechnung mit Zahlschein").first;

  // Neither order has been rung up yet, so the export names both invoices but books nothing. The
  // same two become "2 Buchungen" after the payments below.
  const QString before = exportBookings("BMD: Rechnungen auf Ziel mit Kunden");
  EXPECT_THAT(before, AllOf(HasText("keine Buchung"), HasText("26BU010001"), HasText("26ZS010002"),
                            testing::Not(HasText("wurden exportiert"))));
  start("Rechnungen", "Mahnwesen");
  window("WMAHNUNG").page("Bankeinzug");
  EXPECT_THAT(window("WMAHNUNG").grid("grdRechnung").column("Rech.Nr."), testing::Contains("26BU010001"));
  window("WMAHNUNG").close();

  payAtTheRegister(debit, {}, "Bank");
  payAtTheRegister(slip, {}, "Zahlschein");
  EXPECT_THAT(exportBookings("BMD: Rechnungen auf Ziel, Einzug laut Rechnungsart"),
              AllOf(HasText("exportiert"), HasText("2 Buchungen"), testing::Not(HasText("Nicht in den Buchungen"))));
  const QString bookings = fromWindowsText(readFile(shop.path("fibu/bmdbu_20260317_100000.txt")));
  EXPECT_THAT(bookings,
              AllOf(HasText(";26BU010001;"), HasText(";90,00;"), HasText(";26ZS010002;"), HasText(";45,00;")));
  // Unlike the cash invoice in the first test, ringing up a direct debit leaves its payment date
  // empty.
  EXPECT_EQ(session.find<Rechnung>(Rechnung::rechnum == "26BU010001").value()[Rechnung::bezdat], QDate());
}

// Runs both tests on each engine; the lambda gives the readable suffix, and the fixture's
// constructor passes the same parameter on to the shop.
INSTANTIATE_TEST_SUITE_P(Engines, ShopDay, testing::Values(TestShop::Container, TestShop::Server),
                         [](const auto& info) { return info.param == TestShop::Server ? "Server" : "Container"; });

}  // namespace
