/*
 * Checks the hand-over of a mail merge to Word by reading the written files with other tools:
 * Python unzips the docx and parses its XML, and xlrd opens the workbook. The fixture prepares a
 * WordMerge, an opener that records what it is asked to open and a rollback of the settings. A
 * test changes the merge or the settings, calls mergeInWord or dataLinkOf and compares the result
 * with what readBack or xlrd reports. The answers to questions must be queued with user.willAnswer
 * before the call that asks them.
 */
#include <QScopedValueRollback>

#include "core/files.h"
#include "core/folder.h"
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

/// Saves the workbook as the file of the path, making its folder.
void saveAt(const ExcelWorkbook& book, const QString& path) {
  book.save(Folder::made(folderPathOf(path)), lastNameOf(path));
}

/// What another reader finds in a main document: the merge fields of its address lines, the data link and the kind
/// of document, one to a line; then the greeting that its fields give to each recipient ("Herr|Auer": salutation and
/// name), worked out as Word merges: a MERGEFIELD gives the recipient's value, and IF its first or second text.
QString readBack(const QString& path, const QStringList& recipients = {}) {
  // The script prints five lines (fields, type, connection, query, source) and then one greeting
  // per recipient. merged keeps a stack of open fields: "begin" pushes one, "end" pops it and adds
  // its result to the text of the field around it, so an IF sees the values of its nested
  // MERGEFIELDs already in place. Text after "separate" is the result stored in the document and
  // is skipped. In result, shlex counts only double quotes as quotes and keeps an empty "" as a
  // word, so an IF has six words even when the name is empty. Paragraphs with an IF are left out
  // of the fields line.
  const QString script = R"(
import re, shlex, sys, zipfile
import xml.etree.ElementTree as tree
w = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'

def result(code, recipient):
    words = shlex.shlex(code, posix=True)
    words.quotes, words.whitespace_split = '"', True
    words = list(words)
    if words[0] == 'MERGEFIELD':
        return recipient[words[1]]
    assert words[0] == 'IF' and words[2] == '=' and len(words) == 6, words
    return words[4] if words[1] == words[3] else words[5]

def merged(paragraph, recipient):
    fields = [['', 'text']]
    for node in paragraph.iter():
        if node.tag == w + 'fldChar':
            kind = node.get(w + 'fldCharType')
            if kind == 'begin':
                fields.append(['', 'code'])
            elif kind == 'separate':
                fields[-1][1] = 'shown'
            else:
                code = fields.pop()[0]
                fields[-1][0] += result(code, recipient)
        elif (node.tag, fields[-1][1]) in ((w + 'instrText', 'code'), (w + 't', 'text')):
            fields[-1][0] += node.text or ''
    return fields[0][0]

with zipfile.ZipFile(sys.argv[1]) as document:
    body = tree.fromstring(document.read('word/document.xml'))
    paragraphs = list(body.iter(w + 'p'))
    codes = lambda paragraph: ''.join(text.text for text in paragraph.iter(w + 'instrText'))
    lines = [paragraph for paragraph in paragraphs if ' IF ' not in codes(paragraph)]
    print('fields', ' '.join(re.findall(r'MERGEFIELD (\w+)', ''.join(map(codes, lines)))))
    settings = tree.fromstring(document.read('word/settings.xml'))
    merge = settings.find(w + 'mailMerge')
    print('type', merge.find(w + 'mainDocumentType').get(w + 'val'))
    print('connection', merge.find(w + 'connectString').get(w + 'val'))
    print('query', merge.find(w + 'query').get(w + 'val'))
    links = tree.fromstring(document.read('word/_rels/settings.xml.rels'))
    print('source', [link.get('Target') for link in links][0])
    greetings = [paragraph for paragraph in paragraphs if ' IF ' in codes(paragraph)]
    for given in sys.argv[2:]:
        anrede, name_a = given.split('|')
        print(' '.join(merged(paragraph, {'anrede': anrede, 'name_a': name_a}) for paragraph in greetings))
)";
  // The path becomes argv[1] and the recipients follow it. Each of them must hold exactly one bar,
  // because the script unpacks the split into two names.
  return runPython(script, QStringList{path} + recipients);
}

// Gives each test its own merge from kunden.xls to Brief.docx. The members are initialised in the
// order of their declaration, so folder has to stand before merge, whose paths are built from it.
class WordHandOver : public EmptyWindowTest {
 protected:
  QString folder = programPath("Serienbrief");
  WordMerge merge{.document = folder + "/Dokumente/Brief.docx", .dataSheet = folder + "/Datenquellen/kunden.xls"};
  // Puts oSettings back when the test ends, so that a changed import kind doesn't reach the tests
  // that follow.
  QScopedValueRollback<Settings> settings{oSettings};
  RecordingOpener opener;
};

