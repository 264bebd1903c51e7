/*
 * Runs the accounting exports against a small test database and compares the files they write,
 * value by value, with what the receiving programs must read. A test stores receipt lines and cash
 * book entries with the fixture's helpers, starts an export through its window or by a direct
 * call, and reads the file back from the export folder. The clock stands still, so time-stamped
 * file names can be written out in the expectations, and a second export overwrites the first.
 * Some tests export twice on purpose, because document numbers and debtor numbers are stored and
 * must outlast a run. The last fixture works on the sample shop instead and follows invoices from
 * the desktop through the register into the bookings.
 */
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "core/files.h"
#include "core/paths.h"
#include "data/database.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/money/bmdbeleg.h"
#include "data/tables/money/buch.h"
#include "data/tables/money/fibudata.h"
#include "data/tables/money/zahlarttranslater.h"
#include "driver/window_test.h"
#include "frame/contracts/money.h"
#include "money/cashbook/rules/cash_book_csv.h"
#include "money/exports/rules/bmd_export.h"
#include "money/exports/rules/chart_of_accounts.h"
#include "money/exports/rules/closing_export.h"
#include "money/exports/rules/daily_bookings.h"
#include "money/exports/rules/datev_export.h"
#include "money/exports/rules/receipt_preparation.h"
#include "money/exports/rules/rzl_export.h"
#include "money/invoices/rules/drafts.h"
#include "money/invoices/rules/issuing.h"
#include "money/register/rules/order_lines.h"
#include "money/register/rules/receipt.h"
#include "money/register/rules/receipt_lines.h"
#include "support/hostile_names.h"
#include "support/independent_readers.h"

namespace money {
namespace {

using testing::AllOf;
using testing::Not;

// Earlier than the test clock, which stands at 2026-03-17 10:00:00: bookings carry this day, while
// time-stamped file names carry the clock's.
const QDate day(2026, 3, 5);

// The helpers store lines directly, without the register's own storing, so a test decides each
// column itself. Whatever a helper leaves out keeps the table's default.
class AccountingExports : public EmptyWindowTest {
 protected:
  // The job covers the whole of March 2026 for branch 1. Branch 0, used further down, stands for
  // all branches together.
  AccountingExports() : job(Fibu::of(Period::monthOf(day), 1)) {
    // The quotes and the semicolon in the street are there on purpose: a semicolon separates the
    // values of the BMD files, so the export must turn this street into "Weg A 1".
    session.insert(Row<Stamm>{Stamm::kd_nr.to(100001), Stamm::name.to("Größl"), Stamm::vorname.to("Eva"),
                              Stamm::strasse.to("Weg \"A\";1"), Stamm::plz.to("4020"), Stamm::ort.to("Linz"),
                              Stamm::abbu.to(true), Stamm::ktonr.to("AT61"), Stamm::sepaseit.to({2025, 2, 1})});
    // Belongs to the sale in branch 2, and so must be missing from the customer file of branch 1.
    session.insert(Row<Stamm>{Stamm::kd_nr.to(200001), Stamm::name.to("Fremd")});
  }

  /// A cash line of register 1 in branch 1, at 20 % VAT, unless `more` says otherwise.
  void sell(const QString& group, Decimal amount, const std::vector<Assignment>& more = {}) {
    // At 20 % the VAT within a gross amount is 20/120 of it, hence a sixth: 120 holds 20. A caller
    // that changes p_mwst leaves this b_mwst as it is; the summary tests with other rates show
    // that the sums there follow the rate and not this column.
    Row<Bonstati> line{Bonstati::bonnum.to("7"), Bonstati::filiale.to(1),         Bonstati::kassa_nr.to(1),
                       Bonstati::datum.to(day),  Bonstati::kurznam.to(group),     Bonstati::gruppe.to(group),
                       Bonstati::stk.to(1),      Bonstati::preis.to(amount),      Bonstati::betrag.to(amount),
                       Bonstati::p_mwst.to(20),  Bonstati::b_mwst.to(amount / 6), Bonstati::zahlart.to("Bar")};
    // Must come after the defaults, so that a column named in both takes the caller's value.
    line.assign(more);
    session.insert(line);
  }
  // Takes `more` by value because it puts its own columns in front of the caller's. The later
  // assignment to a column wins, so a test can still name another customer or invoice number. The
  // closing number 57 is the one the tests pass to exportClosing.
  void sellOnAccount(const QString& group, Decimal amount, std::vector<Assignment> more = {}) {
    more.insert(more.begin(),
                {Bonstati::kd_nr.to(100001), Bonstati::rechnum.to("26ZS01"), Bonstati::zahlart.to("Zahlschein"),
                 Bonstati::losung.to(57), Bonstati::name.to("Größl"), Bonstati::vorname.to("Eva")});
    sell(group, amount, more);
  }
  // Without an account the entry is stored with an empty one.
  void book(const QString& text, Decimal in, const QString& account = {}) {
    session.insert(Row<Buch>{Buch::filiale.to(1), Buch::cashnum.to(1), Buch::datum.to(day), Buch::text.to(text),
                             Buch::haben.to(in), Buch::buchktnr.to(account)});
  }
  /// The lines of a file, which must be in Windows-1252 and end each with CR LF.
  QStringList lines(const QString& name) const {
    // A relative name is looked up in the job's export folder, while QDir::filePath leaves an
    // absolute path as it is, so a path answered by an export can be passed too. Splitting at CR
    // LF alone leaves a lone LF inside its line, where the comparison finds it.
    QStringList all = fromWindows1252(readFile(QDir(job.ExportPath).filePath(name))).split("\r\n");
    // The text after the last CR LF must be empty, or the last record was not ended. EXPECT is
    // needed here, since ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(all.takeLast(), "");
    return all;
  }

