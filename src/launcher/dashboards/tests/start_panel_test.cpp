/*
 * Drives the launcher window page by page as a user would, then checks what it shows, prints,
 * exports or stores. Apart from a few rows inserted on the spot, the tests rely on customers and
 * orders that are there from the start, such as Huber Maria with order 100008. Menus, dialogs and
 * questions are answered by instructions given to user before the click that opens them, so those
 * lines must keep their place. The expected texts hold for a day that is Tuesday, 17 March 2026.
 */
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/procedures/histories.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/customers/khistorie.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/desktop/letztdat.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/subscriptions/abobzhlg.h"
#include "driver/grid_driver.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/frame.h"

namespace launcher {
namespace {

using testing::ElementsAre;

class StartPanelTest : public WindowTest {
 protected:
  // Clicks the button that opens a page and returns a view limited to that page, so that control
  // names are looked up inside it.
  Screen page(const QString& button, const QString& name) {
    main.click(button);
    return main.within(name);
  }

  // Goes through the search page each time, so a second call changes the customer while earlier
  // views of the detail page stay in use.
  Screen detailsOf(const QString& typed) {
    const Screen search = page("cmdSuche", "pageSuchen");
    search.typeOnly("txtFindString", typed);
    search.click("Weiter >");
    return main.within("pageDetail");
  }

  // A missing slot comes back as an empty row, so its number reads as 0 and the caller's check
  // fails cleanly instead of reading nothing.
  Row<Aktiv> slotOf(qint64 lf_nr) { return session.find<Aktiv>(Aktiv::lf_nr == lf_nr).value_or(Row<Aktiv>()); }