TEST_F(WordHandOver, TheQueryNamesTheSheetAsTheWorkbookStoresIt) {
  // The names cover letters beyond Latin-1, an emoji that takes two UTF-16 units, backticks, a dot
  // and an exclamation mark, and accents written as separate combining characters.
  for (const QString name : {"Michał Łódź 😀 Kunden", "Kunden `Mai`", "Kunden.2026!", "Rene\u0301 Mu\u0308ller"}) {
    // The document path is the same in every pass, so the query read back must be that of the
    // current sheet and not of the pass before.
    merge.dataSheet = folder + "/Datenquellen/" + name + ".xls";
    ExcelWorkbook book({{"name_a"}});
    book.addRow({"Huber"});
    saveAt(book, merge.dataSheet);
    EXPECT_TRUE(mergeInWord(merge));
    // The expected name is read from the workbook and not worked out from the file name, since the
    // two may differ for such characters.
    const QString sheet =
        runPython("import sys, xlrd; print(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).name)", {merge.dataSheet});
    EXPECT_THAT(readBack(merge.document), HasText("\nquery SELECT * FROM `" + sheet + "$`\n")) << name;
    // A backtick inside the name would end the quoted name in the query too early, and a question
    // mark would hint at a character lost in conversion.
    EXPECT_FALSE(sheet.contains('`') || sheet.contains('.') || sheet.contains('?')) << sheet;
  }
}

TEST_F(WordHandOver, NewDocumentHasTheAddressBlockAndTheLinkToTheSheet) {
  merge.kind = WordMerge::Kind::MailingLabels;
  EXPECT_TRUE(mergeInWord(merge));
  // The lines stand in the order in which the script prints them. arg replaces both places of %1
  // with the same path. This test writes no workbook, and the sheet in the query then bears the
  // file's stem, "kunden".
  const QString expected = QString(
                               "fields anrede titel name_a vorname strasse plz ort\n"
                               "type mailingLabels\n"
                               "connection Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1\n"
                               "query SELECT * FROM `kunden$`\n"
                               "source file://%1")
                               .arg(merge.dataSheet);
  // The whole text is compared: without recipients the script prints no greeting after the five
  // lines.
  EXPECT_EQ(readBack(merge.document), expected);
  EXPECT_EQ(opener.opened, QStringList{merge.document});
}

// As the delivered letters greet: a person by the salutation, a firm and a recipient without a name alike.
TEST_F(WordHandOver, TheGreetingGreetsAFirmAndARecipientWithoutANameAsTheLettersDo) {
  // "Herrn" must come out as "Herr". The last three cases leave one half empty: "|Optik Dorn" has
  // no salutation, "Herr|" and "Frau|" have no name.
  const std::pair<const char*, const char*> cases[] = {{"Herr|Auer", "Sehr geehrter Herr Auer,"},
                                                       {"Herrn|Auer", "Sehr geehrter Herr Auer,"},
                                                       {"Frau|Berger", "Sehr geehrte Frau Berger,"},
                                                       {"Familie|Czerny", "Sehr geehrte Familie Czerny,"},
                                                       {"Firma|Czerny KG", "Sehr geehrte Damen und Herren,"},
                                                       {"|Optik Dorn", "Sehr geehrte Damen und Herren,"},
                                                       {"Herr|", "Sehr geehrte Damen und Herren,"},
                                                       {"Frau|", "Sehr geehrte Damen und Herren,"}};
  EXPECT_TRUE(mergeInWord(merge));
  QStringList recipients, expected;
  // The comma operator joins both appends into one loop body, so the two lists stay in step.
  for (const auto& [recipient, greeting] : cases) recipients << recipient, expected << greeting;
  // section counts from 0, so 5 skips the lines fields, type, connection, query and source and
  // leaves the greetings, one for each case in the same order.
  EXPECT_EQ(readBack(merge.document, recipients).section('\n', 5), expected.join('\n'));
}

