#include <QFileInfo>

#include "core/files.h"
#include "core/paths.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/messaging/mailinfo.h"
#include "driver/window_test.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/launcher.h"
#include "frame/contracts/marketing.h"
#include "frame/contracts/messaging.h"
#include "platform/opener.h"
#include "platform/programs.h"
#include "support/independent_readers.h"

namespace {

/// From the main menu through the recipient filter, the editor, the own letters, the word processor and the register.
class MailMergeWalk : public WindowTest {
 protected:
  QString sources = programPath("Serienbrief/Datenquellen");
  QString stem = "Serienbrief Brillenträger Dezember 2026";
  QString source = sources + "/" + stem + ".dbf";
  RecordingOpener opener;
};

TEST_F(MailMergeWalk, FromTheFilterToTheLettersAndTheRegister) {
  open(windows::launcher);
  oLauncher()->openprog("smsmailing");
  EXPECT_TRUE(window("deskmail").texts().contains("SMS - Mailing erstellen"));
  window("deskmail").close();
  oLauncher()->openprog("mailing");
  const Screen desk = window("deskmail");
  EXPECT_TRUE(desk.texts().contains("Ausdrucke und Direct Mailings"));

  // The filter: the customers of Linz who accept advertising.
  user.inDialog("wFiltermail", [&](Screen filter) {
    filter.grid("grdMailling").type("Feld", "Ort").type("Vergleich mit", "Linz");
    filter.click("cmdFilterSet");
    EXPECT_TRUE(filter.text("lblInfo2").startsWith("Anzahl der Felder: ")) << filter.text("lblInfo2").toStdString();
    user.willChooseFile(source);
    filter.click("cmdDataSaveUnder");
    filter.close();
  });
  desk.click("cmdDataErstellen");
  const qint64 linz = session.rows<Stamm>(Stamm::ort == "Linz" && Stamm::werbja == true).count();
  EXPECT_EQ(desk.text("lblDatenQuelleInfo3"), QString::number(linz)) << user.told().toStdString();
  EXPECT_EQ(dbaseLines(source).size(), linz + 1);

  // The editor marks the first row and keeps its layout.
  user.inDialog("wEditMail", [&](Screen editor) {
    editor.click("cmdMark");
    editor.click("speichern");
    editor.close();
  });
  desk.click("cmdDatenEdit");
  EXPECT_TRUE(QFile::exists(sources + "/" + stem + ".mem"));
  EXPECT_TRUE(dbaseLinesWithMarks(source)[1].startsWith("*"));

  // A letter for each unmarked row.
  user.willChoose({"Vorhandene öffnen...", "Briefe..."});
  user.willChooseFile(programPath("Serienbrief/Briefe/Serienbrief.frx"));
  desk.click("cmdEigenDokument");
  user.inDialog("wBereich", [&](Screen range) {
    range.choose("lstBereich", "  Nur demarkierte Datensätze");
    range.click("cmdWeiter");
  });
  user.willAnswer("Anzeigen");
  desk.click("cmdWeiter");
  EXPECT_EQ(printed().count("Mit freundlichen Grüßen"), linz - 1) << user.told().toStdString();

  // The word processor gets a new main document linked to the sheet.
  desk.choose("optDokuWahl", "Microsoft Word");
  user.willChoose({"Neues Dokument erstellen."});
  desk.click("cmdWordDokument");
  desk.type("txtDocName", "Brief Linz");
  user.inDialog("wBereich", [&](Screen range) { range.click("cmdWeiter"); });
  desk.click("cmdWeiter");
  const QString document = programPath("Serienbrief/Dokumente/Brief Linz.docx");
  EXPECT_EQ(opener.opened, QStringList{document}) << user.told().toStdString();
  const QString sheet = sources + "/" + stem + ".xls";
  EXPECT_EQ(excelLines(sheet).size(), linz + 1);
  // The main document's link names the sheet and the workbook that readers of each find.
  const QString link = runPython(R"(
import re, sys, urllib.parse, zipfile, xlrd
import xml.etree.ElementTree as tree
w = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'
with zipfile.ZipFile(sys.argv[1]) as document:
    merge = tree.fromstring(document.read('word/settings.xml')).find(w + 'mailMerge')
    links = tree.fromstring(document.read('word/_rels/settings.xml.rels'))
query = merge.find(w + 'query').get(w + 'val')
workbook = urllib.parse.unquote(urllib.parse.urlparse([link.get('Target') for link in links][0]).path)
sheet = re.fullmatch(r'SELECT \* FROM `(.*)\$`', query).group(1)
print(workbook, sheet in xlrd.open_workbook(workbook).sheet_names(), sep='\n')
)",
                                 {document});
  EXPECT_EQ(link, sheet + "\nTrue");

  // The register marks every customer of the data source.
  user.inDialog("wMailinfo", [&](Screen mailings) {
    mailings.click("cmdRegister");
    mailings.click("Erfolg +");
    mailings.click("Speichern");
  });
  desk.click("cmdOpen");
  const auto mailing = session.rows<Mailinfo>().first();
  ASSERT_TRUE(mailing) << user.told().toStdString();
  EXPECT_EQ((*mailing)[Mailinfo::mail], "A");
  EXPECT_EQ((*mailing)[Mailinfo::mailerfolg], 1);
  EXPECT_TRUE(QFile::exists(QDir::fromNativeSeparators((*mailing)[Mailinfo::mailquelle])));
  EXPECT_EQ(session.rows<Stamm>(Stamm::mailkenn == "A").count(), linz);

  // The address books' programs take the data source and the target as arguments.
  const QString programs = QCoreApplication::applicationDirPath() + "/";
  const QString ldif = shop.path(stem + ".LDIF");
  EXPECT_EQ(runProgram({programs + "yolldifexport", {source, ldif}}).exitCode, 0);
  EXPECT_EQ(readFile(ldif).count("objectclass: inetOrgPerson\r\n"), linz);
  // They work in the folder that they were started in, whichever that is.
  makeFolder(shop.path("elsewhere"));
  EXPECT_EQ(runProgram({programs + "yolldifexport", {source, ldif}, shop.path("elsewhere")}).exitCode, 0);
  EXPECT_TRUE(QFileInfo(shop.path("elsewhere/Serienbrief/Datenquellen")).isDir());
  EXPECT_EQ(runProgram({programs + "yolvcardexport", {source, shop.path(stem + ".VCF")}}).exitCode, 0);
  EXPECT_TRUE(QFile::exists(shop.path(stem + "0001.VCF")));
}

TEST_F(MailMergeWalk, TheCrmPageTellsThePeriodAndWritesTheTable) {
  DoForm(windows::kampagne, {windows::CampaignArguments::Campaign::YearlyService, QDate(2024, 1, 15)});
  EXPECT_TRUE(user.told().startsWith("von: 01.12.2022 bis 31.12.2022\nDie Auswertung hat keine Daten ergeben!"));
}

}  // namespace
