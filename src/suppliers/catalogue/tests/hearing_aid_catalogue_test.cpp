/*
 * Tests how `hgeinlesen` loads a tab-separated article file into hgartikel.dbf. Each test writes
 * aurison.txt into a temporary folder, reads it in and compares the table as text lines, the first
 * of which holds the field names. The common thread is that a load replaces the articles
 * completely or, when it fails, leaves them as they were.
 */
#include "suppliers/catalogue/rules/hearing_aid_catalogue.h"

#include <QDir>
#include <QTemporaryDir>

#include "core/error.h"
#include "core/files.h"
#include "formats/dbase/dbase_file.h"
#include "support/independent_readers.h"
#include "support/test.h"

namespace suppliers {
namespace {

class HearingAidCatalogue : public testing::Test {
 protected:
  // Creates the two tables the catalogue needs: the supplier list with aurison.txt as its one
  // entry and an empty article table. The columns of the text files below follow the field order
  // of the article table.
  void SetUp() override {
    DbaseTable({{"lieferant", DbaseType::Character, 30}}).save(held(), "hgliefer.dbf");
    DbaseTable suppliers = DbaseTable::load(held(), "hgliefer.dbf");
    suppliers.append({QString("aurison.txt")});
    suppliers.save(held(), "hgliefer.dbf");
    DbaseTable({{"katalognr", DbaseType::Numeric, 8},
                {"modell", DbaseType::Character, 30},
                {"preis", DbaseType::Numeric, 10, 2}})
        .save(held(), "hgartikel.dbf");
  }
  QString path(const QString& name) const { return QDir(folder_.path()).filePath(name); }
  Folder held() const { return Folder::made(folder_.path()); }
  QString folder() const { return folder_.path() + "/"; }

  QTemporaryDir folder_;
};

TEST_F(HearingAidCatalogue, ReloadsTheArticlesAndSkipsTheHeading) {
  EXPECT_EQ(hearingAidCatalogueFiles(folder()), QStringList{"aurison.txt"});
  writeFileWhole(path("aurison.txt"), " katalognr \tModell\tPreis\r\n1\t\"Vivo 5\"\t1590.00\r\n2\tClassic 3\t990\r\n");
  // Loading twice shows that articles are replaced and not appended: the table still has two rows
  // afterwards. The heading is not counted, although its case and spacing differ from the field
  // names.
  for (int run = 0; run < 2; ++run) EXPECT_EQ(hgeinlesen(folder(), "aurison.txt"), 2);
  EXPECT_EQ(dbaseLines(path("hgartikel.dbf")),
            (QStringList{"KATALOGNR|MODELL|PREIS", "1|Vivo 5|1590", "2|Classic 3|990"}));
}

TEST_F(HearingAidCatalogue, KeepsTheArticlesWhenTheFileCannotBeRead) {
  writeFileWhole(path("aurison.txt"), "1\tVivo 5\t1590.00\r\n");
  hgeinlesen(folder(), "aurison.txt");
  EXPECT_THROW(hgeinlesen(folder(), "missing.txt"), Error);
  writeFileWhole(path("aurison.txt"), "1\tVivo 5\tteuer\r\n");
  EXPECT_THROW(hgeinlesen(folder(), "aurison.txt"), Error);
  // A name that leads out of the folder is refused as well.
  EXPECT_THROW(hgeinlesen(folder(), "..\\..\\etc\\passwd"), Error);
  // The field names and the one article of the first load.
  EXPECT_EQ(dbaseLines(path("hgartikel.dbf")).size(), 2);
}

TEST_F(HearingAidCatalogue, RefusesAFileWithALineThatIsCutOffOrHoldsNoValueAndNamesItsPlace) {
  // Narrows the model to 10 characters and adds a date, so that the cases below can also fail on
  // length and on the calendar.
  DbaseTable({{"katalognr", DbaseType::Numeric, 8},
              {"modell", DbaseType::Character, 10},
              {"preis", DbaseType::Numeric, 10, 2},
              {"gueltig", DbaseType::Date}})
      .save(held(), "hgartikel.dbf");
  writeFileWhole(path("aurison.txt"), "1\tVivo 5\t1590.00\t20261231\r\n");
  ASSERT_EQ(hgeinlesen(folder(), "aurison.txt"), 1);
  const QStringList stored = dbaseLines(path("hgartikel.dbf"));
  // A valid first line with new values. If a load stopped at the bad second line but kept this
  // one, the comparison with `stored` would show it.
  const QByteArray good = "1\tVivo 6\t1690.00\t20270101\r\n";
  for (const auto& [file, place] : std::vector<std::pair<QByteArray, const char*>>{
           {good + "2\tClass", "Zeile 2, Feld PREIS"},
           {good + "2\tClassic 3\t990\t20270231\r\n", "Zeile 2, Feld GUELTIG"},
           {good + "2\tClassic 3\t990\t31.02.2027\r\n", "Zeile 2, Feld GUELTIG"},
           {good + "2\tClassic 3\tteuer\t20270101\r\n", "Zeile 2, Feld PREIS"},
           {"1\tVivo 6 Plus\t1690.00\t20270101\r\n", "Zeile 1, Feld MODELL"},
           {"1\tVivo 6\t123456789.00\t20270101\r\n", "Zeile 1, Feld PREIS"},
           {QByteArray(), "Zeile 1"}}) {
    writeFileWhole(path("aurison.txt"), file);
    try {
      hgeinlesen(folder(), "aurison.txt");
      ADD_FAILURE() << "taken: " << file.toStdString();
    } catch (const Refusal& refusal) {
      EXPECT_THAT(refusal.message(), HasText("aurison.txt wurde nicht übernommen: " + QString(place)));
      EXPECT_THAT(refusal.message(), HasText("Es wurde nichts geändert."));
    }
    // Checked after every case, so a partial change is pinned to the file that caused it.
    EXPECT_EQ(dbaseLines(path("hgartikel.dbf")), stored) << file.toStdString();
  }
  // The date is accepted with dots here and as plain digits in the first load. "Hörwelt" has 7
  // characters but 8 bytes in UTF-8.
  writeFileWhole(path("aurison.txt"), "1\tHörwelt\t1690.00\t31.12.2027\r\n");
  EXPECT_EQ(hgeinlesen(folder(), "aurison.txt"), 1) << "a catalogue written in UTF-8";
  EXPECT_EQ(dbaseLines(path("hgartikel.dbf")).last(), "1|Hörwelt|1690|31.12.2027");
}

}  // namespace
}  // namespace suppliers