TEST_F(WordHandOver, AnExistingLinkIsKeptReplacedOrLeftAfterAsking) {
  mergeInWord(merge);
  // The bytes as first written are the measure for whether a later answer has touched the
  // document.
  const QByteArray first = readFile(merge.document);
  merge.newDocument = false;
  // The document still links to kunden.xls, and this difference is what brings up the question.
  merge.dataSheet = folder + "/Datenquellen/neu.xls";

  user.willAnswer("Abbrechen");
  EXPECT_FALSE(mergeInWord(merge));
  user.willAnswer("Öffnen");
  EXPECT_TRUE(mergeInWord(merge));
  // Compared after both answers: neither cancelling nor opening may write to the document.
  EXPECT_EQ(readFile(merge.document), first);
  EXPECT_EQ(user.told().count(C_DATASOURCE1_LOC), 2);

  user.willAnswer("Neu");
  EXPECT_TRUE(mergeInWord(merge));
  const QString links = readBack(merge.document);
  EXPECT_TRUE(links.contains("query SELECT * FROM `neu$`")) << links.toStdString();
  // The address block is not added a second time.
  EXPECT_TRUE(links.startsWith("fields anrede titel name_a vorname strasse plz ort\n"));
  // Three openings from four calls: the first merge, "Öffnen" and "Neu". The cancelled one opens
  // nothing.
  EXPECT_EQ(opener.opened.size(), 3);

  // No answer is queued here: without the check the link is replaced without a question.
  merge.checkDataSource = false;
  merge.dataSheet = folder + "/Datenquellen/ohne.xls";
  EXPECT_TRUE(mergeInWord(merge));
  EXPECT_TRUE(readBack(merge.document).contains("`ohne$`"));
}

// dataLinkOf goes by the setting at the time of each call, so the kind can be switched between two
// calls on the same sheet.
TEST_F(WordHandOver, TheImportKindChangesOnlyTheConnection) {
  oSettings.wordimportart = "DDE";
  EXPECT_EQ(dataLinkOf(merge.dataSheet).connection, "Gesamtes Tabellenblatt");
  oSettings.wordimportart = "ODBC";
  EXPECT_EQ(dataLinkOf(merge.dataSheet).connection, "DSN=Excel-Dateien;DBQ=" + merge.dataSheet);
  EXPECT_EQ(dataLinkOf(merge.dataSheet).query, "SELECT * FROM `kunden$`");
}

TEST_F(WordHandOver, TheQueryNamesTheSheetThatTheWorkbookHolds) {
  // The first name has 39 characters, more than the 31 that Excel allows for a sheet. The second
  // has square brackets, which Excel forbids there, and an apostrophe at the end. The stored name
  // therefore can't simply be the file's stem.
  for (const QString name : {"Serienbrief Brillenträger Dezember 2026", "Kunden [alt] 'A'"}) {
    const QString sheet = folder + "/Datenquellen/" + name + ".xls";
    ExcelWorkbook workbook({{"name_a"}});
    workbook.addRow({QString("Huber")});
    saveAt(workbook, sheet);
    const QString names =
        runPython("import sys, xlrd\nprint(xlrd.open_workbook(sys.argv[1]).sheet_names()[0])", {sheet});
    EXPECT_EQ(dataLinkOf(sheet).query, "SELECT * FROM `" + names.trimmed() + "$`");
  }
}

TEST_F(WordHandOver, WithoutAddressFieldsADocumentStaysWithoutFields) {
  merge.addFields = false;
  mergeInWord(merge);
  // The space comes from Python's print, which puts one between "fields" and the empty list of
  // names.
  EXPECT_TRUE(readBack(merge.document).startsWith("fields \n"));
}

// checkWordRecipients gets only a number and never sees the workbook. This test ties its limit to
// the point where ExcelWorkbook starts a second sheet: 16,383 recipients still give one sheet,
// 16,384 give two. If either side changes alone, it fails.
TEST_F(WordHandOver, AMergeIsRefusedWhereTheSheetWouldNotHoldEveryRecipient) {
  ExcelWorkbook book({{"name_a"}});
  for (size_t row = 0; row < wordRecipientLimit; ++row) book.addRow({"Huber"});
  saveAt(book, merge.dataSheet);
  const QString sheets = "import sys, xlrd; print(xlrd.open_workbook(sys.argv[1]).nsheets)";
  EXPECT_EQ(runPython(sheets, {merge.dataSheet}).trimmed(), "1");
  EXPECT_NO_THROW(checkWordRecipients(wordRecipientLimit));
  book.addRow({"Maier"});
  saveAt(book, merge.dataSheet);
  EXPECT_EQ(runPython(sheets, {merge.dataSheet}).trimmed(), "2");
  // Caught by hand because the text of the refusal is checked too. ADD_FAILURE reports the case in
  // which nothing was thrown.
  try {
    checkWordRecipients(wordRecipientLimit + 1);
    ADD_FAILURE() << "a merge that reaches only the first sheet";
  } catch (const Refusal& refusal) {
    EXPECT_THAT(refusal.message(), HasText("höchstens 16.383 Empfänger, ausgewählt sind 16.384"));
  }
}

}  // namespace
}  // namespace messaging
