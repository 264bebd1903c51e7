/*
 * Tests the cash book both directly, through the functions that post, balance and export entries,
 * and through the desk and entry windows with scripted input. The fixture's helpers post entries
 * and read back the balances of branch 1, so a test can compare the whole chain after a change. A
 * dialog's script, an answer or a file choice is registered before the click or call that needs
 * it, since that call runs the dialog to its end. The expected dates, voucher numbers and file
 * names rest on a clock that stands at 17.03.2026, 10:00:00.
 */
#include "money/cashbook/rules/cash_book.h"

#include <fcntl.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QScopedValueRollback>

#include "core/files.h"
#include "data/database.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/money/filialbuch.h"
#include "driver/giving_up_waits.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/money.h"
#include "frame/printing/print.h"
#include "money/cashbook/rules/cash_book_csv.h"
#include "money/rules/owed_jobs.h"
#include "support/independent_readers.h"

namespace money {
namespace {

using testing::AllOf;
using testing::ElementsAre;

class CashBook : public EmptyWindowTest {
 protected:
  /// A negative amount is an expense.
  Row<Buch> post(const QString& text, Decimal amount, int daysAgo = 0, Decimal rate = 20) {
    // The sign picks the column and the stored amount is always positive: -80 becomes `soll` 80,
    // 250 becomes `haben` 250. The posting's warning is dropped, so a test that needs it has to
    // call postEntry itself.
    return postEntry(session, {Buch::text.to(text), (amount < 0 ? Buch::soll : Buch::haben).to(amount.abs()),
                               Buch::datum.to(today().addDays(-daysAgo)), Buch::mwstproz.to(rate)})
        .row;
  }
  std::vector<Decimal> balances() {
    std::vector<Decimal> all;
    // Branch 1 only, in date order, so an entry that was dated back appears at its day and not
    // where it was posted.
    for (const auto& row : session.rows<Buch>(Buch::filiale == 1).orderBy({Buch::datum}).all())
      all.push_back(row[Buch::saldo]);
    return all;
  }
  // Joins carry-over, receipts, expenses and new balance as the desk shows them. The receipts
  // already contain the carry-over.
  static QString sums(const Screen& desk) {
    return QStringList{desk.text("txtUebertrag"), desk.text("txtHaben"), desk.text("txtSoll"), desk.text("txtNewSaldo")}
        .join('|');
  }
};

TEST_F(CashBook, BalancesChainPerBranchAlsoAroundAnEntryThatIsDatedBack) {
  // Inserted directly for another branch: if the chains were mixed, its 999 would turn up in the
  // balances of branch 1.
  session.insert<Buch>({Buch::filiale.to(2), Buch::haben.to(999), Buch::saldo.to(999)});
  post("Einlage", 250, 9);
  post("Einlage", 100);
  // Dated between the two deposits, it has to shift what is already stored after it: 250 - 80 =
  // 170, then 170 + 100 = 270, and the last entry ends at 270 - 20 = 250.
  post("Porto", -80, 4);
  post("Porto", -20);
  EXPECT_THAT(balances(), ElementsAre(250, 170, 270, 250));
}

TEST_F(CashBook, BooksAnExpenseAndKeepsAnIncompleteOneOnScreen) {
  // Thirty days back is February, outside the month that the desk opens with, so the 500 shows up
  // as carry-over and, through it, in the receipts.
  post("Einlage", 500, 30);
  const Screen desk = open(windows::deskkabu);
  EXPECT_EQ(sums(desk), "500,00|500,00|0,00|500,00");

  // Three attempts in one dialog: a text without an account, a negative amount, then a valid
  // entry. The first two must leave the dialog open, or the next input would find no window.
  user.inDialog("ausgabe", [&](Screen entry) {
    entry.type("comboText", "Sonstiges");
    entry.type("txtBetrag", "12");
    entry.click("speichern und zurück");
    EXPECT_THAT(user.told(), HasText("Für den Buchungstext „Sonstiges“ ist kein Konto hinterlegt"));
    entry.choose("comboText", "Büromaterial");
    entry.type("txtBetrag", "-5");
    entry.click("speichern und zurück");
    EXPECT_THAT(user.told(), AllOf(HasText("Minuswerte"), HasText(BUCHBETREMPTY_LOC)));
    entry.type("txtBetrag", "12");
    user.willAnswer("Ja");
    entry.click("speichern und zurück");
  });
  desk.click("Ausgaben");
  // 500 - 12 = 488. The number is the second one, as the deposit took the first although it is
  // dated in February.
  const auto row = *session.rows<Buch>().last();
  EXPECT_EQ(row[Buch::belegnr], "2603K0002");
  EXPECT_EQ(row[Buch::buchktnr], "7600");
  EXPECT_EQ(row[Buch::saldo], 488);
  EXPECT_EQ(sums(desk), "500,00|500,00|12,00|488,00");
  EXPECT_THAT(printed(), AllOf(HasText("Ausgabebeleg"), HasText("2603K0002"), HasText("12,00"), HasText("20 %"),
                               testing::Not(HasText("20,00 %"))));
}

// Money taken from the bank or brought there bears no VAT: the texts offered for it bring none, an entry of such a text
// is stored without one, and the booking file states none for it, nor for one stored with a rate before.
TEST_F(CashBook, ABankTransferBearsNoVat) {
  user.inDialog("ausgabe", [&](Screen entry) {
    EXPECT_EQ(entry.text("txtMwstProz"), "20,00");
    entry.choose("comboText", "Abhebung Bank");
    EXPECT_EQ(entry.text("txtMwstProz"), "0,00");
    entry.type("txtBetrag", "150");
    entry.click("speichern und zurück");
  });
  DoForm(windows::ausgabe, {.kind = windows::CashBookEntryArguments::Kind::Receipt});
  EXPECT_EQ(session.rows<Buch>().last().value()[Buch::mwstproz], 0);
  // Text with a number behind it and a typed rate of 19: posting must recognise its beginning and
  // store a rate of 0.
  post("Bankeinzahlung Tagesabschluss 57", -45, 0, 19);
  EXPECT_EQ(session.rows<Buch>().last().value()[Buch::mwstproz], 0);
  post("Porto", -7, 0, 19);
  // Goes around postEntry, which would have cleared the rate, to get an entry stored with 19 per
  // cent all the same. Only the export is left to suppress its tax.
  session.insert<Buch>({Buch::filiale.to(1), Buch::datum.to(today()), Buch::belegnr.to("2603K0009"),
                        Buch::text.to("Einzahlung Bank"), Buch::soll.to(100), Buch::mwstproz.to(19)});
  // The header is skipped. Only Porto carries tax: 7,00 at 19 per cent is 5,88 net, which leaves
  // 1,12. The closing's deposit has no preset and falls back to the accounts 00000; the receipt is
  // the one negative amount.
  EXPECT_EQ(cashBookCsv(session, {today(), today()}, 1, CsvAmounts::Gross).split("\r\n").mid(1, 4),
            (QStringList{"0;2870;2700;2603K0001;17.03.2026;KA;;-150,00;;2;;Abhebung Bank;",
                         "0;00000;00000;2603K0002;17.03.2026;KA;;45,00;0;2;;Bankeinzahlung Tagesabschluss 57;",
                         "0;7390;2700;2603K0003;17.03.2026;KA;19,00;7,00;;1;1,12;Porto;",
                         "0;2870;2700;2603K0009;17.03.2026;KA;;100,00;;1;;Einzahlung Bank;"}));
}

TEST_F(CashBook, AVoucherIsBookedOpensTheDrawerAndSaysItIsStoredWhenThePrinterFails) {
  // A pseudo terminal stands in for the port of the cash drawer, so that the test can read what is
  // sent to it. O_NONBLOCK lets the read at the end fail at once when no pulse came, instead of
  // hanging.
  const int drawer = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  // Both calls answer 0 on success and -1 on failure, so the sum is 0 only if both succeeded.
  ASSERT_EQ(grantpt(drawer) + unlockpt(drawer), 0);
  oSettings.PrinterPort = ptsname(drawer);
  oSettings.LadeAuf = 1;
  user.printers.broken = true;
  user.inDialog("ausgabe", [](Screen entry) {
    entry.type("txtBetrag", "120,50");
    entry.type("comboText", "einlage");
    entry.choose("opgEinAusZahlung", "Einzahlung");
    entry.click("Einnahmebeleg drucken");
  });
  // Opened without arguments; the script switches to "Einzahlung", and the positive balance of
  // 120,50 shows that the switch decided the column.
  DoForm(windows::ausgabe);
  takeErrorLog();
  EXPECT_THAT(balances(), ElementsAre(120.50_dec));
  EXPECT_THAT(user.told(), HasText("Die Buchung 2603K0001 ist gespeichert. Bitte nicht nochmals buchen, sondern den "
                                   "Beleg im Kassenbuch drucken: die Buchung und „Einnahmebeleg“ wählen, dann "
                                   "„Drucken“."));
  char pulse[16];
  EXPECT_GT(read(drawer, pulse, sizeof pulse), 0);
  close(drawer);
}

// An entry's voucher that a kill cut off after the entry's commit is offered by the next opening of a new entry: as the
// original where its printout was never begun, else, after asking, as a copy; and then no more.
TEST_F(CashBook, AVoucherLeftByAKillIsPrintedOnceByTheNextOpening) {
  // Begin::Later means that printing had not begun, so the original is still due. Begin::AtCommit
  // leaves open whether paper came out, so only a copy may follow.
  for (const auto& [begin, answer, printout] : {std::tuple{outbox::Begin::Later, "Ja", "Einnahmebeleg"},
                                                {outbox::Begin::AtCommit, "Kopie drucken", "(Kopie)"}}) {
    {
      // The entry and its owed printout are committed together and nothing prints them here, which
      // is the state that a kill right after the commit leaves behind.
      Transaction transaction{session};
      const Row<Buch> entry = post("Einlage", 50);
      kinds::voucherPrintout.owe(session, VoucherNumber{entry[Buch::belegnr]}, "EINN", begin);
      transaction.commit();
    }
    user.willAnswer(answer);
    user.inDialog("ausgabe", [](Screen entry) { entry.click("Schließen"); });
    DoForm(windows::ausgabe, {.kind = windows::CashBookEntryArguments::Kind::Receipt});
    EXPECT_THAT(user.told(), HasText(begin == outbox::Begin::Later ? "ihr Einnahmebeleg wurde aber nie gedruckt"
                                                                   : "Ob ihr Einnahmebeleg gedruckt wurde, ist nicht "
                                                                     "bekannt"));
    const QString voucher = printed();
    EXPECT_THAT(voucher, AllOf(HasText(printout), HasText("50,00")));
    EXPECT_EQ(voucher.contains("Kopie"), begin == outbox::Begin::AtCommit);
    // The second opening has no answer prepared and must neither tell nor print anything: the
    // first one settled the printout.
    user.inDialog("ausgabe", [](Screen entry) { entry.click("Schließen"); });
    DoForm(windows::ausgabe, {.kind = windows::CashBookEntryArguments::Kind::Receipt});
    EXPECT_EQ(user.told(), "");
    EXPECT_EQ(printed(), "");
  }
}

TEST_F(CashBook, AnEditedAmountChangesTheLaterBalancesUnlessItIsTooOld) {
  // The two old entries lie on either side of the age limit: at 61 days the amount is locked, at
  // 60 days it can still be changed.
  post("Einlage", 300, 61);
  post("Porto", -10, 60);
  post("Reinigung", -20);
  const Screen desk = open(windows::deskkabu);
  // The desk opens with the current month; both old entries are from January and would not be
  // listed without this.
  desk.type("txtDateFrom", "01.01.2026");
  user.inDialog("ausgabe", [](Screen entry) {
    EXPECT_FALSE(entry.isEditable("txtBetrag"));
    entry.click("Schließen");
  });
  desk.grid("grdBuch").doubleClick("Einlage");
  user.inDialog("ausgabe", [&](Screen entry) {
    entry.type("txtBetrag", "15");
    user.willAnswer("Nein");
    entry.click("speichern und zurück");
  });
  desk.grid("grdBuch").doubleClick("Porto");
  // Porto goes from 10 to 15, so its own balance becomes 285 and the later one follows: 285 - 20 =
  // 265. The deposit before it keeps 300.
  EXPECT_THAT(balances(), ElementsAre(300, 285, 265));
  EXPECT_EQ(desk.grid("grdBuch").cell("Ausgaben"), "15,00");

  desk.tick("Filter auf");
  desk.choose("Combo1", "Reinigung");
  // The text narrows receipts and expenses but not the carry-over, which is 0 at the start of
  // January: 0 - 20 = -20.
  EXPECT_EQ(sums(desk), "0,00|0,00|20,00|-20,00");
}

// The desk's filter offers each text once, whatever its case, and no empty one.
TEST_F(CashBook, OffersEachTextOfTheEntriesOnce) {
  for (const char* text : {"Porto", "Reinigung", "porto", "Einlage", "Porto"}) post(text, -1);
  // An entry without a text, which must not put an empty line into the choice.
  session.insert<Buch>({Buch::filiale.to(1), Buch::soll.to(1)});
  EXPECT_EQ(entryTexts(session), (QStringList{"Einlage", "Porto", "Reinigung"}));
}

TEST_F(CashBook, NoEntryWithoutATseOrTheRightForAnotherBranch) {
  oSettings.CountryCode = "D";
  oSettings.store(&Settings::DsFinVkActive, 1);
  // /bin/true ends successfully but writes nothing, so a check that looked at the exit code alone
  // would take the TSE as present.
  oSettings.store(&Settings::DsFinVkProg, QString("/bin/true"));
  const Screen desk = open(windows::deskkabu);
  desk.click("Einnahme");
  EXPECT_THAT(user.told(), AllOf(HasText("Return Code von DSFINVK"), HasText("keine TSE")));

  const QString own = desk.text("comboFiliale");
  askRight("kabufilum");
  // The choice needs a right that the user lacks; when the login for it is cancelled, the box must
  // go back to the branch that it showed before.
  willCancelLogin(user);
  desk.choose("comboFiliale", "Alle Filialen");
  EXPECT_EQ(desk.text("comboFiliale"), own);
}

// A TSE check that hangs: a window says that the booking waits for the fiscal program and since when, and the cashier
// gives the wait up, which books nothing, as a missing TSE does. No check waits longer than the one bound.
TEST_F(CashBook, AHangingTseCheckIsShownAndGivenUpOrEndsAtTheBound) {
  oSettings.CountryCode = "D";
  oSettings.store(&Settings::DsFinVkActive, 1);
  oSettings.store(&Settings::DsFinVkProg, programPath("fiscal program.sh"));
  // `exec` replaces the shell by the sleep, so the hanging program is a single process and ending
  // it leaves no child behind. It sleeps far longer than both bounds used here.
  writeFileWhole(oSettings.DsFinVkProg, "#!/bin/sh\nexec sleep 60\n");
  QFile::setPermissions(oSettings.DsFinVkProg, QFile::ReadOwner | QFile::ExeOwner);
  const Screen desk = open(windows::deskkabu);
  // Restores the setting when the test ends, also after the direct assignment further down.
  const QScopedValueRollback<int> bound(oSettings.ReceiverTimeout, 20);
  QElapsedTimer waited;
  waited.start();
  {
    // Gives up the first wait only. It lives in its own block, so nobody gives up the second
    // check.
    const GivingUpWaits cashier([](qsizetype givenUp) { return givenUp == 0; });
    desk.click("Einnahme");
    ASSERT_EQ(cashier.said.size(), 1);
    EXPECT_THAT(cashier.said.front(), HasText("Warten auf Programm fiscal program.sh seit"));
  }
  // Well below the bound of 20 set above, which shows that the cashier ended the wait and not the
  // bound.
  EXPECT_LT(waited.elapsed(), 10000);
  EXPECT_THAT(user.told(), AllOf(HasText("wurde abgebrochen"), HasText("keine TSE")));

  // Nobody gives it up: the bound ends it.
  oSettings.ReceiverTimeout = 1;
  waited.restart();
  desk.click("Einnahme");
  EXPECT_LT(waited.elapsed(), 5000);
  EXPECT_THAT(user.told(), AllOf(HasText("nicht rechtzeitig fertig"), HasText("keine TSE")));
  EXPECT_THAT(balances(), ElementsAre());
}

TEST_F(CashBook, EditsAndPrintsThePresets) {
  user.inDialog("ausgabe", [&](Screen entry) {
    entry.click("Vorgaben bearbeiten");
    entry.click("ändern der Daten");
    entry.grid("Tsgrid1").choose("Porto").type("KontoNr", "7391");
    entry.picture("cash_book_presets");
    entry.click("Tscommandbutton3");
    entry.click("drucken");
    entry.click("Zurück");
  });
  DoForm(windows::ausgabe);
  // The changed account 7391 must reach the printout, next to the counter-account that was left
  // alone.
  EXPECT_THAT(printed(), HasText("Porto 7391 2700"));
}

TEST_F(CashBook, RecalculatesReprintsAVoucherAndPrintsOnAChosenLayout) {
  post("Einlage", 500);
  post("Porto", -7);
  // Overwrites the balance of all rows past the posting rules, so only a full computation from 0
  // can give 500 and 493 again.
  session.rows<Buch>().update({Buch::saldo.to(1)});
  const Screen desk = open(windows::deskkabu);
  desk.click("Saldo neu");
  EXPECT_THAT(balances(), ElementsAre(500, 493));

  desk.grid("grdBuch").choose("Porto");
  desk.choose("lstReports", "Ausgabebeleg");
  // The desk proposes the number of the selected entry, Porto, so Return alone picks its voucher.
  user.inDialog("getkabu", [](Screen number) { number.press(Qt::Key_Return); });
  user.willAnswer("Drucken");
  desk.click("Drucken");
  EXPECT_THAT(printed(), AllOf(HasText("Ausgabebeleg"), HasText("2603K0002"), HasText("7,00")));

  desk.tick("Bericht auswählen");
  // "Ausgabebeleg" is still selected in the list, yet a layout picked by file prints the journal,
  // here with its closing balance of 493.
  const Folder::Entry layout = *findLayout(repolistRows(Repolist::basisprint == "BUCH").front()[Repolist::cdosname]);
  user.willChooseFile(layout.folder.pathOf(layout.name));
  user.willAnswer("Drucken");
  desk.click("Drucken");
  EXPECT_THAT(printed(), HasText("Saldo 493,00"));
}

TEST_F(CashBook, PrintsAndExports) {
  post("Einlage", 500, 30);
  post("Porto", -7);
  post("Porto", -5);
  // The CSV buttons show only while this setting begins with BMDNTCS.
  oSettings.store(&Settings::BuchhaltungSchnittstelle, QString("BMDNTCS"));
  const Screen desk = open(windows::deskkabu);
  user.willAnswer("Drucken");
  desk.click("Drucken");
  EXPECT_THAT(printed(), AllOf(HasText("2603K0003 Porto"), HasText("Saldo 488,00")));

  desk.choose("lstReports", "Kassabuch nach Text");
  desk.tick("Excel erstellen");
  user.willChooseFile(shop.path("buch.xls"));
  user.willAnswer("Drucken");
  desk.click("Drucken");
  EXPECT_THAT(printed(), HasText("Porto 12,00"));
  // One row for the text, 7 + 5 = 12. The deposit is missing because it lies before the desk's
  // month.
  EXPECT_THAT(excelLines(shop.path("buch.xls")), ElementsAre("text|haben|soll", "Porto|0|12"));

  user.willChooseFile(shop.path());
  desk.click("CSV Netto Datei");
  // In the net form only a text with "LOSUNG" is split into net and tax; Porto keeps its gross
  // amount, without rate or tax.
  EXPECT_THAT(QString(readFile(shop.path("kabuch_to_csv_17032026100000.csv"))), HasText(";KA;;7,00;;1;;Porto;\r\n"));
}

TEST_F(CashBook, WritesBookingLines) {
  // Stored before "Miete" on purpose: this name begins with "Miete" too, so the entry gets 7400
  // only because equal names are tried before similar ones. "Mietein" equals neither and finds
  // 4800 by its beginning.
  addEntry(session, Popdat::buchtext, "Mieteinnahme", {Popdat::buchktnr.to("4800"), Popdat::buchcode.to("2")});
  addEntry(session, Popdat::buchtext, "Miete", {Popdat::buchktnr.to("7400"), Popdat::steuercode.to("2")});
  post("Miete", -119, 0, 19);
  post("Mietein", 119, 0, 19);
  post("Bar Losung", 120);
  // The semicolon would split the field, so the file has a space in its place. A rate of 0 leaves
  // the rate empty but still states a tax of 0,00.
  post("Tür;Schloss", -50, 0, 0);
  const auto csv = [&](CsvAmounts amounts) { return cashBookCsv(session, {today(), today()}, 1, amounts); };
  EXPECT_EQ(csv(CsvAmounts::Gross),
            "satzart;konto;gkonto;belegnr;belegdatum;buchsymbol;prozent;betrag;steuercode;buchcode;steuer;text\r\n"
            "0;7400;;2603K0001;17.03.2026;KA;19,00;119,00;2;;19,00;Miete;\r\n"
            "0;4800;;2603K0002;17.03.2026;KA;19,00;-119,00;;2;-19,00;Mietein;\r\n"
            "0;00000;00000;2603K0003;17.03.2026;KA;;-120,00;0;2;;Bar Losung;\r\n"
            "0;00000;00000;2603K0004;17.03.2026;KA;;50,00;0;2;0,00;Tür Schloss;\r\n");
  // -120 / 120 gives a unit of -1, from which come -100 net and -20 tax.
  EXPECT_THAT(csv(CsvAmounts::Net),
              AllOf(HasText("KA;20;-100,00;0;2;-20,00;Bar Losung;"), HasText("KA;;119,00;2;;;Miete;")));

  // Once this table exists, accounts come from it alone. 7400 is replaced by the branch's 7401,
  // while 4800 has no row for the branch and leaves its accounts empty.
  session.database().createTable(tableOf<Filialbuch>());
  session.insert<Filialbuch>({Filialbuch::filiale.to(1), Filialbuch::ktnr.to("7400"), Filialbuch::filktnr.to("7401")});
  EXPECT_THAT(csv(CsvAmounts::Gross), AllOf(HasText("0;7401;;2603K0001"), HasText("0;;;2603K0002")));
}

}  // namespace
}  // namespace money
