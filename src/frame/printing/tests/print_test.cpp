/*
 * Tests printing from the report to the paper, file or window it ends in, with a scripted user and
 * recorded print jobs in place of real ones. A test first lays down what the user will answer or
 * do in a dialog, then calls print() or opens the window, and last compares the outcome, the
 * messages and the jobs. The messages gather until told() is read, so the order of these reads
 * matters.
 */
#include "frame/printing/print.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "core/files.h"
#include "core/pictures.h"
#include "core/shop_folders.h"
#include "data/tables/suppliers/firmen.h"
#include "driver/window_test.h"
#include "frame/contracts/printing.h"
#include "frame/printing/document_window.h"
#include "reports/report.h"

using testing::AllOf;

namespace {

// Gives each test a small layout of its own, which the report "gruss" and the catalogue entries
// made here lead to.
class Printing : public WindowTest {
 protected:
  Printing() { writeFileWhole(layoutFile, "{{>letter}}\n<h1>{{title}}</h1>\n<p>Guten Tag</p>\n"); }

  // The entries differ in group, name and optvalue, but share the key part "TEST" and the layout.
  // The old path with its .FRX ending still leads to gruss.html.
  void addToCatalogue(int id, const QString& group, const QString& name, int optvalue) {
    session.insert(Row<Repolist>{Repolist::rep_id.to(id), Repolist::ctype.to(group), Repolist::basisprint.to("TEST"),
                                 Repolist::optvalue.to(optvalue), Repolist::cfullname.to(name),
                                 Repolist::cdosname.to("reports\\test\\GRUSS.FRX")});
  }