  // Opened along with the fixture, so each test starts with a launcher window of its own.
  const Screen main = open(windows::launcher);
};

TEST_F(StartPanelTest, OrdersAreNarrowedByDayAndKindAndSortedByMouseButton) {
  const Screen orders = page("cmdAuftrag", "pageAuftrag");
  const GridDriver grid = orders.grid("grdAktiv");
  main.picture("dash-orders");
  EXPECT_EQ(orders.text("lblAuftrag"), "Auftragsverwaltung Alle");
  EXPECT_FALSE(grid.column("Name").contains("Novak Daniel"));
  // The two mouse buttons sort in opposite directions: the row that comes first with the right one
  // must come last with the left.
  grid.clickHeader("Termin", Qt::RightButton);
  EXPECT_EQ(grid.column("Name").first(), "Huber Maria");
  grid.clickHeader("Termin");
  EXPECT_EQ(grid.column("Name").last(), "Huber Maria");

  orders.click("cmdPriorAuftr");
  // The earliest step is reached, so there is nothing to go back to.
  EXPECT_FALSE(orders.isEnabled("cmdPriorAuftr"));
  orders.click("cmdNextAuftr");
  EXPECT_EQ(orders.text("lblAuftrag"), "Auftragsverwaltung bis Heute (Dienstag)");
  orders.tick("chkAll", false);
  // Taking the tick from chkAll must set one kind by itself, as a list without any kind would be
  // empty.
  EXPECT_TRUE(orders.isChecked("BR"));
  EXPECT_THAT(grid.column("Name"), ElementsAre("Huber Franz", "Huber Maria"));
  EXPECT_EQ(orders.text("lblKennzahl"), "Kennzahl 9");

  orders.click("cmdNextAuftr");
  // CL is ticked before BR is cleared. The other way round no kind would be left for a moment, and
  // chkAll would come back.
  orders.tick("CL");
  orders.tick("BR", false);
  EXPECT_FALSE(grid.column("Name").contains("Huber Franz"));
  orders.tick("CL", false);
  // Clearing the last kind brings chkAll back.
  EXPECT_TRUE(orders.isChecked("chkAll"));
}

TEST_F(StartPanelTest, StatusAndDueDateOfAnOrderAreChangedFromItsMenu) {
  const GridDriver grid = page("cmdAuftrag", "pageAuftrag").grid("grdAktiv");
  // Names the menu entry and then the entry of its submenu, in the order in which they are
  // clicked.
  user.willChoose({"Status ändern", "in der Werkstatt"});
  grid.rightClick("Huber Maria");
  EXPECT_EQ(grid.cell("Status"), "in der Werkstatt");
  const auto entry = session.rows<Khistorie>(Khistorie::kd_nr == 100002).last();
  // The change of status must also leave an entry in the customer's history. Number and text are
  // joined to check both at once.
  EXPECT_EQ((*entry)[Khistorie::hist_id] + (*entry)[Khistorie::zutext], "100090in der Werkstatt");

  user.willChoose({"Aktiv"});
  user.inDialog("aktivclientnew", [](Screen slot) {
    slot.type("akbis1", "20.03.2026");
    // Typed without a colon or leading zero; the list has to show it as 09:30.
    slot.type("akum1", "930");
    slot.click("speichern");
  });
  grid.rightClick("Huber Maria");
  EXPECT_THAT(grid.currentRow(), HasText("20.03.2026|in der Werkstatt|09:30"));
  // Reads the order itself, since the list could show the new date without its having been stored.
  EXPECT_EQ((*session.find<Auftrag>(Auftrag::lf_nr == 100008))[Auftrag::akbis1], QDate(2026, 3, 20));
}

TEST_F(StartPanelTest, OnlyTheSlotOfAnOrderThatIsGoneIsFreed) {
  const GridDriver grid = page("cmdAuftrag", "pageAuftrag").grid("grdAktiv");
  grid.doubleClick("Huber Maria");
  // Read after the first double click, which must leave the slot in place because the order still
  // exists. The number is kept, as the slot is looked up by it once the order is gone.
  const qint64 number = slotOf(100008)[Aktiv::aknummer];
  ASSERT_NE(number, 0);
  session.rows<Auftrag>(Auftrag::lf_nr == 100008).remove();
  grid.doubleClick("Huber Maria");
  EXPECT_THAT(user.told(), HasText(ORDERNOFOUND_LOC));
  // The slot's record stays and just loses its name; the row disappears from the list.
  EXPECT_EQ((*session.find<Aktiv>(Aktiv::aknummer == number))[Aktiv::akname], "");
  EXPECT_FALSE(grid.column("Name").contains("Huber Maria"));
}

TEST_F(StartPanelTest, TheShownOrdersArePrintedOrExportedAfterTheRight) {
  const Screen orders = page("cmdAuftrag", "pageAuftrag");
  orders.tick("BR");
  // Picks the list from the print menu and then answers whether it is to be printed or exported.
  const auto output = [&](const QString& answer) {
    user.willChoose({"Aktivliste..."});
    user.willAnswer(answer);
    orders.click("Drucken...");
  };
  output("drucken");
  EXPECT_THAT(printed(), testing::AllOf(HasText("Aktivliste"), HasText("Huber Maria")));

  // A relative folder in Windows notation; resolvePath gives the test the same place as a path it
  // can open.
  oSettings.ExcelExportPath = "..\\export\\";
  const QString file = resolvePath("..\\export\\Aktiv.xls");
  // From here on the export asks for a login. Cancelling it must leave no file behind, and the
  // same request after a login must write one.
  askRight("excelexport");
  willCancelLogin(user);
  output("exportieren");
  EXPECT_FALSE(QFile::exists(file));
  willLogIn(user);
  output("exportieren");
  EXPECT_THAT(user.told(), HasText("Daten wurden ordnungsgemäß nach"));
  QFile workbook(file);
  ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
  const QByteArray bytes = workbook.readAll();
  EXPECT_TRUE(bytes.contains("Huber Maria"));
  // The export holds what the list shows: BR was ticked above, so Moser Lukas is missing from the
  // file as well.
  EXPECT_FALSE(bytes.contains("Moser Lukas"));
}

TEST_F(StartPanelTest, TheOrderListPrintsTheChosenSelection) {
  const Screen orders = page("cmdAuftrag", "pageAuftrag");
  // Fills in the filter dialog with the given period, always for spectacle orders, and prints.
  const auto print = [&](const QString& from, const QString& to) {
    user.willChoose({"Auftragliste..."});
    user.inDialog("paraclassfilter", [=](Screen filter) {
      filter.type("txtDateFrom", from);
      filter.type("txtDateTo", to);
      filter.choose("opgAuftragsart", "Brillen");
      filter.click("drucken");
    });
    orders.click("Drucken...");
  };
  print("01.03.2026", "17.03.2026");
  // Runs of blanks are folded, so neither the layout of the page nor the double blank after
  // "offenen" affects the comparison.
  const QString list = printed().simplified();
  EXPECT_THAT(list,
              HasText("Alle offenen Brillenaufträge von allen Filialen im Zeitraum vom 01.03.2026 bis 17.03.2026"));
  // Novak Daniel is absent from the list on the page but belongs in this one, which is chosen by
  // order date and not by what the page shows.
  EXPECT_THAT(list, testing::AllOf(HasText("Novak Daniel"), testing::Not(HasText("Moser"))));
  // A period without orders must end in a message.
  print("01.01.1990", "31.01.1990");
  EXPECT_THAT(user.told(), HasText("Für diesen Zeitraum gibt es keine Aufträge!"));
}

TEST_F(StartPanelTest, BirthdaysAndNotificationsOfferMessagesToTheCustomer) {
  // Changed before the page is opened, so that the birthday list is read with it.
  session.rows<Stamm>(Stamm::kd_nr == 100006).update({Stamm::werbsms.to(false)});
  const Screen birthdays = page("cmdGeburt", "pageGeburt");
  main.picture("dash-birthdays");
  EXPECT_THAT(birthdays.text("lblGeburtstag"), HasText("Heute (Dienstag)"));
  EXPECT_EQ(birthdays.grid("grdHeute").choose("Öllinger Theresa").cell("Alter"), "40");
  birthdays.click("cmdNextGeb");
  birthdays.tick("DSGVO");
  EXPECT_THAT(birthdays.text("lblGeburtstag"), HasText("Heute"));
  // She was listed before the tick on DSGVO and must be gone after it.
  EXPECT_FALSE(birthdays.grid("grdHeute").column("Name").contains("Öllinger Theresa"));

  const Screen due = page("cmdBenach", "pageBenach");
  main.picture("dash-notifications");
  user.willChoose({"SMS - 0664 5551005"});
  due.grid("grdKontrolle").choose("Müller Sabine").click("Art");
  EXPECT_THAT(user.told(), HasText(NOMODULE_LOC));  // the messaging window is another area's
  due.choose("optBenachTausch", "Monats");
  // Week 12 of 2026 runs from 16 to 22 March, so this term is due now. It appears only after the
  // switch from days to months and weeks.
  EXPECT_TRUE(due.grid("grdKontrolle").column("Termin").contains("TK12/26"));
}

// Those on account: by paying-in form, and by direct debit, which the program does not pull and which stays open
// until its payment is booked.
TEST_F(StartPanelTest, OpenInvoicesAreThoseOfTheBranch) {
  // An invoice of branch 2, which must stay hidden until the login changes to that branch.
  session.insert<Rechnung>({Rechnung::filiale.to(2), Rechnung::printtype.to("REP"), Rechnung::name.to("Welser")});
  // Two direct debits that differ in their payment date: the unpaid one stays in the list, the one
  // paid today does not. The amount above 0 matters, as invoices on account without one are left
  // out.
  for (const auto& [number, paid] : {std::pair{"26BU010001", QDate()}, {"26BU010002", today()}})
    session.insert<Rechnung>({Rechnung::filiale.to(1), Rechnung::printtype.to("BU"), Rechnung::rechnum.to(number),
                              Rechnung::datumrech.to(QDate(2025, 12, 1)), Rechnung::btto.to(90),
                              Rechnung::bezdat.to(paid), Rechnung::name.to("Abbucher")});
  const GridDriver grid = page("cmdOffenPosten", "pageOffenPosten").grid("grdRechnung");
  main.picture("dash-invoices");
  EXPECT_THAT(grid.column("Betrag"), testing::Contains("1.012,00")) << "as the sum above the list writes amounts";
  // The first click sorts by date and the second turns the order round, so the debit of December
  // 2025 ends up last.
  grid.clickHeader("Rech.Dat.");
  grid.clickHeader("Rech.Dat.");
  EXPECT_THAT(grid.column("Rech.Nr."), ElementsAre("26ZS9006", "26ZS9005", "26ZS9004", "26BU010001"));

  oSettings.store(&Settings::PcKassaStatus, QString("OFF"));
  main.click("cmdHauptmenu");
  // The branch to log in to has to be named before the login is opened.
  user.willChoose({"Wels"});
  main.click("cmdAnmelden");
  main.click("cmdOffenPosten");
  // REP counts among the invoices payable to the shop but not among those on account. One click
  // therefore lists Welser, and the next on the same button leaves the list empty.
  EXPECT_THAT(grid.column("Name"), ElementsAre("Welser"));
  main.click("cmdOffenPosten");
  EXPECT_THAT(grid.rows(), testing::IsEmpty());
}

TEST_F(StartPanelTest, OneClickMarksADebitAndTheCashbackBarPrints) {
  const Screen subscriptions = page("cmdAbo", "pageAbo");
  subscriptions.click("Cashback...");
  main.picture("dash-subscriptions");
  subscriptions.grid("grdAbo").choose("Gruber Anna").click("abgebucht");
  // The marked debit leaves the list at once, as open lines are those without a debit date.
  EXPECT_THAT(subscriptions.grid("grdAbo").rows(), testing::IsEmpty());
  // Looks for the stored line with both dates, since an empty list alone would not prove that the
  // debit was noted.
  EXPECT_TRUE(session.find<Abobzhlg>(Abobzhlg::amdat == today() && Abobzhlg::abdat == today()));
  subscriptions.choose("optZahlBezug", "Bezüge");
  EXPECT_THAT(subscriptions.grid("grdAboPos").column("Bez."), ElementsAre("Lentica Month 6er"));

  user.willAnswer("Drucken");
  subscriptions.click("Auszahlung und Überzahlung");
  // Handed over 78, paid 117, so 117 - 78 = 39 is overpaid.
  EXPECT_THAT(printed().simplified(), HasText("78,00 117,00 39,00"));
  subscriptions.click("beenden");
  EXPECT_FALSE(subscriptions.isVisible("contcashback"));
}

TEST_F(StartPanelTest, SupplierOrdersAreListedUntilTheyAreDelivered) {
  const GridDriver grid = page("cmdBestell", "pageBestell").grid("grdBestell");
  main.picture("dash-supplier-orders");
  EXPECT_FALSE(grid.column("Kommision").contains("Huber Maria"));
  // The customer is removed while the supplier order stays listed, so the menu meets a number that
  // leads nowhere and has to say so.
  session.rows<Stamm>(Stamm::kd_nr == 100001).remove();
  grid.rightClick("Huber Franz");
  EXPECT_THAT(user.told(), HasText("Kundennumer 100001 konnte nicht gefunden werden!"));
}

TEST_F(StartPanelTest, TheStripKeepsAllTabsAndTheChosenEmployee) {
  const Screen strip = main.within("contlaunchtermin1");
  auto& tabs = strip.get<QTabBar>("Pageframe1");
  main.picture("dash-start");
  // Chooses the last tab, which belongs to employee AB.
  tabs.setCurrentIndex(tabs.count() - 1);
  // Changing the span reloads the appointments; the tabs must survive this, with AB still chosen.
  strip.click("Woche");
  EXPECT_EQ(strip.text("lbltermin"), "KW 12");
  EXPECT_GT(tabs.count(), 2);
  EXPECT_EQ(tabs.tabText(tabs.currentIndex()), "AB");
  EXPECT_THAT(strip.grid("grdtermine").column("wer"), testing::Each("AB"));

  strip.click("Monat");
  // Three steps from March lead to June, where there are no appointments. The tab stays and says
  // so in its tool tip.
  for (int month = 0; month < 3; ++month) strip.click("command2");
  EXPECT_EQ(strip.text("lbltermin"), "2026/6");
  EXPECT_EQ(tabs.tabToolTip(0), "keine Termine im gewählten Zeitraum");
}

TEST_F(StartPanelTest, ThePreviewListsTheChosenCustomersOrdersNewestFirst) {
  // The surname and first name are typed with a comma, another form than the "huber f" used on the
  // search page.
  main.typeOnly("txtSuchName", "Huber, Franz");
  main.picture("dash-preview");
  const QStringList kinds = main.grid("grdAuftrListe").column("Datum/Art");
  EXPECT_EQ(kinds.first(), "11.03.2026-Gleitsicht");
  // The second pair of spectacles must be listed once, not repeated.
  EXPECT_EQ(kinds.filter("Brille 2-").size(), 1);
}

TEST_F(StartPanelTest, TheDetailPageShowsAccountAndInvoicesOfTheCustomerWhoWasFoundLast) {
  // Born on 31 December 2000, he is still 25 in March 2026. Taking the years alone would give 26.
  session.rows<Stamm>(Stamm::kd_nr == 100001).update({Stamm::gebdat.to({2000, 12, 31})});
  const Screen details = detailsOf("huber f");
  main.picture("dash-detail-orders");
  EXPECT_EQ(details.text("txtNameVorTit") + details.text("txtAlter"), "Huber Franz Ing.25");
  details.page("Konto");
  main.picture("dash-detail-account");
  // A sum other than 0 has to show here first, or the 0,00 of the next customer would prove
  // nothing.
  EXPECT_NE(details.text("txtOffen"), "0,00");
  // The account page stays open while the customer changes, so sums left over from Huber Franz
  // would show up.
  detailsOf("Zöhrer");
  EXPECT_EQ(details.text("txtSoll"), "0,00");
  details.page("Rechnungen");
  auto& types = details.get<QTabBar>("pgfRechArt");
  // Without invoices the first tab carries the message instead of a type.
  EXPECT_EQ(types.tabText(0), "Keine Ausdrucke vorhanden!");

  // Stored as repair first and invoice second, yet the tabs are expected the other way round. Both
  // belong to branch 2, as a customer's invoices are shown whatever their branch.
  for (const char* type : {"REP", "BAR"})
    session.insert<Rechnung>({Rechnung::kd_nr.to(100020), Rechnung::filiale.to(2), Rechnung::printtype.to(type),
                              Rechnung::rechnum.to(type)});
  detailsOf("Zöhrer");
  main.picture("dash-detail-invoices");
  EXPECT_EQ(types.tabText(0) + types.tabText(1) + types.tabText(2), "AlleRechnungReparatur");
  types.setCurrentIndex(2);
  EXPECT_THAT(details.grid("grdVie_Ubersicht").column("Rech.Nr."), ElementsAre("REP"));
  // The row exists but has no printed invoice behind it, which must lead to a message.
  details.grid("grdVie_Ubersicht").doubleClick("REP");
  EXPECT_THAT(user.told(), HasText("Rechnung wurde nicht gefunden"));
}

TEST_F(StartPanelTest, AHistoryDocumentMustLieInItsFolder) {
  // One name points to a file that does not exist, the other climbs out of the document folder
  // with "..".
  for (const char* name : {"fehlt.pdf", "..\\zeltoinit.ini"})
    AddToKHistorie(session, 100001, 0, CustomerEvent::AudiogramPdf, name);
  const Screen details = detailsOf("Huber Franz");
  details.page("Historie");
  main.picture("dash-detail-history");
  details.grid("grdKhistorie").choose("fehlt.pdf").click("PDF");
  EXPECT_THAT(user.told(), HasText(FILENOTEXIST_LOC));
  details.grid("grdKhistorie").choose("zeltoinit").click("PDF");
  // The launcher remains the single open window: the document outside the folder is not shown, and
  // the log names it instead.
  EXPECT_EQ(Form::openForms().size(), 1);
  EXPECT_THAT(takeErrorLog(), HasText("zeltoinit.ini"));
}

TEST_F(StartPanelTest, CustomersAreFoundByOrderNumberRecentChoiceAndFullText) {
  // The recent entry holds just the surname, so the full name expected later has to come from the
  // customer's own record.
  session.insert<Letztdat>({Letztdat::kd_nr.to(100008), Letztdat::name.to("Gruber"), Letztdat::filiale.to(1)});
  const Screen search = page("cmdSuche", "pageSuchen");
  EXPECT_TRUE(search.hasFocus("txtFindString"));
  search.choose("comboSeek", "Auftragsnummer");
  // An order number leads to the customer who placed that order.
  search.typeOnly("txtFindString", "1000005");
  main.picture("dash-search");
  EXPECT_EQ(search.grid("grdCustomer").cell("Nachname"), "Moser");
  search.grid("grdLetztdat").doubleClick("Gruber");
  EXPECT_EQ(main.text("txtNameVorTit"), "Gruber Anna");

  main.click("< Zurück");
  search.typeOnly("txtFindString", "kastanienweg");
  search.page("Erweitert");
  search.click("Suche starten...");
  // Started twice on purpose: the second search must replace the hits, so the count stays 3.
  search.click("Suche starten...");
  main.picture("dash-search-extended");
  EXPECT_EQ(search.text("lblAnzahl"), "3");
  search.grid("grdFinden").doubleClick("Lena");
  EXPECT_EQ(main.text("txtNameVorTit"), "Huber Lena");
}

}  // namespace
}  // namespace launcher
