/*
 * Writes typed rows to dBase files and workbooks in a temporary folder and compares what is in
 * them, line by line, with the expected text. One set of labels serves the tests: a full row and
 * one with most fields unset, which must come out as empty columns. The test of the foreign file
 * builds on itself, each change starting from the rows the one before has left.
 */
#include "core/error.h"
#include "data/dbase_rows.h"
#include "data/excel_export.h"
#include "formats/dbase/dbase_file.h"
#include "support/dbase_files.h"
#include "support/folders.h"
#include "support/independent_readers.h"
#include "support/test.h"

namespace {

// The two bezeichnung names agree in their first ten characters, the most a dBase field name can
// have, so the file has to tell them apart as BEZEICHNUN and BEZEICHNU2.
struct Label {
  FIELDS(Label);
  INT_FIELD(art_nr, 8);
  TEXT_FIELD(bezeichnung_kurz, 10);
  TEXT_FIELD(bezeichnung_lang, 30);
  DECIMAL_FIELD(preis, 8, 2);
  DATE_FIELD(datum);
  MEMO_FIELD(bem);
};

class FileRows : public testing::Test {
 protected:
  QTemporaryDir folder;
  QString path = folder.filePath("etikett.dbf");
  Rows<Label> labels{{Label::art_nr.to(7), Label::bezeichnung_kurz.to("Öse"), Label::bezeichnung_lang.to("Öse, groß"),
                      Label::preis.to(1.5_dec), Label::datum.to({2026, 12, 24}), Label::bem.to("neu")},
                     {Label::art_nr.to(8), Label::preis.to(99)}};
};

TEST_F(FileRows, LongNamesFindTheirFieldsAgain) {
  writeDbase(fileAt(path), labels);
  EXPECT_EQ(dbaseLines(path), QStringList({"ART_NR|BEZEICHNUN|BEZEICHNU2|PREIS|DATUM|BEM",
                                           "7|Öse|Öse, groß|1.5|24.12.2026|neu", "8|||99||"}));
  const auto cheap = readDbase<Label>(fileAt(path), Label::preis < 10);
  ASSERT_EQ(cheap.size(), 1);
  EXPECT_EQ(cheap[0][Label::bezeichnung_lang], "Öse, groß");

  const QString copy = folder.filePath("kopie.dbf");
  writeDbase(fileAt(copy), openDbase(fileAt(path)));
  EXPECT_EQ(dbaseLines(copy), dbaseLines(path));
}

TEST_F(FileRows, AForeignFileKeepsItsStructure) {
  // The file lacks most fields of Label, has one that Label doesn't know, and keeps art_nr as
  // text. Its preis has four characters with one decimal, so 99.9 is the highest price that fits.
  DbaseTable foreign(
      {{"preis", DbaseType::Numeric, 4, 1}, {"fremd", DbaseType::Character, 5}, {"art_nr", DbaseType::Character, 6}});
  foreign.append({2_dec, "bleib", "12"});
  saveTableAt(foreign, path);

  appendToDbase(fileAt(path), labels);
  Rows<Label> rows = readDbase<Label>(fileAt(path));
  // The rows are 12, 7 and 8, so this deletes 7. Deleting moves no record: the row read earlier
  // can still be updated, and 8 remains record 3 although it is now the second row.
  deleteDbaseRows(fileAt(path), {rows.at(1)});
  updateDbaseRows(fileAt(path), {rows.at(0).set(Label::preis, 3)});
  const QStringList expected{"PREIS|FREMD|ART_NR", "3|bleib|12", "99||8"};
  EXPECT_EQ(dbaseLines(path), expected);
  EXPECT_EQ(openDbase<Label>(fileAt(path)).rows().at(1).recno(), 3);

  // 100.0 needs five characters where the field has four. The first row would fit, yet the refusal
  // must leave the whole file as it was.
  EXPECT_THROW(replaceDbaseRows(fileAt(path), {labels[0], Row<Label>{Label::preis.to(100)}}), Refusal);
  EXPECT_EQ(dbaseLines(path), expected);
  replaceDbaseRows(fileAt(path), {labels[0]});
  EXPECT_EQ(dbaseLines(path), QStringList({"PREIS|FREMD|ART_NR", "1.5||7"}));
}

TEST_F(FileRows, AWorkbookFollowsTheCursorsOrder) {
  const QString workbook = folder.filePath("liste.xls");
  const auto list = workingList(labels);
  list.sortBy({Label::art_nr.descending()});
  writeExcel(fileAt(workbook), list);
  // The memo field bem gets no column in the workbook.
  EXPECT_EQ(excelLines(workbook), QStringList({"art_nr|bezeichnung_kurz|bezeichnung_lang|preis|datum", "8|||99|",
                                               "7|Öse|Öse, groß|1.5|24.12.2026"}));
  // Given columns replace the full set, and the rows come in their own order again, 7 before 8.
  writeExcel(fileAt(workbook), labels, {{Label::preis, "Preis in €"}});
  EXPECT_EQ(excelLines(workbook), QStringList({"Preis in €", "1.5", "99"}));
}

}  // namespace
