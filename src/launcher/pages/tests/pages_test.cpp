/*
 * Drives the pages for administration, accounting, info and subscriptions through their visible
 * controls, on the sample shop or an empty one. Tests put rows, settings and files in place,
 * click, and then read the page, the messages to the user, the printed text or the written tables.
 * Answers to dialogs are queued before the click that raises them. Expected dates rest on the
 * test's clock, which stands in March 2026.
 */
#include "core/ini_file.h"
#include "data/database.h"
#include "data/dbase_rows.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/subscriptions/aboapi.h"
#include "data/tables/subscriptions/szkdata.h"
#include "launcher/pages/rules/office_lists.h"
#include "launcher/pages/tests/page_test.h"
#include "support/folders.h"
#include "support/independent_readers.h"

namespace launcher {
namespace {

TEST_F(EmptyPageTest, WorkingHoursWithoutAPlanOpenTheirTutorial) {
  const Screen page = openPage("Verwaltung");
  EXPECT_FALSE(page.texts().contains("SZK"));
  page.click("Stundenverwaltung");
  EXPECT_THAT(window("showtutorial").get<QTextEdit>("edtTutorial").toPlainText(), HasText("Dienstplan"));
}

TEST_F(PageTest, WorkingHoursWithAPlanOpenTheirDesk) {
  const Screen page = openPage("Verwaltung");
  main.picture("page-administration");
  page.click("Stundenverwaltung");
  EXPECT_FALSE(findWindow("showtutorial"));
}

// Two clicks on the same button: the first finds no folder and leaves the placeholder in the ini
// file, the second sends the table to the folder entered since.
TEST_F(PageTest, SzkDataGoOutWithFreshAddressesOnceAFolderIsSetUp) {
  oSettings.ClientToCode = "KESTRANOVA";
  session.insert<Szkdata>({Szkdata::kd_nr.to(100001), Szkdata::szkname.to("Alt")});
  // No customer has this number, so the stored name must come through unchanged, whereas "Alt"
  // above is replaced by the customer's present name.
  session.insert<Szkdata>({Szkdata::kd_nr.to(999), Szkdata::szkname.to("Gelöscht")});
  const Screen page = openPage("Verwaltung");
  main.picture("page-administration-firm");
  page.click("SZK übermitteln");
  EXPECT_THAT(user.told(), HasText("Noch kein SZK"));
  EXPECT_EQ(startIni().value("SZKDATA", "szktonextcloudpath"), "Pfad für SZK");
  makeFolder(programPath("cloud"));
  startIni().write("SZKDATA", "szktonextcloudpath", "cloud\\");
  page.click("SZK übermitteln");
  const QString sent = dbaseLines(programPath("cloud/szkKESTRANOVA.dbf")).join('\n');
  EXPECT_THAT(sent, HasText("|Huber|Franz|"));
  EXPECT_THAT(sent, HasText("|Gelöscht|"));
}

TEST_F(PageTest, TheStaffEvaluationAsksWhoIsThereEvenWhenTheRightIsFree) {
  oSettings.ClientToCode = "KESTRANOVA";
  oSettings.SuperUserName = "AB";
  const Screen page = openPage("Verwaltung");
  // The login is cancelled, and the page must then stay silent instead of showing an evaluation.
  willCancelLogin(user);
  page.click("Mitarbeiter Erfolg");
  EXPECT_EQ(user.told(), "");
}

TEST_F(PageTest, TheAccountingPageFollowsTheSettings) {
  const Screen page = openPage("Buchhaltung");
  for (const auto& [setting, caption] :
       {std::pair{"bmdntcs2", "Export zu BMDNTCS"}, {"DATEV", ""}, {"email", "Export zu BMD für E-Mail"}}) {
    // The page is already open, so the changed setting shows only after the tracked controls are
    // refreshed. With "DATEV" the button is hidden, which the check below reads as an empty
    // caption.
    oSettings.BuchhaltungSchnittstelle = setting;
    refreshTracked(*main.widget());
    EXPECT_EQ(page.isVisible("cmdSchnittstelle_rzl_bmd") ? page.text("cmdSchnittstelle_rzl_bmd") : "", caption);
  }
  main.picture("page-accounting");
  mainIni().write("DefaultsKK", "EldaProg", "elda.exe");
  page.click("ELDA starten");
  EXPECT_THAT(user.told(), HasText("Elda Programm: elda.exe ist nicht vorhanden!"));
}

TEST_F(PageTest, TheInfoPageShowsADocumentOfItsFolder) {
  makeFolder(programPath("infoPDF"));
  {
    // The block closes the PDF before the page opens: QPdfWriter completes the file when it is
    // destroyed. The ending in capitals checks that such files are listed too, without their
    // ending.
    QPdfWriter pdf(programPath("infoPDF/Preise 2024.PDF"));
    QPainter(&pdf).drawText(500, 500, "Preise");
  }
  const Screen page = openPage("Info");
  main.picture("page-info");
  EXPECT_FALSE(page.isVisible("Brillenliste drucken"));
  EXPECT_EQ(page.entries("comboinfo"), QStringList{"Preise 2024"});
  page.click("cndcombo1");
  EXPECT_THAT(window("wPDFAnzeige").texts(), HasText("PDF Anzeige: Preise 2024.PDF"));
}

TEST_F(PageTest, TheOfficeListsFollowPeriodBranchAndPayment) {
  oSettings.ClientToCode = "KESTRANOVA";
  // The mark "V" may stand beside others, so "AV" makes this customer a VIP.
  session.rows<Stamm>(Stamm::kd_nr == 100004).update({Stamm::kennung.to("AV")});
  // The delivered table does not belong to the sample shop; five orders lend it their columns and
  // rows.
  writeDbase(fileAt(dataPath("szkleer/ohneszk.dbf")),
             TableDef({}, {Auftrag::verkaufer, Auftrag::name, Auftrag::kd_nr, Auftrag::lf_nr, Auftrag::datum}),
             session.rows<Auftrag>().limit(5).records());
  const Screen page = openPage("Info");
  // The choice of the preview is queued first, because the click asks for it at once.
  const auto preview = [&](const char* button) {
    user.willAnswer("Anzeigen");
    page.click(button);
    return printed();
  };
  // The last month is March 2026, so choosing April as the first moves the start into 2025.
  page.choose("combovonmonth", "April");
  EXPECT_EQ(page.text("txtvondat") + ' ' + page.text("txtbisdat"), "01.04.2025 31.03.2026");
  main.picture("page-info-firm");
  EXPECT_THAT(preview("Brillenliste drucken"), HasText("100002"));
  // Order customer 100002 has an invoice date and must vanish from the open ones, while 100009
  // remains.
  page.choose("opgBezoroffen", "noch offen");
  const QString open = preview("Brillenliste drucken");
  EXPECT_THAT(open, HasText("100009"));
  EXPECT_FALSE(open.contains("100002"));

  page.click("cmdstammdaten");
  EXPECT_THAT(user.told(), HasText("Alle Kunden können nicht gedruckt werden!"));
  page.choose("comboFilter", "Vip");
  EXPECT_THAT(preview("cmdstammdaten"), HasText("Müller Jürgen"));
  page.click("SZK -Kundenliste drucken");
  EXPECT_THAT(printed(), HasText("Huber Franz 100001 100001 16.02.2024"));

  askRight("filchange");
  // A change of branch needs a right here; after the cancelled login the box must fall back to the
  // shop's own branch.
  willCancelLogin(user);
  page.choose("comboFiliale", "Alle");
  EXPECT_EQ(page.text("comboFiliale"), oSettings.kurzname);
}

TEST_F(PageTest, TheChosenBranchAloneDecidesAnOrderList) {
  // The workstation belongs to shop 2 but the list is asked for branch 1, so a filter by the own
  // shop would leave it empty.
  oSettings.ShopNumber = 2;
  for (OrderKind kind : orderKinds)
    EXPECT_FALSE(orderList(session, kind, {{2015, 1, 1}, today()}, 1, Payment::Any).empty());
}

TEST_F(PageTest, SubscriptionsAreCountedAfterTheExpiredOnesAreSetInactive) {
  session.database().createTable(tableOf<Aboapi>());
  // In March 2026 Maier ends this month and stays active, and Auer ended in February and is set
  // inactive. Beendet runs until December but is marked as ended, and the grid below does not show
  // it.
  for (const auto& [name, endMonth] : {std::pair{"Maier", "3"}, {"Auer", "2"}, {"Beendet", "12"}}) {
    session.insert<Aboapi>({Aboapi::name.to(name), Aboapi::logistik.to(1), Aboapi::endjahr.to("2026"),
                            Aboapi::endmon.to(endMonth), Aboapi::beendet.to(QString(name) == "Beendet"),
                            Aboapi::startdatum.to({2022, 5, 1}), Aboapi::bic.to("Bitte hier den BIC eintragen")});
  }
  const Screen page = openPage("Ved-adaz");
  EXPECT_EQ(page.text("txtanzahl") + '/' + page.text("txtanzahl0"), "2/1");
  EXPECT_EQ(page.grid("grdAbosicht").column("Aktiv"), (QStringList{"deaktiviert", "Aktiv"}));
  // All three rows lose the prompt and get their start year from the start date, the one marked as
  // ended included.
  EXPECT_EQ(session.rows<Aboapi>(Aboapi::bic.isEmpty() && Aboapi::startjahr == "2022").count(), 3);
  // Auer is the first row. Three letters do not move the selection, nor does "maie" in small
  // letters; only "Maie" reaches Maier.
  for (const auto& [typed, found] : {std::pair{"Mai", "Auer"}, {"maie", "Auer"}, {"Maie", "Maier"}}) {
    page.typeOnly("txtsearchstring", typed);
    EXPECT_EQ(page.grid("grdAbosicht").cell("Name"), found);
  }
  main.picture("page-subscriptions");
}

TEST_F(PageTest, WithoutSubscriptionsTheirTutorialOpens) {
  EXPECT_FALSE(openPage("Ved-adaz").isEnabled("Aboübersicht"));
  EXPECT_TRUE(window("showtutorial").isOpen());
}

}  // namespace
}  // namespace launcher