  // Direct calls get this job, whereas the window makes up its own; both write to the same folder,
  // so lines() finds either's files.
  Fibu job;
};

TEST_F(AccountingExports, BmdTakesTheBranchsReceiptsOnAccountAndNumbersTheirCustomers) {
  // Branch 1 books 4011 in place of 4010, which is the account expected below for the group BF.
  session.insert(
      Row<Filialkonto>{Filialkonto::filiale.to(1), Filialkonto::ktonr.to("4010"), Filialkonto::filkto.to("4011")});
  sellOnAccount("BF", 120);
  sellOnAccount("??", -12,
                {Bonstati::bonnum.to("8"), Bonstati::rechnum.to("26ZS02"), Bonstati::bemerkung.to("KB zu 7")});
  // Neither this line nor the next may be exported: this one is from another branch, the next
  // differs from the first sale in its invoice number and amount only.
  sellOnAccount("BF", 60, {Bonstati::filiale.to(2), Bonstati::kd_nr.to(200001)});
  sellOnAccount("BF", 60, {Bonstati::rechnum.to("26BR01")});
  const Screen window = open(windows::export2fibu);
  window.choose("optExport", "BMD: Rechnungen auf Ziel mit Kunden");
  window.click("exportieren");

  EXPECT_THAT(user.told(), HasText("Die geforderten BMD-Daten wurden exportiert"));
  // mid(1) skips the column names. The VAT has the opposite sign of the amount: 120,00 carries
  // -20,00 and the credit of -12,00 carries 2,00.
  EXPECT_EQ(lines("bmdbu_20260317_100000.txt").mid(1),
            (QStringList{
                "0;100001;4011;26ZS01;20260305;20260305;AR;1;1;120,00;20,00;-20,00;1;26ZS01;4;;;;;;;;14",
                "0;100001;9999;26ZS02;20260305;20260305;GU;1;1;-12,00;20,00;2,00;1;26ZS02;4;26ZS01;-12,00;AR;;;;;14"}));
  // Two bookings share the customer, who must be listed just once.
  EXPECT_EQ(
      lines("bmdku_20260317_100000.txt"),
      (QStringList{
          "Konto;Nachname;Strasse;Land;PLZ;Ort;IBAN;BIC;Mandatsdatum;Mandatskennzeichen;Datenbesitzer für ansehen",
          "100001;Größl Eva;Weg A 1;;4020;Linz;AT61;;01.02.2025;1;"}));

  // Writes over the file of the window's export, as the clock has not moved. The booking is the
  // same except for the 13th value, now 0 instead of 1, and the values after the invoice number,
  // which stay empty.
  exportbmdneu(session, job);
  EXPECT_EQ(lines("bmdbu_20260317_100000.txt")[1],
            "0;100001;4011;26ZS01;20260305;20260305;AR;1;1;120,00;20,00;-20,00;0;26ZS01;;;;;;;;");
}

TEST_F(AccountingExports, ANameThatTheFileCannotHoldIsToldToTheUser) {
  // Neither name has a letter in Windows-1252. The export still has to go through, and the message
  // must show the name as typed, since the file can only hold blanks.
  session.insert(Row<Stamm>{Stamm::kd_nr.to(100004), Stamm::name.to("العلي"), Stamm::vorname.to("محمد")});
  sellOnAccount("BF", 120, {Bonstati::kd_nr.to(100004)});
  const Screen window = open(windows::export2fibu);
  window.choose("optExport", "BMD: Rechnungen auf Ziel mit Kunden");
  window.click("exportieren");
  EXPECT_THAT(user.told(),
              testing::AllOf(HasText("Die geforderten BMD-Daten wurden exportiert"),
                             HasText("nicht aufnehmen kann; dort stehen an ihrer Stelle Leerzeichen:\n\nالعلي محمد")));
}

TEST_F(AccountingExports, TheMessageNamesTheFolderAndTheFileApart) {
  sellOnAccount("BF", 120);
  const Screen window = open(windows::export2fibu);
  const QString folder = shop.path("fibu");
  window.type("txtExportPath", folder);
  window.choose("optExport", "Summen");
  window.click("exportieren");
  const QString told = user.told();
  // The folder is new and holds just this export. value(0) gives an empty string for an empty
  // list, so the assertion after it reports a missing file instead of reading past the end.
  const QString file = QDir(folder).entryList(QDir::Files).value(0);
  ASSERT_FALSE(file.isEmpty());
  EXPECT_THAT(told, HasText(QString("liegen im Ordner \"%1\", in der Datei \"%2\".")
                                .arg(QDir::toNativeSeparators(resolveFolder(folder)), file)));
}

TEST_F(AccountingExports, AFolderThatCannotBeWrittenChangesNothing) {
  sellOnAccount("X", 120);
  // A plain file stands where the path needs a folder, so "besetzt/fibu" cannot be created on any
  // system.
  writeFileWhole(shop.path("besetzt"), "a file");
  const Screen window = open(windows::export2fibu);
  window.type("txtExportPath", shop.path("besetzt/fibu"));
  for (const QString kind : {"Summen", "BMD", "RZL"}) {
    window.choose("optExport", kind);
    window.click("exportieren");
    EXPECT_THAT(user.told(), HasText("Datei konnte nicht erstellt werden!")) << kind;
  }
  // An export gives customers their debtor number and its preparation renames the group X to UM.
  // Both must still be as before, which shows that the folder is tried before anything is stored.
  EXPECT_EQ(session.rows<Stamm>().max(Stamm::cspkd_nr), 0);
  EXPECT_TRUE(session.find<Bonstati>(Bonstati::kurznam == "X"));
}

TEST_F(AccountingExports, AClosingGoesToRzlAndBmdWithItsJournal) {
  // Names both programs, so a single closing has to write the files of each.
  oSettings.FibuExportType = "rzl, bmd";
  sellOnAccount(
      "BF", 120,
      {Bonstati::pos.to(1), Bonstati::stk.to(2), Bonstati::preis.to(60), Bonstati::artikel.to("Modell \"A\"")});
  sellOnAccount("BG", 60, {Bonstati::pos.to(2)});
  // Has no closing number, so the closing must pass it over and leave its group X unprepared.
  sell("X", 30);
  exportClosing(session, 57, day);

  EXPECT_EQ(lines(rzlFolder() + "yol_to_rzl_kto_57_fil1.txt"),
            QStringList{"100001;5;;;;GRÖSSL Eva;;;;;;;AT;;11;J;;AT61;;0;J;;;100001;01022025;2;"});
  // One invoice gives one record for the receivable and one for each goods group: 180.00 is 100.00
  // + 20.00 for BF and 50.00 + 10.00 for BG.
  EXPECT_EQ(
      lines(rzlFolder() + "yol_to_rzl_bu_57_fil1.txt"),
      (QStringList{"100001;;26ZS01;05032026;;EUR;    180.00;0;0;;;;;AR;26ZS01;1;20;2;0;4;;;;A-AR26ZS01;;;;;;;;;;;;",
                   "4010;100001;;05032026;;EUR;0;100.00;20.00;;;;;AR;26ZS01;1;20;2;0;3;;;;A-AR26ZS01;;;;;;;;;;;;",
                   "4020;100001;;05032026;;EUR;0;50.00;10.00;;;;;AR;26ZS01;1;20;2;0;3;;;;A-AR26ZS01;;;;;;;;;;;;"}));
  // The column names and one booking for each of the two goods groups.
  EXPECT_EQ(lines("bmdbu57.txt").size(), 3);
  EXPECT_EQ(
      lines("fiskaljournal_rk_20260305_bis_20260305.csv")[1],
      R"(1,"7",1,1,57,05.03.2026,"",1,"BF","BF","Modell ""A""",0,2,60.00,20.00,10.00,120.00,F,F,"","","Zahlschein",100001,100001,"Größl","Eva","4010")");
  EXPECT_TRUE(session.find<Bonstati>(Bonstati::kurznam == "X")) << "an open line is no business of the closing";
}

// A receipt on account to an address typed at the register is made out to that address's customer, made once and then
// found, so that the receivable reaches each export with its debtor and the journal with its name.
TEST_F(AccountingExports, AReceiptOnAccountToATypedAddressReachesEachExportWithItsDebtor) {
  oSettings.FibuExportType = "rzl, bmd";
  const ReceiptAddress typed{
      .cVorname = "Jana", .cName = "Gastl", .cStrasse = "Altstadt 3", .cPlz = "84028", .cOrt = "Landshut"};
  // The same address twice: the first receipt must create the customer and the second must find
  // it.
  for (const Decimal amount : {350_dec, 40_dec}) {
    const Row<Bonstati> line{Bonstati::kurznam.to("BF"), Bonstati::gruppe.to("BF"),   Bonstati::stk.to(1),
                             Bonstati::preis.to(amount), Bonstati::betrag.to(amount), Bonstati::p_mwst.to(20)};
    storeReceiptLines(session, {.lines = {line}, .address = typed, .payment = {"Zahlschein", "AB", amount}},
                      {.normal = 20});
  }
  const Row<Stamm> customer = session.find<Stamm>(Stamm::name == "Gastl").value();
  EXPECT_EQ(customer[Stamm::ort], "Landshut");
  EXPECT_EQ(session.rows<Stamm>(Stamm::name == "Gastl").count(), 1);
  EXPECT_EQ(session.rows<Bonstati>(Bonstati::kd_nr == customer[Stamm::kd_nr]).count(), 2);
  // The two receipts belong to no closing that the test knows of until they are given number 57
  // here.
  session.rows<Bonstati>(Bonstati::kd_nr == customer[Stamm::kd_nr]).update({Bonstati::losung.to(57)});
  // A cash sale with a name but no customer number. It is outside closing 57, yet the journal goes
  // by day and lists it after the two receipts.
  sell("X", 10, {Bonstati::datum.to(today()), Bonstati::name.to("Altkunde"), Bonstati::vorname.to("Otto")});
  exportClosing(session, 57, today());

  // Read again from the database, because `customer` was fetched before the closing gave out the
  // debtor number.
  const QString debtor = QString::number(session.find<Stamm>(Stamm::name == "Gastl").value()[Stamm::cspkd_nr]);
  EXPECT_NE(debtor, "0");
  const QStringList bookings = lines("bmdbu57.txt");
  // The column names and one booking per receipt; stopping here keeps bookings[1] within the list.
  ASSERT_EQ(bookings.size(), 3);
  EXPECT_TRUE(bookings[1].startsWith("0;" + debtor + ";")) << bookings[1];
  EXPECT_THAT(lines("bmdku57.txt").value(1), HasText(debtor + ";Gastl Jana;Altstadt 3;;84028;Landshut"));
  EXPECT_THAT(lines(rzlFolder() + "yol_to_rzl_kto_57_fil1.txt").value(0), HasText("GASTL Jana"));
  // Two invoices of one goods group each, and each gives a receivable and a revenue record.
  EXPECT_EQ(lines(rzlFolder() + "yol_to_rzl_bu_57_fil1.txt").size(), 4);
  const QStringList journal = lines("fiskaljournal_rk_20260317_bis_20260317.csv");
  EXPECT_THAT(journal.value(1), HasText(R"("Gastl","Jana")"));
  EXPECT_THAT(journal.value(3), HasText(R"("Bar","","","Altkunde","Otto",)")) << "named as the receipt stores it";
}

/// The records of a file as an accounting program reads it: a record ends at CR, LF or both; values are separated by
/// `separator`, and a separator between quotes, where `quoted`, belongs to the value. Each record is its number of
/// values.
QList<int> fieldCounts(const QByteArray& file, QChar separator, bool quoted) {
  QList<int> counts;
  // The pair CR LF must come first in the pattern; otherwise each line end would count twice and
  // add an empty record. Latin-1 maps each byte to one character, which is enough to find the
  // separators. A line break within quotes ends a record too, so a name that smuggles one in is
  // noticed.
  for (const QString& line : QString::fromLatin1(file).split(QRegularExpression("\r\n|\r|\n"))) {
    // Starts at 1, as a record has one value more than it has separators; the empty text after the
    // last line end therefore counts as 1.
    int fields = 1;
    bool inQuotes = false;
    for (const QChar c : line) {
      // A doubled quote flips the state twice and so leaves it unchanged: in "a ""b"", c",1 the
      // first comma lies within quotes and the second separates, giving 2 values.
      if (quoted && c == '"') inQuotes = !inQuotes;
      if (c == separator && !inQuotes) ++fields;
    }
    counts << fields;
  }
  return counts;
}

// Runs the same export once for each name; the expected counts do not depend on the name.
class HostileNames : public AccountingExports, public testing::WithParamInterface<QString> {};

TEST_P(HostileNames, AddNoRecordAndNoValueToAnExport) {
  // With its own question marks taken out, any "?" found in a file must come from a letter that
  // could not be converted.
  const QString name = QString(GetParam()).remove('?');
  session.insert(Row<Stamm>{Stamm::kd_nr.to(100002), Stamm::name.to(name), Stamm::vorname.to(name),
                            Stamm::strasse.to(name), Stamm::ort.to(name), Stamm::abbu.to(true), Stamm::ktonr.to("AT62"),
                            Stamm::sepaseit.to({2025, 2, 1})});
  sellOnAccount("BF", 120, {Bonstati::pos.to(1)});
  // Puts the name into each text column a receipt can carry, next to a first receipt with ordinary
  // texts, so that a shifted value or an extra record shows in the counts.
  const std::vector<Assignment> named{
      Bonstati::kd_nr.to(100002), Bonstati::bonnum.to("8"),  Bonstati::rechnum.to("26ZS02"), Bonstati::pos.to(2),
      Bonstati::anrede.to(name),  Bonstati::name.to(name),   Bonstati::vorname.to(name),     Bonstati::strasse.to(name),
      Bonstati::ort.to(name),     Bonstati::artikel.to(name)};
  sellOnAccount("BF", 60, named);
  // Brings the name into the cash book, which is exported from its own table.
  book(name, 10);
  oSettings.FibuExportType = "rzl, bmd";
  exportClosing(session, 57, day);
  // The closing writes its customers to bmdku57.txt; this call adds the time-stamped customer file
  // that is read below.
  exportbmdneu(session, job);
  const auto file = [&](const QString& path) { return readFile(QDir(job.ExportPath).filePath(path)); };
  struct Export {
    QByteArray file;
    QChar separator;
    bool quoted;
    QList<int> fields;
  };
  // The plain name's records, each with its values, and the empty end after the last CR LF.
  const std::vector<Export> exports{
      {file(rzlFolder() + "yol_to_rzl_kto_57_fil1.txt"), ';', false, {27, 27, 1}},
      {file(rzlFolder() + "yol_to_rzl_bu_57_fil1.txt"), ';', false, {36, 36, 36, 36, 1}},
      {file("bmdbu57.txt"), ';', false, {23, 23, 23, 1}},
      {file("bmdku_20260317_100000.txt"), ';', false, {11, 11, 11, 1}},
      {file("fiskaljournal_rk_20260305_bis_20260305.csv"), ',', true, {27, 27, 27, 1}},
      {toWindows1252(cashBookCsv(session, job.period, 1, CsvAmounts::Gross)), ';', false, {12, 13, 1}}};
  // Both counts in the last check are never negative, so a sum of 0 means that neither character
  // occurs. The file is printed on failure, as its name is not kept.
  for (const Export& e : exports) {
    EXPECT_EQ(fieldCounts(e.file, e.separator, e.quoted), e.fields) << e.file.toStdString();
    // A letter beyond Windows-1252 becomes its closest one or a blank, never a "?" that was not typed; a tab a blank.
    EXPECT_EQ(e.file.count('?') + e.file.count('\t'), 0) << e.file.toStdString();
  }
}

// The plain name runs first in the list and proves the expected counts themselves; the other names
// must then yield the same.
INSTANTIATE_TEST_SUITE_P(AccountingExports, HostileNames, testing::ValuesIn(QStringList{plainName} + hostileNames));

TEST_F(AccountingExports, AFormulaStaysATextWherePeopleOpenTheFileAndAsTypedInTheImports) {
  // Each text begins with a character that makes a spreadsheet take it for a formula: "=", "@",
  // "+" and, in the article below, "-".
  session.insert(Row<Stamm>{Stamm::kd_nr.to(100003), Stamm::name.to("=2+5"), Stamm::vorname.to("@SUM(1)"),
                            Stamm::ort.to("+3+4"), Stamm::abbu.to(true)});
  sellOnAccount("BF", 120, {Bonstati::kd_nr.to(100003), Bonstati::artikel.to("-1+1"), Bonstati::pos.to(1)});
  book("=2+5", 10);
  oSettings.FibuExportType = "rzl, bmd";
  exportClosing(session, 57, day);
  const QString cashBook = QDir(job.ExportPath).filePath("kabuch.csv");
  // cashBookCsv only answers the text, so the test writes the file itself for the spreadsheet
  // reader.
  writeFileWhole(cashBook, toWindows1252(cashBookCsv(session, job.period, 1, CsvAmounts::Gross)));

  // As the tax adviser sees them: texts as typed after the apostrophe that keeps them texts, numbers as numbers (the
  // journal's amounts, which have a point, as texts too).
  EXPECT_EQ(spreadsheetLines(QDir(job.ExportPath).filePath("fiskaljournal_rk_20260305_bis_20260305.csv"), ',')[1],
            "1|7|1|1|57|05.03.2026||1|BF|BF|'-1+1|0|1|120.00|20.00|20.00|120.00|F|F|||Zahlschein|100001|100003|'=2+5|'@"
            "SUM(1)|"
            "4010");
  // The amount -10 starts with a minus too but must stay a number without an apostrophe; only the
  // typed text gets one.
  EXPECT_EQ(spreadsheetLines(cashBook, ';')[1], "0|0|0||05.03.2026|KA||-10|0|2|0|'=2+5");
  // The accounting program imports the name as it was typed.
  EXPECT_THAT(lines("bmdku57.txt").join('\n'), HasText(";=2+5 @SUM(1);;;;+3+4;"));
}

// The four parts come to 10 + 20 + 30 + 40 = 100, and the set lines after them to 60 + 40 + 0 =
// 100. So no purchase value is lost or taken twice, and a set line for which none is left gets 0.
TEST_F(AccountingExports, ASetLineTakesThePurchaseValuesOfItsParts) {
  for (const int value : {10, 20, 30, 40}) sell(value == 10 ? "BF" : "BG", 0, {Bonstati::nettoek.to(value)});
  for (int set = 0; set < 3; ++set) sell("X", 300, {Bonstati::gruppe.to("Komplettpreis")});
  const Rows<Bonstati> prepared = prepareReceiptLines(session, job.period, job.rates);
  EXPECT_EQ(prepared[4][Bonstati::kurznam], "UM");
  EXPECT_EQ(prepared[4][Bonstati::nettoek], 60);
  EXPECT_EQ(prepared[5][Bonstati::nettoek], 40);
  EXPECT_EQ(prepared[6][Bonstati::nettoek], 0);
}

TEST_F(AccountingExports, SummariesInEveryForm) {
  session.rows<Filialen>().update({Filialen::kurzname.to("Linz")});
  // Without a revenue account of its own the group shows each form's default, 0 or 4116, while the
  // goods receipt takes 5105 from here.
  session.rows<Wgruppen>(Wgruppen::kurznam == "BF").update({Wgruppen::fibukto.to(""), Wgruppen::weskto.to("5105")});
  session.insert(Row<Filialkonto>{Filialkonto::filiale.to(1), Filialkonto::kurznam.to("BF"),
                                  Filialkonto::koststelle.to("05"), Filialkonto::filkto.to("4000"),
                                  Filialkonto::gegkto.to("2700")});
  // 84 + 36 = 120 gross gives the 100,00 net and 20,00 VAT of the sales cases, and two pieces. The
  // two lines of 500 after them, a cancellation and a sale in another branch, must not be added.
  sell("BF", 84);
  sell("BF", 36, {Bonstati::nettoek.to(10)});
  sell("BF", 500, {Bonstati::gruppe.to("Storno")});
  sell("BF", 500, {Bonstati::filiale.to(2)});
  using enum SummaryForm;
  // The bmdexport_rospel case asks for the goods receipt but expects the sales booking, since that
  // form knows no other summary.
  const std::tuple<SummaryForm, Summary, QString> cases[] = {
      {bmdexport_standard, Summary::Sales,
       "0;0;20260331;2700;26030001;20260331;20;1;2;-100,00;-20,00;0;3;Brillenfassung Linz;KE;1;00;2,00;1;9;E;A"},
      {bmdexport_oldversion, Summary::GoodsReceipt,
       "0;5105;20260331;1600;26030001;20260331;0;0;1;40,00;0,00;0;3;Brillenfassung Linz;WE;1;05;2,00;2;9;E;A"},
      {bmdexport_timro, Summary::Sales,
       "0;4116;20260331;2700;26030001;20260331;20;1;2;-100,00;-20,00;0;3;Brillenfassung Linz;KE;05;0;2,00;1;9;E;A"},
      {bmdexport_rospel, Summary::GoodsReceipt,
       "0;0;20260331;2700;26030001;20260331;20;1;2;-100,00;-20,00;0;3;Brillenfassung Linz;KE;9;E;A"},
      {bmdexport_ntcs, Summary::Sales, "0;4116;;2603001;20260331;KA;2;20;1;-100,00;-20,00;Brillenfassung Linz;5;0"}};
  for (const auto& [form, summary, expected] : cases) {
    const QStringList written = lines(exportSummary(session, job, form, summary));
    // Compares the whole list, so a second booking would fail as well. The next check holds the
    // column names to the same number of values as the booking.
    EXPECT_EQ(written.mid(1), QStringList{expected});
    EXPECT_EQ(written[0].count(';'), expected.count(';'));
  }
  // The table still holds the goods receipt of the bmdexport_oldversion case; the later
  // bmdexport_rospel run has not replaced it with its sales booking.
  EXPECT_EQ(dbaseLines(job.ExportPath + "yolbmdexportwe.dbf").value(1),
            "0|5105|20260331|1600|7|20260331|0|0|1|40|0|0|3|Brillenfassung Linz|WE|1|05|2|2|9|E|A");

  // A booking's document number belongs to its month, however late and however often the month is exported.
  shop.clock.set({{2026, 4, 2}, {9, 0}});
  for (int run = 0; run < 2; ++run) {
    // The fifth value is the document number: year and month 2603, then 0001. Neither the April
    // clock nor the second run may change it.
    EXPECT_EQ(lines(exportSummary(session, job, bmdexport_standard, Summary::Sales)).value(1).section(';', 4, 4),
              "26030001");
  }
}

// A document number names one booking, a goods group's sum in a branch, whatever range that begins in its month is
// exported: a group that a longer range adds takes a number of its own and moves no other.
TEST_F(AccountingExports, ASummaryNumberNamesOneBookingWhateverRangeIsExported) {
  using enum SummaryForm;
  sell("BF", 84);
  sell("KA", 60);
  // Lies in April, so only the longer range contains it.
  sell("BG", 120, {Bonstati::datum.to(QDate(2026, 4, 2))});
  // Pairs each document number with the first word of the booking text, the goods group without
  // the branch name, so that a number that moves to another group is seen.
  const auto numbers = [&](const Fibu& range) {
    QStringList numbered;
    for (const QString& line : lines(exportSummary(session, range, bmdexport_standard, Summary::Sales)).mid(1))
      numbered << line.section(';', 4, 4) + ' ' + line.section(';', 13, 13).section(' ', 0, 0);
    return numbered;
  };
  const QStringList march = numbers(job);
  ASSERT_EQ(march.size(), 2);
  const QStringList spring = numbers(Fibu::of({{2026, 3, 1}, {2026, 4, 30}}, 1));
  ASSERT_EQ(spring.size(), 3) << spring.join(", ").toStdString();
  EXPECT_TRUE(spring.contains(march[0]) && spring.contains(march[1])) << spring.join(", ").toStdString();
  // The group added by April takes the next number, still under 2603, because the month in which
  // the range begins counts.
  EXPECT_EQ(spring.filter(QRegularExpression("^26030003 ")).size(), 1) << spring.join(", ").toStdString();
  // The stored numbers must also hold when the shorter range is exported again after the longer
  // one.
  EXPECT_EQ(numbers(job), march);
  // The goods-receipt summary counts its own bookings, from 1 as before.
  EXPECT_EQ(lines(exportSummary(session, job, bmdexport_standard, Summary::GoodsReceipt)).value(1).section(';', 4, 4),
            "26030001");
}

// A goods group rung at two rates in the period books each rate apart, its VAT reckoned over that rate's sum; a number
// that an earlier version gave the group without a rate stays with its booking at the higher rate.
TEST_F(AccountingExports, ASummaryBooksAGroupSoldAtTwoRatesOncePerRate) {
  using enum SummaryForm;
  session.rows<Wgruppen>(Wgruppen::kurznam == "UM").update({Wgruppen::p_mwst.to(7)});
  // 14 / 1.19 = 11.76 leaves 2.24 VAT, 12.80 / 1.07 = 11.96 leaves 0.84, and 5 / 1.07 = 4.67
  // leaves 0.33: the amounts expected below, with their signs turned.
  sell("UM", 14, {Bonstati::p_mwst.to(19)});
  sell("UM", 12.80_dec, {Bonstati::p_mwst.to(7)});
  sell("UM", 5, {Bonstati::p_mwst.to(7), Bonstati::filiale.to(2)});
  // Keeps number, rate, net with VAT, and branch of each booking; section(';', 9, 10) leaves the
  // semicolon between the two amounts.
  const auto rows = [&](const Fibu& range) {
    QStringList booked;
    for (const QString& line : lines(exportSummary(session, range, bmdexport_standard, Summary::Sales)).mid(1))
      booked << QStringList{line.section(';', 4, 4), line.section(';', 6, 6), line.section(';', 9, 10),
                            line.section(';', 15, 15)}
                    .join(' ');
    return booked;
  };
  const QStringList march{"26030001 19 -11,76;-2,24 1", "26030002 7 -11,96;-0,84 1", "26030003 7 -4,67;-0,33 2"};
  // Branch 0 takes in branch 2 as well, which gets a booking of its own although its group and
  // rate already occur in branch 1.
  const Fibu chain = Fibu::of(job.period, 0);
  EXPECT_EQ(rows(chain), march);
  EXPECT_EQ(rows(chain), march);

  // A row without a rate, as described above, in a month that has no other numbers yet. All sales
  // are then moved to May, so number 1 must go to the 19 % booking and the other two take new
  // ones.
  session.insert(Row<Bmdbeleg>{Bmdbeleg::monat.to(2605), Bmdbeleg::art.to(1), Bmdbeleg::gruppe.to("Umsatz mit MwSt."),
                               Bmdbeleg::filiale.to(1), Bmdbeleg::lfdnr.to(1)});
  session.rows<Bonstati>().update({Bonstati::datum.to(QDate(2026, 5, 4))});
  EXPECT_EQ(rows(Fibu::of(Period::monthOf({2026, 5, 4}), 0)),
            (QStringList{"26050001 19 -11,76;-2,24 1", "26050002 7 -11,96;-0,84 1", "26050003 7 -4,67;-0,33 2"}));
}

// A damaged table of document numbers stops no export and is named: a forged row with the month's last number is
// passed over, and a row that repeats another's number (in an older shop, without the table's unique key) takes the
// next free one, so that no two bookings share a number.
TEST_F(AccountingExports, ASummaryMeetingADamagedTableOfNumbersNamesTheRowAndGoesOn) {
  using enum SummaryForm;
  sell("BF", 84);
  sell("KA", 60);
  // Counting on from the highest number would lead to 10000, which no longer fits the four digits
  // after the month. The two real bookings must therefore get 1 and 2.
  session.insert(Row<Bmdbeleg>{Bmdbeleg::monat.to(2603), Bmdbeleg::art.to(1), Bmdbeleg::gruppe.to("Fremd"),
                               Bmdbeleg::filiale.to(1), Bmdbeleg::mwst.to("20"), Bmdbeleg::lfdnr.to(9999)});
  const auto numbers = [&](QStringList& damage) {
    QStringList numbered;
    for (const QString& line : lines(exportSummary(session, job, bmdexport_standard, Summary::Sales, &damage)).mid(1))
      numbered << line.section(';', 4, 4) + ' ' + line.section(';', 13, 13).section(' ', 0, 0);
    return numbered;
  };
  QStringList damage;
  EXPECT_EQ(numbers(damage), (QStringList{"26030001 Brillenfassung", "26030002 Zahlungsaufteilung"}));
  EXPECT_THAT(damage.join('\n'), HasText("hält die Nummer 9999"));

  // An older shop's table, which the engine could not hold to one row for each number: on the container, which a
  // second connection changes beneath the program as an older version's did.
  if (session.database().isServer()) return;
  {
    // Declared before the connection so that it runs last: Qt wants a connection removed only once
    // no QSqlDatabase object uses it. It also runs when one of the assertions leaves the test
    // early.
    const auto remove = qScopeGuard([] { QSqlDatabase::removeDatabase("older"); });
    QSqlDatabase older = QSqlDatabase::addDatabase("QSQLITE", "older");
    older.setDatabaseName(folders().gcDatabase);
    ASSERT_TRUE(older.open());
    QSqlQuery drop(older);
    // With the unique key in place, the insert below would be refused and the doubled number could
    // not arise.
    ASSERT_TRUE(drop.exec("DROP INDEX \"_u_bmdbeleg__monat__art__lfdnr\"")) << drop.lastError().text().toStdString();
    // Ends the statement before the connection is closed, so that nothing of it remains open while
    // the program goes on with the same database.
    drop.finish();
    older.close();
  }
  // Claims number 1, which the first export already gave to Brillenfassung.
  session.insert(Row<Bmdbeleg>{Bmdbeleg::monat.to(2603), Bmdbeleg::art.to(1), Bmdbeleg::gruppe.to("Brillenglas"),
                               Bmdbeleg::filiale.to(1), Bmdbeleg::mwst.to("20"), Bmdbeleg::lfdnr.to(1)});
  sell("BG", 120);
  damage.clear();
  const QStringList march = numbers(damage);
  // Brillenfassung keeps 1, and 2 belongs to Zahlungsaufteilung, so Brillenglas moves to 3. The
  // order of the bookings does not follow the numbers.
  EXPECT_EQ(march, (QStringList{"26030001 Brillenfassung", "26030003 Brillenglas", "26030002 Zahlungsaufteilung"}));
  EXPECT_THAT(damage.join('\n'), HasText("hielt die Nummer 1 wie die Zeile"));
  damage.clear();
  // The new number must have been stored, or this run would give out another.
  EXPECT_EQ(numbers(damage), march);
}

TEST_F(AccountingExports, DatevGivesACardKindOnlyItsOwnTakings) {
  sell("BF", 120);
  // Rung at register 2, and must not raise the 120,00 of the job's register.
  sell("BF", 60, {Bonstati::kassa_nr.to(2)});
  book("Losung", 120);
  // The large amount must come out with all its digits, without thousands separators or an
  // exponent.
  book("Einlage", 123456789);
  EXPECT_EQ(
      lines(datevexport_voskam(session, job, Summary::Sales)).mid(1),
      (QStringList{"120,00;;4010;;;05.03.2026;1000;EN BF;", "123456789,00;H;2700;;;05.03.2026;1000;Bankeinzahlung;"}));
  // The plain "Losung" above led to no card booking; only the entry that names the card kind may
  // reach account 2781.
  book("E-Cash Losung", 80);
  EXPECT_EQ(lines(datevexport_voskam(session, job, Summary::Sales)).last(),
            "80,00;H;2781;;;05.03.2026;1000;Tageseinnahmen E-Cash;");
}

TEST_F(AccountingExports, DatevBooksTheCashShareOfAMixedPaymentAsRevenue) {
  // The three mixed lines come to 100 + 200 - 300 = 0, and the two KA lines after them divide the
  // 300 into 200 by card and 100 in cash. A third is cash, so BF books 100 / 3 = 33,33 and BG 200
  // / 3 = 66,67, together the 100 in cash.
  const std::vector mixed{Bonstati::zahlart.to("E-Cash/Bar")};
  sell("BF", 100, mixed);
  sell("BG", 200, mixed);
  sell("KA", -300, mixed);
  sell("KA", 200, {Bonstati::zahlart.to("E-Cash")});
  sell("KA", 100);
  EXPECT_EQ(lines(datevexport_voskam(session, job, Summary::Sales)).mid(1),
            (QStringList{"33,33;;4010;;;05.03.2026;1000;EN BF;", "66,67;;4020;;;05.03.2026;1000;EN BG;"}));
}

TEST_F(AccountingExports, DailyBookingsUseTheBranchsAccounts) {
  // The exports report their progress through this callback, which the test does not need.
  const auto quietly = [](int) {};
  // Must run before the branch's accounts are inserted, as it is their absence that the export
  // refuses.
  EXPECT_THROW(exportbmdvantero(session, job, quietly), Refusal);
  session.insert(Row<Fibudata>{Fibudata::filiale.to(1), Fibudata::arsi.to("RK04"), Fibudata::kasi.to("KA"),
                               Fibudata::z_artbar.to("2700"), Fibudata::z_artunbar.to("2780"),
                               Fibudata::gegenkonto.to("2100")});
  // Replaces the card account 2780 by 2781 for this branch. The expected booking uses 2781 and is
  // written even though its amount is 0,00.
  session.insert(Row<Zahlarttranslater>{Zahlarttranslater::filiale.to(1), Zahlarttranslater::bonktnr.to("2780"),
                                        Zahlarttranslater::filbonktnr.to("2781")});
  sell("BF", 120);
  // An entry with an account of its own, which must be booked to 2000 as it stands.
  book("Zahlschein Losung", 50, "2000");
  EXPECT_EQ(lines(exportbmdvantero(session, job, quietly)).mid(1),
            (QStringList{
                "0;2100      ;4010;260305;05.03.2026;31.03.2026;RK04;1;20;1;    120,00;    -20,00;BRILLENFASSUNG;4;;",
                "0;2700      ;2100      ;260305;05.03.2026;31.03.2026;RK04      ;1;;;    120,00;;EUR Vantero;;;",
                "0;2781      ;2100      ;260305;05.03.2026;31.03.2026;RK04      ;1;;;      0,00;;BK Vantero;;;",
                "0;2000;2100      ;260305;05.03.2026;31.03.2026;KA        ;1;;;     50,00;;Zahlschein Losung;;;"}));
  EXPECT_EQ(exportdata_vantero(session, job, quietly), job.ExportPath + "bmdbu_Fil1__20260317_100000.csv");
  EXPECT_EQ(lines("bmdbu_Fil1__20260317_100000.csv").size(), 4);
}

/// Invoices written on the desktop for orders of the sample shop, and the register that rings them up.
class DesktopInvoicesOnAccount : public WindowTest {
 protected:
  const VatRates rates{.normal = 20};

  // Goes the desktop's whole way, from the template of that invoice kind through a draft to the
  // issued invoice, and answers the number it was given.
  QString issue(const QString& rechkurz, OrderRef order) {
    return issueInvoice(session, draftInvoice(session, invoiceTemplate(session, rechkurz), 0, order, {.normal = 20}))
        .number();
  }
  // Rings up what is still open on the order and pays exactly that sum, so the receipt leaves no
  // remainder.
  void ringUp(OrderRef order, const QString& kind) {
    const Rows<Bonstati> lines = remainderLines(session, order, rates);
    storeReceiptLines(session, {.lines = lines, .address = {.cName = "Huber"}, .payment = {kind, "AB", sumOf(lines)}},
                      rates);
  }
  /// Told after the export of that kind into a folder of its own, and the booking file read by Python's own reader:
  /// voucher, amount and direct-debit mark of each booking.
  std::pair<QString, QStringList> exported(const QString& kind) {
    // A new folder for each run keeps an earlier booking file from being counted or read again.
    const QString folder = shop.path("fibu" + QString::number(++runs));
    const Screen window = open(windows::export2fibu);
    window.type("txtExportPath", folder);
    window.choose("optExport", kind);
    window.click("exportieren");
    const QString told = user.told();
    window.close();
    const QStringList files = QDir(folder).entryList({"bmdbu*.txt"}, QDir::Files);
    // None or several files would make files[0] wrong or arbitrary; the text returned instead
    // matches no expected booking.
    if (files.size() != 1) return {told, {"no booking file"}};
    // Looks the values up by column name, so the names are tested along with them. The number of
    // bookings is printed last, which makes a file with column names only yield the single line
    // "0".
    const QString read = runPython(R"(
import csv, sys
with open(sys.argv[1], encoding='cp1252', newline='') as file:
    rows = list(csv.DictReader(file, delimiter=';'))
for row in rows:
    print(row['BelegNr'], row['Betrag'], row['Bankeinzug'])
print(len(rows))
)",
                                   {QDir(folder).filePath(files[0])});
    return {told, read.trimmed().split('\n')};
  }

  int runs = 0;
};

// An invoice on account written on the desktop reaches the bookings once its order is rung up at the register with
// the invoice's kind; until then the export names it and how it gets there, and a file without a booking is not told
// as exported. A receipt that pays such an invoice in cash leaves no receivable.
TEST_F(DesktopInvoicesOnAccount, ReachTheBookingsWhenTheRegisterRingsThemUp) {
  const OrderRef spectacles{OrderKind::Spectacles, 100009}, lenses{OrderKind::ContactLenses, 1000005},
      hearing{OrderKind::HearingAids, 10004};
  const QString debit = issue("ABBUCHER", spectacles), slip = issue("ZAHLSCHEIN", lenses);
  // Paid in cash right away, so its number may appear neither in the message nor among the
  // bookings, though it is of the direct-debit kind.
  const QString paidInCash = issue("ABBUCHER", hearing);
  ringUp(hearing, "Bar");

  auto [told, bookings] = exported("BMD: Rechnungen auf Ziel mit Kunden");
  EXPECT_THAT(told, Not(HasText("exportiert und liegen")));
  EXPECT_THAT(told, AllOf(HasText("Es wurde keine Buchung exportiert"), HasText(debit + " vom "),
                          HasText(slip + " vom "), HasText("„Bank“ für eine Rechnung mit Bankeinzug")));
  EXPECT_THAT(told, Not(HasText(paidInCash)));
  // The file is there with its column names but has no booking.
  EXPECT_EQ(bookings, QStringList{"0"});

  ringUp(spectacles, "Bank");
  ringUp(lenses, "Zahlschein");
  // This kind of export takes the direct-debit mark from the kind of invoice, which the check of
  // the third value relies on.
  std::tie(told, bookings) = exported("BMD: Rechnungen auf Ziel, Einzug laut Rechnungsart");
  EXPECT_THAT(told, AllOf(HasText("Die geforderten BMD-Daten wurden exportiert"), Not(HasText(debit + " vom ")),
                          Not(HasText(slip + " vom "))));
  // Both start at 0 and add up, since an invoice can be spread over several bookings, one for each
  // goods group.
  Decimal debited, slipped;
  // Leaves out the last line, which is the count and not a booking.
  for (const QString& booking : bookings.mid(0, bookings.size() - 1)) {
    const QStringList values = booking.split(' ');
    ASSERT_EQ(values.size(), 3) << booking.toStdString();
    EXPECT_NE(values[0], paidInCash);
    // The file has a decimal comma, which parse gets as a point; value() throws if the text is no
    // number.
    const Decimal amount = Decimal::parse(QString(values[1]).replace(',', '.')).value();
    if (values[0] == debit) debited += amount;
    if (values[0] == slip) slipped += amount;
    EXPECT_EQ(values[2], values[0] == debit ? "1" : "0") << booking.toStdString();
  }
  EXPECT_EQ(debited, session.find<Rechnung>(Rechnung::rechnum == debit).value()[Rechnung::btto]);
  EXPECT_EQ(slipped, session.find<Rechnung>(Rechnung::rechnum == slip).value()[Rechnung::btto]);
  // Without this, two invoices of 0 and no bookings at all would pass the comparisons above.
  EXPECT_TRUE(debited > 0 && slipped > 0);
}

}  // namespace
}  // namespace money
