/*
 * Drives the mailing windows as a user would and checks what is left in the windows, the tables,
 * the data source files and the print. For a modal window the test first hands its script to
 * user.inDialog and then opens the window with DoFormRetVal; expectations on stored data mostly
 * follow once that call has returned. The desk window is opened directly and worked from the test
 * itself. Answers to choosers and questions are lined up before the click that asks for them, so
 * their order has to follow the order in which the windows ask.
 */
#include "core/files.h"
#include "core/messages.h"
#include "core/shop_folders.h"
#include "data/tables/messaging/mailinfo.h"
#include "driver/window_test.h"
#include "frame/contracts/messaging.h"
#include "messaging/mailmerge/rules/data_source.h"
#include "support/independent_readers.h"

namespace messaging {
namespace {

// A single name column is enough for the editor tests, which look at row order, marks and changed
// names.
struct Names {
  FIELDS(Names);
  TEXT_FIELD(name_a, 20);
};

/// The address of a recipient, as the customer block of a data source has it.
struct Addressee {
  FIELDS(Addressee);
  // The tests here leave the number unset and recognise recipients by name and address.
  INT_FIELD(kd_nr, 10);
  TEXT_FIELD(anrede, 30);
  TEXT_FIELD(titel, 40);
  TEXT_FIELD(name_a, 50);
  TEXT_FIELD(vorname, 50);
  TEXT_FIELD(strasse, 50);
  TEXT_FIELD(plz, 10);
  TEXT_FIELD(ort, 50);
};

// Adds the register of mailings to the window test: one helper fills it through the session, past
// the window, and the other reads back the stored descriptions.
class MailMergeWindows : public WindowTest {
 protected:
  void registerMailing(const QString& text, const QString& letter) {
    session.insert(Row<Mailinfo>{Mailinfo::mailtext.to(text), Mailinfo::mail.to(letter), Mailinfo::mailstk.to(10)});
  }
  QStringList texts() const {
    QStringList all;
    // No order is asked for; the expectation below lists the rows in the order in which they were
    // inserted.
    for (const Row<Mailinfo>& mailing : session.rows<Mailinfo>().all()) all << mailing[Mailinfo::mailtext];
    return all;
  }
};

TEST_F(MailMergeWindows, TheRegisterStoresARowAsItIsLeftAndAbbrechenDropsOnlyTheCurrentOne) {
  registerMailing("Frühling", "A");
  registerMailing("Sommer", "B");
  user.inDialog("wMailinfo", [](Screen mailings) {
    const GridDriver grid = mailings.grid("grdMailinfo");
    grid.choose("Frühling").type("Mailingbeschreibung", "Frühling 2026");
    // Moving to another row is what stores the first edit, so this step has to come before the
    // cancel.
    grid.choose("Sommer");
    grid.type("Mailingbeschreibung", "Sommer 2026");
    // Sommer is the current row here, so its new text is dropped while Frühling 2026 stays stored.
    mailings.click("Abbrechen");
  });
  DoFormRetVal(windows::mailinfo);
  EXPECT_EQ(texts(), QStringList({"Frühling 2026", "Sommer"}));
}

TEST_F(MailMergeWindows, TheFilterLeadsFromCellToCellAndShowsTheRunInColour) {
  user.inDialog("wFiltermail", [](Screen filter) {
    const GridDriver grid = filter.grid("grdMailling");
    // No cell is clicked between the entries: each one moves the current column on by one, from 1
    // at the opening to 5 after the fourth.
    EXPECT_EQ(grid->currentColumn(), 1);
    grid.type("KL", "(");
    EXPECT_EQ(grid->currentColumn(), 2);
    grid.type("Feld", "Ort");
    EXPECT_EQ(grid->currentColumn(), 3);
    EXPECT_TRUE(grid.editor());
    grid.type("Vergleich", "genau gleich");
    EXPECT_EQ(grid->currentColumn(), 4);
    grid.type("Vergleich mit", "Linz");
    EXPECT_EQ(grid->currentColumn(), 5);
    // The caption and the green of the running filter are still set when the click returns, which
    // is why they can be read afterwards.
    filter.click("cmdFilterSet");
    EXPECT_EQ(filter.text("cmdFilterSet"), "Filter ausführen...");
    EXPECT_THAT(filter.control("cmdFilterSet")->styleSheet(), HasText("#00ff00"));
    filter.close();
  });
  DoFormRetVal(windows::filtermail);
}

TEST_F(MailMergeWindows, ACancelledFilterOpeningKeepsThePreselection) {
  user.inDialog("wFiltermail", [this](Screen filter) {
    filter.choose("lstVorauswahl", "Brillen");
    // An empty file name stands for a cancelled chooser.
    user.willChooseFile("");
    filter.click("cmdFilterOpen");
    // The choice made before the cancelled opening must still be shown; a filter that was really
    // opened could bring a preselection of its own.
    EXPECT_EQ(filter.text("lstVorauswahl"), "Brillen");
    filter.close();
  });
  DoFormRetVal(windows::filtermail);
}

TEST_F(MailMergeWindows, TheEditorStepsThroughItsRows) {
  const QString path = mailMergeFolder("Datenquellen") + "/schritte.dbf";
  Rows<Names> rows;
  for (const QString name : {"Auer", "Berger", "Czerny"}) rows.push_back(Row<Names>{Names::name_a.to(name)});
  saveSelection(path, workingList(rows));
  user.inDialog("wEditMail", [](Screen editor) {
    const GridDriver grid = editor.grid("grdSelektion");
    EXPECT_THAT(grid.currentRow(), HasText("Auer"));
    editor.click("cmdNext");
    EXPECT_THAT(grid.currentRow(), HasText("Berger"));
    editor.click("cmdNext");
    // The third step starts on the last row and must stay there. The step back then has to land on
    // Berger, which it would not do had the position run past the end.
    editor.click("cmdNext");
    EXPECT_THAT(grid.currentRow(), HasText("Czerny"));
    editor.click("cmdPrior");
    EXPECT_THAT(grid.currentRow(), HasText("Berger"));
    // A mark is written once its row is left; "zurück" drops only the row at hand.
    editor.click("cmdMark");
    editor.click("cmdNext");
    editor.click("cmdMark");
    grid.type("Name_a", "Zeller");
    // The typed name Zeller belongs to the row at hand and is dropped, while the marks set on
    // Berger and Czerny are both in the file.
    editor.click("zurück");
  });
  DoFormRetVal(windows::editmail, {path, 3});
  // The first line is skipped; in the others a star before the bar is a set mark and a blank is
  // none.
  EXPECT_EQ(dbaseLinesWithMarks(path).mid(1), QStringList({" |Auer", "*|Berger", "*|Czerny"}));
}

TEST_F(MailMergeWindows, TheEditorsExcelCopyLeavesNoSheetInTheTemporaryFolder) {
  const QString path = mailMergeFolder("Datenquellen") + "/kopie.dbf";
  Rows<Names> rows;
  rows.push_back(Row<Names>{Names::name_a.to("Auer")});
  saveSelection(path, workingList(rows));
  // The folder is set with its trailing slash before the editor opens, and the copy is expected
  // there under the base name of the data source: kopie.dbf gives kopie.xls.
  oSettings.ExcelPfad = dataPath("Excel") + '/';
  user.inDialog("wEditMail", [](Screen editor) {
    editor.click("cmdExcel");
    editor.click("zurück");
  });
  DoFormRetVal(windows::editmail, {path, 1});
  EXPECT_TRUE(QFile::exists(dataPath("Excel/kopie.xls")));
  EXPECT_FALSE(QFile::exists(tempPath("kopie.xls")));
}

TEST_F(MailMergeWindows, TheEditorOpensInTheHeaderOrderItWasSavedIn) {
  const QString path = mailMergeFolder("Datenquellen") + "/kopf.dbf";
  Rows<Names> rows;
  // The names are stored unsorted so that the stored order, the ascending and the descending one
  // each begin with a different row.
  for (const QString name : {"Berger", "Czerny", "Auer"}) rows.push_back(Row<Names>{Names::name_a.to(name)});
  saveSelection(path, workingList(rows));
  user.inDialog("wEditMail", [](Screen editor) {
    editor.grid("grdSelektion").clickHeader("Name_a");
    // The order is saved explicitly before the window closes; the second opening has to find it
    // again.
    editor.click("speichern");
    editor.click("zurück");
  });
  DoFormRetVal(windows::editmail, {path, 3});
  user.inDialog("wEditMail", [](Screen editor) {
    // Stored order would begin with Berger and ascending order with Auer, so Czerny as the current
    // row points to a descending order that was kept.
    EXPECT_THAT(editor.grid("grdSelektion").currentRow(), HasText("Czerny"));
    EXPECT_EQ(editor.text("lblSortValue"), "Name_a");
    editor.click("zurück");
  });
  DoFormRetVal(windows::editmail, {path, 3});
}

TEST_F(MailMergeWindows, ACancelledLayoutChoiceKeepsTheLayoutChosenBefore) {
  const QString source = mailMergeFolder("Datenquellen") + "/wahl.dbf";
  saveSelection(source, workingList(Rows<Names>{Row<Names>{Names::name_a.to("Auer")}}));
  const QString letter = mailMergeFolder("Briefe") + "/Serienbrief.frx";
  const Screen desk = open(windows::deskmail, {.source = {source, 1}});
  // Two choices are answered in turn, what to do and which kind of document; the file chooser
  // comes after them.
  user.willChoose({"Vorhandene öffnen", "Briefe"});
  user.willChooseFile(letter);
  desk.click("cmdEigenDokument");
  EXPECT_THAT(desk.texts(), HasText("Serienbrief.frx"));
  // The second attempt goes through editing instead of opening and is cancelled at the file
  // chooser. The letter chosen first must survive it.
  user.willChoose({"Vorhandene bearbeiten", "Briefe"});
  user.willChooseFile("");
  desk.click("cmdEigenDokument");
  EXPECT_THAT(desk.texts(), HasText("Serienbrief.frx"));
  // The cancelled attempt must not leave the desk in its editing state, and the user must still be
  // able to go on with the earlier letter.
  EXPECT_THAT(desk.texts(), testing::Not(HasText("Bericht bearbeiten")));
  EXPECT_TRUE(desk.isEnabled("cmdWeiter"));
}

TEST_F(MailMergeWindows, TheDeliveredLetterGreetsEachRecipientAndTheEnvelopeNamesTheSender) {
  const QString source = mailMergeFolder("Datenquellen") + "/anreden.dbf";
  Rows<Addressee> rows;
  // One recipient with a title, one without, a firm, and one whose name consists of an ideographic
  // space and a blank, which looks empty without being an empty string.
  for (const auto& [anrede, titel, name] : {std::tuple("Herr", "Mag.", "Auer"), std::tuple("Frau", "", "Berger"),
                                            std::tuple("Firma", "", "Czerny KG"), std::tuple("Herr", "", "\u3000 ")}) {
    rows.push_back(Row<Addressee>{Addressee::anrede.to(anrede), Addressee::titel.to(titel), Addressee::name_a.to(name),
                                  Addressee::strasse.to("Weg 1"), Addressee::plz.to("4020"),
                                  Addressee::ort.to("Linz")});
  }
  saveSelection(source, workingList(rows));
  const Screen desk = open(windows::deskmail, {.source = {source, 4}});
  // Runs one print from the choice of the layout to the finished output. The range dialog and the
  // answer "Anzeigen" are prepared before cmdWeiter is clicked, since that click brings up both.
  // The desk is reused, so a second call replaces the layout of the first.
  const auto printWith = [&](const QString& kind, const QString& layout) {
    user.willChoose({"Vorhandene öffnen", kind});
    user.willChooseFile(layout);
    desk.click("cmdEigenDokument");
    user.inDialog("wBereich", [](Screen range) { range.click("cmdWeiter"); });
    user.willAnswer("Anzeigen");
    desk.click("cmdWeiter");
    return printed();
  };
  const QString letters = printWith("Briefe", mailMergeFolder("Briefe") + "/Serienbrief.frx");
  EXPECT_THAT(letters, testing::AllOf(HasText("Sehr geehrter Herr Mag. Auer,"), HasText("Sehr geehrte Frau Berger,"),
                                      HasText("Sehr geehrte Damen und Herren,"), testing::Not(HasText("Kundin"))));
  // Whom the shop cannot name it greets as it greets a firm.
  EXPECT_EQ(letters.count("Sehr geehrte Damen und Herren,"), 2) << letters.toStdString();
  // This is what the fourth recipient would get if the greeting were built from the anrede Herr
  // without looking at the name.
  EXPECT_THAT(letters, testing::Not(HasText("Herr ,")));
  const QString envelopes = printWith("Umschläge", mailMergeFolder("Umschläge") + "/Umschlag.frx");
  // The recipients all live in another street, so this one comes from the sender and has to appear
  // once on each of the four envelopes.
  EXPECT_EQ(envelopes.count("Kastanienplatz 5"), 4) << envelopes.toStdString();
}

TEST_F(MailMergeWindows, LettersEnvelopesAndLabelsPrintTheNamesAsTyped) {
  const QString source = mailMergeFolder("Datenquellen") + "/polen.dbf";
  // Polish letters and Arabic script do not fit together in one single-byte Windows code page. A
  // conversion on the way to the printer would commonly leave question marks, so none may appear
  // in the print.
  saveSelection(source, workingList(Rows<Addressee>{
                            Row<Addressee>{Addressee::anrede.to("Herr"), Addressee::name_a.to("Kowalski"),
                                           Addressee::vorname.to("Michał"), Addressee::strasse.to("ulica Łąkowa 5"),
                                           Addressee::plz.to("90-001"), Addressee::ort.to("Łódź")},
                            Row<Addressee>{Addressee::anrede.to("Herr"), Addressee::name_a.to("العلي"),
                                           Addressee::vorname.to("محمد"), Addressee::strasse.to("شارع الملك فهد 12"),
                                           Addressee::plz.to("90-002"), Addressee::ort.to("Gdańsk")}}));
  const Screen desk = open(windows::deskmail, {.source = {source, 2}});
  // The kind serves twice, as the answer in the chooser and as the name of the folder that holds
  // the layout.
  for (const auto& [kind, layout] :
       {std::pair("Briefe", "/Serienbrief.frx"), std::pair("Umschläge", "/Umschlag.frx"),
        std::pair("Adressetiketten", "/Adressetiketten.lbx"), std::pair("Listen", "/Adressliste.frx")}) {
    user.willChoose({"Vorhandene öffnen", kind});
    user.willChooseFile(mailMergeFolder(kind) + layout);
    desk.click("cmdEigenDokument");
    user.inDialog("wBereich", [](Screen range) { range.click("cmdWeiter"); });
    user.willAnswer("Anzeigen");
    desk.click("cmdWeiter");
    // The post code below a street in Arabic script reads as it was typed.
    EXPECT_THAT(printed(), testing::AllOf(HasText("Michał"), HasText("ulica Łąkowa 5"), HasText("Łódź"),
                                          HasText("90-002 Gdańsk"), testing::Not(HasText("?"))))
        << kind;
  }
}

TEST_F(MailMergeWindows, RemovingAndAppendingRowsAreWrittenAtOnce) {
  const QString path = mailMergeFolder("Datenquellen") + "/packen.dbf";
  const QString other = mailMergeFolder("Datenquellen") + "/dazu.dbf";
  Rows<Names> rows;
  for (const QString name : {"Auer", "Berger", "Czerny"}) rows.push_back(Row<Names>{Names::name_a.to(name)});
  saveSelection(path, workingList(rows));
  saveSelection(other, workingList(Rows<Names>{Row<Names>{Names::name_a.to("Dorn")}}));
  user.inDialog("wEditMail", [this, path, other](Screen editor) {
    editor.click("cmdNext");
    editor.click("cmdMark");
    // The confirmation has to be waiting before the click that asks for it.
    user.willAnswer("Ja");
    editor.click("cmdDelete");
    // Read while the editor is still open: Berger, the marked row, has already left the file, and
    // the others keep their order.
    EXPECT_EQ(dbaseLinesWithMarks(path).mid(1), QStringList({" |Auer", " |Czerny"}));
    user.willChooseFile(other);
    // The rows of the other source go behind those that are left, so Dorn comes last in the final
    // check.
    editor.click("cmdAppend");
    editor.click("zurück");
  });
  DoFormRetVal(windows::editmail, {path, 3});
  EXPECT_EQ(dbaseLinesWithMarks(path).mid(1), QStringList({" |Auer", " |Czerny", " |Dorn"}));
}

TEST_F(MailMergeWindows, TheDataSourceOpenInTheEditorIsNotAppendedToItself) {
  const QString path = mailMergeFolder("Datenquellen") + "/selbst.dbf";
  saveSelection(path,
                workingList(Rows<Names>{Row<Names>{Names::name_a.to("Auer")}, Row<Names>{Names::name_a.to("Berger")}}));
  user.inDialog("wEditMail", [this, path](Screen editor) {
    // The chooser returns the very file that the editor has open.
    user.willChooseFile(path);
    editor.click("cmdAppend");
    EXPECT_THAT(user.told(), HasText("Datei bereits geöffnet"));
    editor.click("zurück");
  });
  DoFormRetVal(windows::editmail, {path, 3});
  // The refusal must leave the rows as they were, neither doubled nor marked.
  EXPECT_EQ(dbaseLinesWithMarks(path).mid(1), QStringList({" |Auer", " |Berger"}));
  // Once the window is closed, the editor must no longer hold the file.
  EXPECT_TRUE(isChosenFileFree(path)) << "the editor is closed";
}

}  // namespace
}  // namespace messaging
