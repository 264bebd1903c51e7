/*
 * Tests how layouts are found by stored names, which catalogue row is chosen, what data a layout
 * sees, and how PDF files are made by an outside program. The tests work on the fixture's shop
 * with its settings, session and folders, and some write small shell scripts that play the PDF
 * program to bring about a given outcome.
 */
#include "reports/catalogue.h"

#include "core/files.h"
#include "core/shop_folders.h"
#include "printing/printed.h"
#include "reports/pdf_run.h"
#include "shop/test_shop.h"

namespace {

using Reports = ShopTest;
using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::ThrowsMessage;

TEST_F(Reports, LayoutsAreFoundByTheirStoredNames) {
  for (const char* file : {"one/blatt", "two/blatt"}) writeFileWhole(programPath("reports/") + file + ".html", "");
  // Beside the program folder: a row's name that leads out of it is looked for where it leads, else searched for.
  rootFolder().write("fremd/blatt.html", "");
  // The second case lies outside the program folder and is found there. The third finds nothing
  // there and is searched for by name, where both files agree in the name alone, so the first
  // path, "one", wins. In the fourth, "two" agrees in name and folder, 2 parts against 1. "blatt2"
  // finds nothing, because the file name must agree as a whole.
  const std::pair<QString, QString> cases[] = {{"REPORTS\\Two\\BLATT.FRX", "two/blatt.html"},
                                               {"..\\fremd\\blatt.frx", "fremd/blatt.html"},
                                               {"..\\fehlt\\blatt.frx", "one/blatt.html"},
                                               {"reports_ll21\\two\\blatt.lst", "two/blatt.html"},
                                               {"\\listen\\blatt", "one/blatt.html"},
                                               {"reports\\one\\blatt2.frx", ""},
                                               {"letter", ""},
                                               {"", ""}};
  for (const auto& [name, file] : cases) {
    const std::optional<Folder::Entry> found = findLayout(name);
    // Compares the last folder and the file name only; a layout that was not found counts as an
    // empty text.
    EXPECT_EQ(found ? found->folder.pathOf(found->name).section('/', -2) : QString(), file) << name;
  }
}

TEST_F(Reports, CatalogueKnowsBranchCountryAndMissingLayouts) {
  oSettings.CountryCode = "A";
  const auto add = [&](int id, const char* country, int branch, const char* layout) {
    session.insert(Row<Repolist>{Repolist::rep_id.to(id), Repolist::ctype.to("TEST"), Repolist::country.to(country),
                                 Repolist::optvalue.to(branch), Repolist::cdosname.to(layout)});
  };
  // An empty row stands in when no report fits, and its number reads as 0.
  const auto found = [] { return findReport({"TEST"}).value_or(Row<Repolist>())[Repolist::rep_id]; };
  add(1, "D", 0, "general_list");
  add(2, "ALL", 0, "missing");
  // Row 1 is for another country, and row 2 fits but names a layout that has no file, so neither
  // is taken.
  EXPECT_EQ(found(), 0);
  add(3, "A", 0, "general_list");
  add(4, "ALL", 2, "general_list");
  // Row 4 belongs to branch 2 and does not count yet; once the shop number is 2, it goes before
  // row 3, which is for no particular branch.
  EXPECT_EQ(found(), 3);
  oSettings.ShopNumber = 2;
  EXPECT_EQ(found(), 4);
}

TEST_F(Reports, EveryDeliveredCatalogueRowHasItsOwnNumberAndALayout) {
  const auto rows = session.rows<Repolist>();
  // As many different numbers as rows means that no number occurs twice.
  EXPECT_EQ(qint64(rows.distinctValues(Repolist::rep_id).size()), rows.count());
  for (const auto& row : rows.all()) EXPECT_TRUE(layoutExists(row[Repolist::cdosname])) << row[Repolist::cdosname];
  const auto lila = session.rows<Lilarepolist>();
  EXPECT_EQ(qint64(lila.distinctValues(Lilarepolist::rep_id).size()), lila.count());
  for (const auto& row : lila.all()) EXPECT_TRUE(layoutExists(reportOf(row, {}).layout)) << row[Lilarepolist::repname];
}

TEST_F(Reports, LayoutsSeeTheBranchAndTheSettingsButNoSecret) {
  oSettings.SmtpPasswort = "geheim";
  // The password is not among the settings handed to layouts, so the `or` prints its "-" although
  // a value is set.
  const QString layout = "{{branch.ort}} {{settings.ShopNumber}} {{settings.SmtpPasswort | or -}}";
  EXPECT_EQ(readBack(layOut({}, layout)).text, "Linz 1 -");
  // A setting changed since the last printout is what the next one prints.
  oSettings.ShopNumber = 2;
  // The changed number makes the kept settings differ, so they are gathered again, and the branch
  // is looked up by the new number.
  EXPECT_EQ(readBack(layOut({}, layout)).text, "Wels 2 -");
}

TEST_F(Reports, PdfRunWorksAsDeliveredWhateverTheName) {
  // The name tries to climb two folders up and holds blanks, an umlaut, a '%' pattern and
  // something that looks like a Ghostscript switch.
  const QString name = pdfName("Pdf\\Fax", "../../Müller & Söhne 100%d -dNOSAFER.PDF");
  const QString file = programFolder().pathOf(name);
  EXPECT_EQ(QFileInfo(file).path(), programPath("Pdf/Fax"));
  makePdf(layOut({}, "{{>letter}}Größe 52"), name);
  EXPECT_THAT(pdfText(file), HasText("Größe 52"));
  // Exactly one file may lie in the target folder, so neither the print file nor any other
  // leftover ends up there.
  EXPECT_EQ(QFileInfo(file).dir().entryList(QDir::Files).size(), 1);
  EXPECT_THAT(tempFolder().folders({"pdf-*"}), IsEmpty());
}

TEST_F(Reports, PdfProgramIsHandedFilesOfTheRunsOwnFolderWhichGoesWithIt) {
  // A PDF program that tells what it was handed and makes its result of the print file.
  writeFileWhole(shop.path("telling-gs"),
                 QString("#!/bin/sh\n"
                         "for a; do case $a in -sOutputFile=*) out=${a#-sOutputFile=};; esac; last=$a; done\n"
                         "printf '%s\\n%s\\n' \"$out\" \"$last\" > '%1'\n"
                         "cp \"$last\" \"$out\"\n")
                     .arg(shop.path("handed"))
                     .toUtf8());
  // The script can be started only with the right to execute it.
  QFile(shop.path("telling-gs")).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  oSettings.PdfExeFile = shop.path("telling-gs");
  makePdf(layOut({}, "Größe 52"), "a.pdf");
  EXPECT_THAT(pdfText(programFolder().pathOf("a.pdf")), HasText("Größe 52"));
  // The script wrote two lines: the output name from its switch, and its last argument, which is
  // the print file.
  const QStringList handed = QString::fromUtf8(readFile(shop.path("handed"))).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(handed.size(), 2);
  const QString run = QFileInfo(handed[0]).path();
  // The run's folder must lie directly below the temporary folder, not deeper and not elsewhere.
  EXPECT_EQ(QFileInfo(run).path(), QFileInfo(tempFolder().path()).absoluteFilePath()) << run;
  EXPECT_TRUE(lastNameOf(run).startsWith("pdf-")) << run;
  EXPECT_EQ(handed, QStringList({run + "/result.pdf", run + "/print.pdf"}));
  // The folder existed while the script ran and is deleted when makePdf returns.
  EXPECT_FALSE(QFileInfo::exists(run));

  // A run that fails takes its folder along too.
  writeFileWhole(shop.path("telling-gs"), "#!/bin/sh\nexit 1\n");
  EXPECT_THROW(makePdf(layOut({}, "Text"), "b.pdf"), Error);
  // The exception leaves makePdf through the destructor of its temporary folder, which removes it.
  EXPECT_THAT(tempFolder().folders({"pdf-*"}), IsEmpty());
}

TEST_F(Reports, FailedPdfRunLeavesNoFile) {
  const TestPrinters printers;
  // Each case fails at another step: an unknown printer before any program starts, a program that
  // cannot be started, one that ends with an error code, and one that ends well but writes no
  // result.
  const std::pair<QString, QString> cases[] = {
      {"gs", "Kein Drucker"}, {"no_such_program", "Yol PDF"}, {"false", "Yol PDF"}, {"true", "Yol PDF"}};
  for (const auto& [program, printer] : cases) {
    oSettings.PdfExeFile = program;
    oSettings.PdfPrinterName = printer;
    EXPECT_THROW(makePdf(layOut({}, "Text"), "a.pdf"), Error) << program;
    EXPECT_FALSE(programFolder().has("a.pdf"));
  }
  // A program that crashes is told as crashed, not by the code that stands for it.
  writeFileWhole(shop.path("crashing-gs"), "#!/bin/sh\nkill -SEGV $$\n");
  QFile(shop.path("crashing-gs")).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  oSettings.PdfExeFile = shop.path("crashing-gs");
  // The shell kills itself with a signal, so the run counts as crashed, and the message names the
  // program by the last part of its path.
  EXPECT_THAT([&] { makePdf(layOut({}, "Text"), "a.pdf"); },
              ThrowsMessage<Error>(AllOf(HasSubstr("crashing-gs ist abgestürzt"), Not(HasSubstr("-2")))));
  EXPECT_FALSE(programFolder().has("a.pdf"));
}

}  // namespace
