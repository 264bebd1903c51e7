#include <QScopedValueRollback>

#include "core/files.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/settings.h"
#include "driver/window_test.h"
#include "formats/excel_workbook.h"
#include "messaging/mailmerge/windows/word_hand_over.h"
#include "platform/opener.h"
#include "support/independent_readers.h"

namespace messaging {
namespace {

/// What another reader finds in a main document: its merge fields, the greeting's IF fields (by the salutation, and
/// without a name), the data link and the kind of document, one to a line.
QString readBack(const QString& path) {
  const QString script = R"(
import re, sys, zipfile
import xml.etree.ElementTree as tree
w = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'
with zipfile.ZipFile(sys.argv[1]) as document:
    body = tree.fromstring(document.read('word/document.xml'))
    codes = ''.join(text.text for text in body.iter(w + 'instrText'))
    print('fields', ' '.join(re.findall(r'MERGEFIELD (\w+)', codes)))
    print('if', 'IF' in codes and '= "Herr" "Sehr geehrter Herr " "Sehr geehrte Frau "' in codes)
    print('unnamed', re.search(r'IF "\s*MERGEFIELD name_a\s*" = "" "Sehr geehrte Damen und Herren," "\s*IF\s+'
                               r'MERGEFIELD anrede\s+= "Herr" .*MERGEFIELD name_a\s*,"', codes) is not None)
    settings = tree.fromstring(document.read('word/settings.xml'))
    merge = settings.find(w + 'mailMerge')
    print('type', merge.find(w + 'mainDocumentType').get(w + 'val'))
    print('connection', merge.find(w + 'connectString').get(w + 'val'))
    print('query', merge.find(w + 'query').get(w + 'val'))
    links = tree.fromstring(document.read('word/_rels/settings.xml.rels'))
    print('source', [link.get('Target') for link in links][0])
)";
  return runPython(script, {path});
}

class WordHandOver : public EmptyWindowTest {
 protected:
  QString folder = programPath("Serienbrief");
  WordMerge merge{.document = folder + "/Dokumente/Brief.docx", .dataSheet = folder + "/Datenquellen/kunden.xls"};
  QScopedValueRollback<Settings> settings{oSettings};
  RecordingOpener opener;
};

TEST_F(WordHandOver, TheQueryNamesTheSheetAsTheWorkbookStoresIt) {
  for (const QString& name : {"Michał Łódź 😀 Kunden", "Kunden `Mai`", "Kunden.2026!", "Rene\u0301 Mu\u0308ller"}) {
    merge.dataSheet = folder + "/Datenquellen/" + name + ".xls";
    ExcelWorkbook book({{"name_a"}});
    book.addRow({"Huber"});
    book.save(merge.dataSheet);
    EXPECT_TRUE(mergeInWord(merge));
    const QString sheet =
        runPython("import sys, xlrd; print(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).name)", {merge.dataSheet});
    EXPECT_THAT(readBack(merge.document), HasText("\nquery SELECT * FROM `" + sheet + "$`\n")) << name;
    EXPECT_FALSE(sheet.contains('`') || sheet.contains('.') || sheet.contains('?')) << sheet;
  }
}

TEST_F(WordHandOver, NewDocumentHasTheAddressBlockAndTheLinkToTheSheet) {
  merge.kind = WordMerge::Kind::MailingLabels;
  EXPECT_TRUE(mergeInWord(merge));
  const QString expected = QString(
                               "fields anrede titel name_a vorname strasse plz ort name_a anrede name_a\n"
                               "if True\n"
                               "unnamed True\n"
                               "type mailingLabels\n"
                               "connection Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1\n"
                               "query SELECT * FROM `kunden$`\n"
                               "source file://%1")
                               .arg(merge.dataSheet);
  EXPECT_EQ(readBack(merge.document), expected);
  EXPECT_EQ(opener.opened, QStringList{merge.document});
}

TEST_F(WordHandOver, AnExistingLinkIsKeptReplacedOrLeftAfterAsking) {
  mergeInWord(merge);
  const QByteArray first = readFile(merge.document);
  merge.newDocument = false;
  merge.dataSheet = folder + "/Datenquellen/neu.xls";

  user.willAnswer("Abbrechen");
  EXPECT_FALSE(mergeInWord(merge));
  user.willAnswer("Öffnen");
  EXPECT_TRUE(mergeInWord(merge));
  EXPECT_EQ(readFile(merge.document), first);
  EXPECT_EQ(user.told().count(C_DATASOURCE1_LOC), 2);

  user.willAnswer("Neu");
  EXPECT_TRUE(mergeInWord(merge));
  const QString links = readBack(merge.document);
  EXPECT_TRUE(links.contains("query SELECT * FROM `neu$`")) << links.toStdString();
  // The address block is not added a second time.
  EXPECT_TRUE(links.startsWith("fields anrede titel name_a vorname strasse plz ort name_a anrede name_a\n"));
  EXPECT_EQ(opener.opened.size(), 3);

  merge.checkDataSource = false;
  merge.dataSheet = folder + "/Datenquellen/ohne.xls";
  EXPECT_TRUE(mergeInWord(merge));
  EXPECT_TRUE(readBack(merge.document).contains("`ohne$`"));
}

TEST_F(WordHandOver, TheImportKindChangesOnlyTheConnection) {
  oSettings.wordimportart = "DDE";
  EXPECT_EQ(dataLinkOf(merge.dataSheet).connection, "Gesamtes Tabellenblatt");
  oSettings.wordimportart = "ODBC";
  EXPECT_EQ(dataLinkOf(merge.dataSheet).connection, "DSN=Excel-Dateien;DBQ=" + merge.dataSheet);
  EXPECT_EQ(dataLinkOf(merge.dataSheet).query, "SELECT * FROM `kunden$`");
}

TEST_F(WordHandOver, TheQueryNamesTheSheetThatTheWorkbookHolds) {
  for (const QString& name : {"Serienbrief Brillenträger Dezember 2026", "Kunden [alt] 'A'"}) {
    const QString sheet = folder + "/Datenquellen/" + name + ".xls";
    ExcelWorkbook workbook({{"name_a"}});
    workbook.addRow({QString("Huber")});
    workbook.save(sheet);
    const QString names =
        runPython("import sys, xlrd\nprint(xlrd.open_workbook(sys.argv[1]).sheet_names()[0])", {sheet});
    EXPECT_EQ(dataLinkOf(sheet).query, "SELECT * FROM `" + names.trimmed() + "$`");
  }
}

TEST_F(WordHandOver, WithoutAddressFieldsADocumentStaysWithoutFields) {
  merge.addFields = false;
  mergeInWord(merge);
  EXPECT_TRUE(readBack(merge.document).startsWith("fields \n"));
}

TEST_F(WordHandOver, AMergeIsRefusedWhereTheSheetWouldNotHoldEveryRecipient) {
  ExcelWorkbook book({{"name_a"}});
  for (size_t row = 0; row < wordRecipientLimit; ++row) book.addRow({"Huber"});
  book.save(merge.dataSheet);
  const QString sheets = "import sys, xlrd; print(xlrd.open_workbook(sys.argv[1]).nsheets)";
  EXPECT_EQ(runPython(sheets, {merge.dataSheet}).trimmed(), "1");
  EXPECT_NO_THROW(checkWordRecipients(wordRecipientLimit));
  book.addRow({"Maier"});
  book.save(merge.dataSheet);
  EXPECT_EQ(runPython(sheets, {merge.dataSheet}).trimmed(), "2");
  try {
    checkWordRecipients(wordRecipientLimit + 1);
    ADD_FAILURE() << "a merge that reaches only the first sheet";
  } catch (const Refusal& refusal) {
    EXPECT_THAT(refusal.message(), HasText("höchstens 16.383 Empfänger, ausgewählt sind 16.384"));
  }
}

}  // namespace
}  // namespace messaging
