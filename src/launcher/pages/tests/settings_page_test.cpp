/*
 * Tests the settings page with its internal and campaign tabs, and the maintenance tools behind
 * them, some through the page and some by direct call. Rights are switched to be asked first, then
 * a login is queued, then the tab is opened; without this order the tab would not ask or the
 * dialog would stay unanswered. Several tools are run twice, since a repetition must add nothing.
 */
#include "core/ini_file.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/employ.h"
#include "data/tables/frame/terminal.h"
#include "data/tables/hearing/hghistorie.h"
#include "data/tables/launcher/cpkzuvor.h"
#include "data/tables/launcher/pwsource2.h"
#include "data/tables/money/bonstati.h"
#include "frame/error_handler.h"
#include "launcher/pages/rules/internal_tools.h"
#include "launcher/pages/tests/page_test.h"
#include "support/folders.h"
#include "support/independent_readers.h"

namespace launcher {
namespace {

TEST_F(PageTest, AYearsTariffsAreStoredSixCharactersWide) {
  const Screen page = openPage("Einstellungen");
  main.picture("page-settings");
  page.choose("opgTarife", "SB 2026");
  // "138.60" fills the six characters by itself, while " 46.20" needs a leading blank.
  EXPECT_THAT(fromWindowsText(readFile(mainIni().path())), HasText("SBTarif=138.60\nSBTarif2= 46.20"));
  EXPECT_FALSE(page.isEnabled("txttarif"));
}

TEST_F(PageTest, WithoutAServerNoLoginIsSaidToBeActivated) {
  const Screen page = openPage("Einstellungen");
  askRight("zelto");
  willLogIn(user);
  // The dialog is accepted without a server being entered, and the stored login has to stay as it
  // was.
  user.inDialog("sqldata", [](Screen dialog) { dialog.click("übernehmen"); });
  page.click("SQL - Einstellungen");
  EXPECT_THAT(user.told(), HasText("nicht geändert"));
}

TEST_F(PageTest, TheInternalPageAsksOnEveryWayOntoIt) {
  const Screen page = openPage("Einstellungen");
  auto& tabs = page.get<QTabWidget>("Tspageframe1");
  willCancelLogin(user);
  // Switches the tab directly, without clicking, to show that this way asks for the right too and
  // returns to the first tab when the login is cancelled.
  tabs.setCurrentIndex(2);
  EXPECT_EQ(user.told(), "Kein Zugriff auf Yol-intern!");
  EXPECT_EQ(tabs.currentIndex(), 0);

  askRight("zelto");
  willLogIn(user);
  page.page("Yol-intern");
  main.picture("page-internal");
  // Three errors with two different texts: the list joins equal ones and puts the more frequent
  // first.
  for (const char* message : {"Selten", "Oft: kaputt", "Oft: kaputt"}) ErrorHandler(7, message, {}, "wTest", 1);
  user.inDialog("showbrowser", [](Screen list) {
    EXPECT_EQ(GridDriver(*list.widget()->findChild<Grid*>()).rows(),
              (QStringList{"2|17.03.2026|Oft: kaputt|wTest|1|7", "1|17.03.2026|Selten|wTest|1|7"}));
    list.close();
  });
  page.click("infolog - Analyse");
  takeErrorLog();
}

TEST_F(PageTest, TheReplacementListHasARowForEachOrderOfThoseWhoAreDue) {
  // Everyone is due in January 2027 but marked as deceased, in small letters, so the mark must be
  // recognised in any case. Only customer 100001 gets a real street back.
  session.rows<Stamm>().update({Stamm::hgersatz.to({2027, 1, 31}), Stamm::strasse.to("verstorben")});
  session.rows<Stamm>(Stamm::kd_nr == 100001).update({Stamm::strasse.to("Weg 1")});
  const Screen page = openPage("Einstellungen");
  askRight("zelto");
  willLogIn(user);
  page.page("CRM");
  main.picture("page-campaigns");
  page.click("cmdFRAMBEL01");
  // The reference in March 2026 leads to May 2026, when nobody is due. The date typed next,
  // 30.11.2026, leads to January 2027.
  EXPECT_EQ(user.told(), "Monat 5 Jahr 2026\nDie Auswertung hat keine Daten ergeben!");
  page.type("tsdatum", "30.11.2026");
  EXPECT_EQ(page.text("Tscombobox3") + page.text("Tscombobox6"), "Mai2024");
  page.click("cmdFRAMBEL01");
  const QStringList rows =
      dbaseLines(programPath("yolauswertungen/HGersatz_5jahre_auswertung30112026" + now().toString("HHmm") + ".dbf"));
  ASSERT_GT(rows.size(), 1);
  // Apart from the heading every line must belong to the one customer who is left.
  EXPECT_EQ(rows.filter("Huber|Franz|Weg 1").size(), rows.size() - 1);
}

TEST_F(PageTest, TheCardTestLeavesTheRealPin) {
  oSettings.store(&Settings::CardPin, "111111");
  localIni().write("DefaultsPCKassa", "TestCardPin", "222222");
  // The reader program does not exist yet, so the call fails, and the real PIN must have survived
  // that as well.
  EXPECT_THROW(testSignatureCard(), Refusal);
  EXPECT_EQ(oSettings.CardPin, "111111");
  // A script stands in for the reader program and prints the PIN it finds in its environment,
  // which shows that the test card's PIN was handed over.
  writeFileWhole(programPath("yolrksv"), "#!/bin/sh\necho Leser $YOLRKSV_PIN\n");
  QFile::setPermissions(programPath("yolrksv"), QFile::ReadOwner | QFile::ExeOwner);
  EXPECT_EQ(testSignatureCard(), QStringList{"Leser 222222"});
  EXPECT_EQ(oSettings.CardPin, "111111");
}

TEST_F(PageTest, RightsThatTheReferenceLacksAreDroppedAndTheOthersKeepTheirPlaces) {
  askRight("zeiterfass");
  session.rows<Pwsource2>(Pwsource2::pwkurz == "mitarbeiter").remove();
  const auto manager = session.rows<Employ>(Employ::em_kurz == "AB");
  // Rights are stored by position: the second falls to 0, the blank becomes 0, and the fifth stays
  // fifth instead of moving up.
  manager.update({Employ::em_pwcode.to("111 1")});
  alignRightsCatalogue(session);
  EXPECT_EQ((*manager.first())[Employ::em_pwcode], "10101");
  EXPECT_EQ(session.rows<Pwsource2>(Pwsource2::pwfrage == true).distinct(Pwsource2::pwkurz), QStringList{"zeiterfass"});
}

TEST_F(PageTest, CarePurchasesAreGatheredOnceAndLaterSalesAdded) {
  const auto sell = [&](qint64 article) {
    session.insert<Bonstati>({Bonstati::kd_nr.to(77), Bonstati::kurznam.to("CPF"), Bonstati::art_nr.to(article)});
  };
  // Two sales of one article make one row with the quantity 2; the article 79999999 adds no row.
  for (const qint64 article : {70000001, 70000001, 79999999}) sell(article);
  const auto gather = [&] { return gatherCarePurchases(session, [](qint64, qint64) {}); };
  const auto stored = session.rows<Cpkzuvor>(Cpkzuvor::kd_nr == 77);
  EXPECT_EQ(gather(), 1);
  EXPECT_EQ(stored.distinct(Cpkzuvor::stk), QList<qint64>{2});

  EXPECT_EQ(gather(), 0);
  EXPECT_EQ(stored.count(), 1);

  sell(70000001);
  EXPECT_EQ(gather(), 1);
  // The later sale gets a row of its own with the quantity 1, and the stored row keeps its 2,
  // which makes 3 in all.
  EXPECT_EQ(stored.count(), 2);
  EXPECT_EQ(stored.sum(Cpkzuvor::stk), 3);

  sell(70000001);
  const Screen page = openPage("Einstellungen");
  askRight("zelto");
  willLogIn(user);
  page.page("Yol-intern");
  // The first click finds the sale made just above, the second finds nothing new.
  for (const int added : {1, 0}) {
    // Clears what was told before, so that the comparison sees the message of this click alone.
    user.told();
    page.click("cmdZpkzuvor");
    EXPECT_EQ(user.told(), QString("Daten wurden eingepflegt - fertig\nNeue Einträge: %1").arg(added));
  }
  EXPECT_EQ(stored.sum(Cpkzuvor::stk), 4);
}

TEST_F(PageTest, TheMakersToolsFillTheirTables) {
  session.insert<Terminal>({Terminal::clientname.to("KASSA2")});
  // The state of the cash register stands in the workstation's own ini file, from where it must
  // reach the table of terminals.
  iniFileAt(workstationsFolder() + "KASSA2/YolLocal.ini").write("DefaultsPCKassa", "PcKassaStatus", "ON");
  markCashRegisters(session);
  EXPECT_TRUE(session.find<Terminal>(Terminal::clientname == "KASSA2" && Terminal::pckassa == "ON"));

  // With an empty history the first run has entries to make, and the second must find none
  // missing.
  session.rows<Hghistorie>().remove();
  EXPECT_GT(hghistorie_umbau(session), 0);
  EXPECT_EQ(hghistorie_umbau(session), 0);
}

}  // namespace
}  // namespace launcher