  const QString layoutFile = programPath("reports/test/gruss.html");
  const Report greeting{"gruss"};
  // A reference, so that it shows the jobs added after the fixture was made.
  std::vector<Printout>& jobs = user.printers.jobs;
};

// The three answers leave two jobs, one printed after the dialog and one previewed; cancelling
// leaves none. The direct printout below adds the third, which is neither asked about nor
// previewed.
TEST_F(Printing, QuestionLeadsToPrinterPreviewOrNothing) {
  addToCatalogue(990'001, "LIST", "Grußkarte", 0);
  for (const char* answer : {"Drucken", "Anzeigen", "Abbrechen"}) {
    user.willAnswer(answer);
    const PrintResult result = print([] { return reportOf(ReportKey{"LIST", "TEST"}, {}); }, Destination::asked());
    // Showing counts as success here, because the user was asked and chose it. Where a printer was
    // wanted, the same outcome ShownOnly converts to false, as the next test checks.
    EXPECT_EQ(bool(result), answer != QString("Abbrechen"));
    EXPECT_EQ(result.outcome, answer == QString("Drucken")    ? PrintOutcome::Printed
                              : answer == QString("Anzeigen") ? PrintOutcome::ShownOnly
                                                              : PrintOutcome::Cancelled);
  }
  EXPECT_TRUE(print(greeting, Destination::printer()));
  ASSERT_EQ(jobs.size(), 3);
  EXPECT_TRUE(jobs[0].asked && jobs[1].previewed && !jobs[2].asked && !jobs[2].previewed);
  EXPECT_THAT(jobs[0].text, AllOf(HasText("Grußkarte"), HasText("Sonnleitner")));

  // Takes away the messages so far, so that the exact comparison below meets only the one about
  // the missing report.
  user.told();
  EXPECT_EQ(print(
                [] {
                  // The key is not in the catalogue. As the report is made inside print(), the
                  // failure becomes an outcome and a message instead of an exception in the
                  // caller.
                  return reportOf(ReportKey{"LIST", "TEST", "NONE"}, {});
                },
                Destination::asked())
                .outcome,
            PrintOutcome::Failed);
  EXPECT_EQ(user.told(), REPORTNOTFOUND_LOC);
}

// Whatever keeps a report from the paper must show in the result: a cancelled dialog, an unknown
// printer, a broken one, a missing PDF printer or none at all.
TEST_F(Printing, NothingIsPretended) {
  user.printers.cancelDialog = true;
  EXPECT_EQ(print(greeting, Destination::dialog()).outcome, PrintOutcome::Cancelled);
  // The dialog is still set to be cancelled, but a named printer does not open it, so the outcome
  // is Failed and not Cancelled.
  EXPECT_EQ(print(greeting, Destination::printer("Bondrucker")).outcome, PrintOutcome::Failed);
  EXPECT_THAT(user.told(), HasText("Bondrucker"));
  user.printers.broken = true;
  EXPECT_FALSE(print(greeting, Destination::printer()));
  oSettings.PdfPrinterName = "Fehlt";
  EXPECT_EQ(print(greeting, Destination::pdfRun("a.pdf")).outcome, PrintOutcome::Failed);
  // The first text comes from the broken printer above, whose message has not been read yet, the
  // second from the PDF printer.
  EXPECT_THAT(user.told(), AllOf(HasText("nicht angenommen"), HasText("PDF-Drucker \"Fehlt\"")));
  EXPECT_NE(takeErrorLog(), "");
  // Without the PDF settings there is no file either, and the user reads which are missing.
  oSettings.PdfPrinterName = "";
  EXPECT_EQ(print(greeting, Destination::pdfRun("a.pdf")).outcome, PrintOutcome::Failed);
  EXPECT_THAT(user.told(), AllOf(HasText("Die PDF-Datei wurde nicht erstellt"), HasText("„PDF: Drucker“")));
  // None of the attempts so far has left a printout, so the jobs counted below start at 0.
  EXPECT_EQ(printed(), "");

  // Shown in place of a printer, a printout owed to someone is only shown, and not printed.
  user.printers.installed = {};
  user.willAnswer("Ja");
  // The dialog would still be cancelled if it came up. ShownOnly therefore also proves that the
  // question about the missing printer takes its place.
  const PrintResult shown = print(greeting, Destination::dialog());
  EXPECT_FALSE(shown);
  EXPECT_EQ(shown.outcome, PrintOutcome::ShownOnly);
  EXPECT_THAT(user.told(), HasText("kein Drucker"));
  EXPECT_TRUE(jobs.at(0).previewed);
  // A receipt goes to its printer without a dialog, but the question is the same.
  user.willAnswer("Ja");
  EXPECT_EQ(print(greeting, Destination::printer("Bondrucker")).outcome, PrintOutcome::ShownOnly);
  EXPECT_THAT(user.told(), HasText("kein Drucker"));
  EXPECT_TRUE(jobs.at(1).previewed);
  user.willAnswer("Nein");
  EXPECT_EQ(print(greeting, Destination::printer("Bondrucker")).outcome, PrintOutcome::Cancelled);
  // The two answers "Ja" made a preview each; "Nein" adds no job.
  EXPECT_EQ(jobs.size(), 2);
}

// One target is used for several printouts, and none may overwrite or swallow another.
TEST_F(Printing, WhatTheDialogChoseKeepsEveryPrintout) {
  // "In PDF-Datei drucken" needs no printer; the reports of one printout make one file, a later printout the next.
  user.printers.installed = {};
  user.printers.chooseFile = shop.path("briefe.pdf");
  std::optional<PrintTarget> target = Printers::current().choose(nullptr);
  ASSERT_TRUE(target);
  EXPECT_TRUE(print({{"gruss", ReportData{{"title", "Erster"}}}, {"gruss", ReportData{{"title", "Zweiter"}}}}, *target)
                  .printed());
  EXPECT_TRUE(print({Report{"gruss", ReportData{{"title", "Dritter"}}}}, *target).printed());
  EXPECT_THAT(pdfText(shop.path("briefe.pdf")), AllOf(HasText("Erster"), HasText("Zweiter")));
  EXPECT_THAT(pdfText(shop.path("briefe (2).pdf")), HasText("Dritter"));
  // One job for each file, although the first printout held two reports.
  EXPECT_EQ(jobs.size(), 2);

  // A printer chosen there gets each report as its own job.
  user.printers.installed = {"Testdrucker"};
  user.printers.chooseFile.clear();
  // The target in hand still stands for the PDF file, so the choice is made again for the printer.
  target = Printers::current().choose(nullptr);
  ASSERT_TRUE(target);
  EXPECT_TRUE(print({greeting, greeting}, *target).printed());
  // Two jobs from the files and two from this printout, since a printer does not join the reports.
  ASSERT_EQ(jobs.size(), 4);
  EXPECT_EQ(jobs[3].printer, "Testdrucker");
  EXPECT_EQ(jobs[3].file, "");
}

TEST_F(Printing, PreviewTurnsPagesPrintsAndSaves) {
  // The suppliers are repeated 25 times so that the list runs to more than one page and there is a
  // second one to turn to.
  std::vector<Record> rows;
  for (int i = 0; i < 25; ++i) {
    for (const Record& row : session.rows<Firmen>().all()) rows.push_back(row);
  }
  // The steps are laid down beforehand, because print() returns only after the preview is closed.
  user.inDialog("wVorschau", [&](Screen preview) {
    preview.picture("wVorschau");
    preview.click("cmdNext");
    EXPECT_THAT(preview.text("lblSeite"), HasText("Seite 2 von"));
    preview.click("cmdPrint");
    // A copy keeps the name chosen, or none: one that Windows would change or take for a device is refused.
    for (const char* name : {"liste.pdf ", "NUL.pdf"}) {
      // Joined by hand, so that the trailing space reaches the program just as it was typed.
      user.willChooseFile(shop.path() + '/' + name);
      preview.click("als PDF");
      EXPECT_THAT(user.told(), HasText(QString("„%1“").arg(name))) << name;
      EXPECT_FALSE(QFileInfo::exists(shop.path() + '/' + name)) << name;
    }
    user.willChooseFile(shop.path("liste.pdf"));
    preview.click("als PDF");
    preview.press(Qt::Key_Escape);
  });
  // Printed or saved from the screen, it counts as printed.
  EXPECT_EQ(print(generalList("Lieferanten",
                              {{"Ort", Firmen::ort, ListColumn::Group},
                               {"Kurzname", Firmen::kurzname},
                               {"Firma", Firmen::titel},
                               {"Telefon", Firmen::telefon}},
                              rows),
                  Destination::screen())
                .outcome,
            PrintOutcome::Printed);
  // The printout and the accepted PDF make one job each; the two refused names made none.
  ASSERT_EQ(jobs.size(), 2);
  EXPECT_EQ(pdfText(shop.path("liste.pdf")), jobs[1].text);
}

// A layout that cannot be read must not replace the one on disk, as later printouts would fail
// with it.
TEST_F(Printing, EditorSavesOnlyASoundLayout) {
  oSettings.repedit = 1;
  user.inDialog("wVorlage", [&](Screen editor) {
    editor.picture("wVorlage");
    // This section is opened and never closed, so saving is refused and the file keeps its old
    // text.
    editor.typeOnly("edtVorlage", "{{#offen}}");
    editor.click("cmdSave");
    EXPECT_THAT(user.told(), HasText("nicht gespeichert"));
    EXPECT_TRUE(readFile(layoutFile).contains("Guten Tag"));
    editor.typeOnly("edtVorlage", "Servus");
    // Closing with unsaved changes asks first, and "Ja" saves them.
    user.willAnswer("Ja");
    editor.close();
  });
  EXPECT_EQ(print(greeting, Destination::cancelled()).outcome, PrintOutcome::Cancelled);
  print(greeting, Destination::printer());
  // The whole printout is the new text: the letter head and the greeting went with the old layout.
  EXPECT_EQ(printed(), "Servus");
}

TEST_F(Printing, CatalogueReportBecomesAFile) {
  session.insert(Row<Lilarepolist>{Lilarepolist::rep_id.to(990'001), Lilarepolist::repname.to("GRUSS")});
  // The name is made of the repname and the date and time of the test's clock. The path is
  // relative to the program folder and written with backslashes, which programPath() accepts.
  const QString file = print([] { return lilaReportOf(990'001, {}); }, Destination::document()).file;
  EXPECT_EQ(file, "Pdf\\GRUSS_20260317_100000.pdf");
  EXPECT_THAT(pdfText(programPath(file)), HasText("Guten Tag"));
  EXPECT_TRUE(showStoredDocument(file));
  EXPECT_THAT(window("wPDFAnzeige").texts(), HasText("PDF Anzeige: GRUSS_20260317_100000.pdf"));

  // The name ends in .pdf as it should, so it is the content that gets this file refused.
  writeFileWhole(programPath(file + "2.pdf"), "kein PDF");
  EXPECT_FALSE(showStoredDocument(file + "2.pdf"));
  EXPECT_FALSE(showStoredDocument("Pdf\\fehlt.pdf"));
  EXPECT_FALSE(print([] { return lilaReportOf(990'002, {}); }, Destination::document()));
  // Each of the three failures gave its own message, and they are read together here.
  EXPECT_THAT(user.told(), AllOf(HasText("kann nicht angezeigt"), HasText(FILENOTEXIST_LOC),
                                 HasText("Report für 990002 nicht vorhanden!")));
}

// A member of the group trades a document of the shop for a link to one outside, again and again, while the window
// shows it: the window shows what its folder opened or refuses the link, and the libraries that it hands the document
// to open nothing outside.
TEST_F(Printing, TheDocumentWindowHandsItsLibrariesWhatTheFolderOpenedAndNeverAPath) {
  const QTemporaryDir outside;
  // A page's pictures are read from its folder too: one of them is a link to a picture outside.
  const QString html = "<html><body><p>Rechnung</p><img src=\"bild.png\"><img src=\"aussen.png\"></body></html>";
  // How to make a document of each kind that the window can show, by its extension.
  const std::pair<const char*, std::function<void(const QString&)>> kinds[] = {
      {"pdf", [](const QString& file) { writeFileWhole(file, layOut({}, "<p>Rechnung</p>").pdf()); }},
      {"png",
       [](const QString& file) {
         const std::optional<Folder::Entry> at = chosenFile(file, true);
         ASSERT_TRUE(writePicture(at->folder, at->name, QImage(8, 8, QImage::Format_RGB32), "PNG"));
       }},
      {"htm", [&](const QString& file) { writeFileWhole(file, html.toUtf8()); }},
  };
  // Each kind gets a real document outside, a real one in the Pdf folder and beside it a link to
  // the one outside.
  for (const auto& [extension, make] : kinds) {
    make(outside.filePath(QString("doc.") + extension));
    make(programPath(QString("Pdf/doc.") + extension));
    ASSERT_TRUE(QFile::link(outside.filePath(QString("doc.") + extension),
                            programPath(QString("Pdf/doc.%1.link").arg(extension))));
  }
  writePicture(programFolder(), "Pdf/bild.png", QImage(4, 4, QImage::Format_RGB32), "PNG");
  ASSERT_TRUE(QFile::link(outside.filePath("doc.png"), programPath("Pdf/aussen.png")));
  // Set up only after the files outside are written, as writing them would itself be reported.
  // Without blocking, the read at the end returns at once when there is no event.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  inotify_add_watch(watch, QFile::encodeName(outside.path()).constData(), IN_OPEN | IN_ACCESS);
  const auto closeWatch = qScopeGuard([&] { close(watch); });

  for (const auto& [extension, make] : kinds) {
    const QByteArray name = QByteArray("doc.") + extension, link = name + ".link";
    // Both flags are declared before the thread, so that they outlive it.
    std::atomic<bool> done = false;
    std::atomic<int> swaps = 0;
    std::jthread swapper([&] {
      const int folder = ::open(QFile::encodeName(programPath("Pdf")).constData(), O_RDONLY | O_DIRECTORY);
      while (!done) {
        // Exchanges the two names in one step, so the name asked for always exists: at one moment
        // it is the document, at the next the link.
        if (renameat2(folder, name.constData(), folder, link.constData(), RENAME_EXCHANGE) == 0) ++swaps;
      }
      close(folder);
    });
    while (swaps < 2) std::this_thread::yield();
    int shown = 0;
    // At least 150 attempts give the swap many chances to fall between two steps of the window. If
    // the document has not been shown once by then, up to 3000 follow, since refusals alone would
    // prove nothing about showing.
    for (int time = 0; time < 150 || (shown == 0 && time < 3000); ++time) {
      if (showStoredDocument("Pdf\\" + name)) ++shown;
      while (Form* window = findWindow("wPDFAnzeige")) window->Release();
    }
    // Must come before join(), or the thread would go on exchanging and the test would never end.
    done = true;
    swapper.join();
    EXPECT_GT(shown, 0) << extension;
  }
  char events[4096];
  // With no event waiting, read() returns -1; a positive count means that something in the outer
  // folder was opened or read.
  EXPECT_LE(read(watch, events, sizeof events), 0) << "a library opened a file outside through the link";
  // What the window refused, it refused as a link.
  const QString log = takeErrorLog();
  // Equal counts mean that no attempt failed for another reason, such as a half-read document.
  EXPECT_EQ(log.count("Fehlermeldung"), log.count("ist ein Verweis")) << log.toStdString();
}

// A file with its row is kept only together with it: a failure of either leaves neither.
TEST_F(Printing, AFileStoredWithARowAppearsOnlyWithIt) {
  const Folder::Entry entry{programFolder().madeFolder("Pdf\\Formulare"), "Gruss.pdf"};
  const QString file = entry.folder.pathOf(entry.name);
  const auto firms = [this] { return session.rows<Firmen>(Firmen::kurzname == "GRUSS").count(); };
  // Makes the step that stores the row. It inserts first and throws afterwards, so that a count of
  // 0 proves that the row was taken back and not merely never written.
  const auto storedWith = [&](bool fails) {
    // `fails` is copied, because the parameter is gone by the time print() calls this.
    return [&, fails](const QString& stored) {
      EXPECT_EQ(stored, "Pdf\\Formulare\\Gruss.pdf");
      session.insert(Row<Firmen>{Firmen::kurzname.to("GRUSS"), Firmen::titel.to(stored)});
      if (fails) throw Refusal("Der Ausdruck ist schon abgelegt.");
    };
  };
  EXPECT_FALSE(print(greeting, Destination::document(entry), storedWith(true)));
  EXPECT_THAT(user.told(), HasText("Der Ausdruck ist schon abgelegt."));
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_EQ(firms(), 0);

  // The other way round: the row could be stored, but there is no layout of this name, so there is
  // no file to go with it.
  EXPECT_FALSE(print(Report{"fehlt"}, Destination::document(entry), storedWith(false)));
  EXPECT_THAT(user.told(), HasText("fehlt"));
  EXPECT_EQ(firms(), 0);

  // The same entry works now, under its plain name, so the failures before left nothing in its
  // way.
  const PrintResult written = print(greeting, Destination::document(entry), storedWith(false));
  EXPECT_TRUE(written);
  EXPECT_EQ(written.file, "Pdf\\Formulare\\Gruss.pdf");
  EXPECT_THAT(pdfText(file), HasText("Guten Tag"));
  EXPECT_EQ(firms(), 1);
}

TEST_F(Printing, ADocumentGoesIntoTheFileThatTheUserChoseOutsideTheInstallation) {
  const QString chosen = shop.path("Ablage/gruss.pdf");
  const PrintResult written = print(greeting, Destination::chosenDocument(chosen));
  EXPECT_TRUE(written);
  EXPECT_THAT(pdfText(chosen), HasText("Guten Tag"));
  // Even a file outside is reported relative to the program folder, with backslashes.
  EXPECT_EQ(written.file, pathFrom(programPath(), chosen).replace('/', '\\'));
}

// The dialog prints nothing itself: it hands back what was chosen, and the caller lays out the
// letter from it.
TEST_F(Printing, ChoiceHandsBackReportAndLetter) {
  addToCatalogue(990'001, "ETIK", "Adressetiketten", 1);
  addToCatalogue(990'002, "LIST", "Brief", 2);
  user.inDialog("choicereport", [](Screen dialog) {
    // The subject belongs to a letter, so it stays locked until "Brief", with its optvalue of 2,
    // is chosen.
    EXPECT_FALSE(dialog.isEnabled("txtBetreff"));
    dialog.type("txtAbzeile", "5");
    dialog.choose("lstReports", "Brief");
    dialog.choose("optLiefber", "markierte");
    dialog.type("txtBetreff", "Retoure");
    dialog.get<MemoBox>("edtText").setPlainText("Eins\n\nZwei");
    dialog.picture("choicereport-letter");
    dialog.click("cmdPrint");
  });
  const auto choice = DoFormRetVal(windows::choicereport, {.cbasisprint = "TEST"});
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->crepid, 990'002);
  EXPECT_EQ(choice->noptvalue, windows::ReportChoice::Kind::Letter);
  EXPECT_EQ(choice->nliefber, windows::ReportChoice::Suppliers::Marked);
  EXPECT_EQ(choice->nabzeile, 5);
  // The empty line of the text is left out: "Eins" becomes bt01 and "Zwei" bt02. The unused bt10
  // prints as nothing, hence the slash at the end.
  EXPECT_EQ(readBack(layOut({.data = choice->letter}, "{{betreff}}/{{bt01}}/{{bt02}}/{{bt10}}")).text,
            "Retoure/Eins/Zwei/");
}

TEST_F(Printing, SupplierReportsPrintTheShownSupplier) {
  user.inDialog("lilareports", [&](Screen dialog) {
    dialog.click("cmdPrint");
    // The report chosen at first is about the given supplier alone.
    EXPECT_THAT(printed(), AllOf(HasText("DANUBIA"), HasText("Ansprechpartner"), testing::Not(HasText("LENTICA"))));
    dialog.choose("lstReports", "Telefonliste");
    dialog.click("anzeigen");
    // The telephone list covers the other suppliers too, though the window was opened for one.
    EXPECT_THAT(printed(), HasText("LENTICA"));
    dialog.close();
  });
  DoForm(windows::lilareports, {"DANUBIA"});
}

}  // namespace
