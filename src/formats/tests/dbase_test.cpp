/*
 * Saves dBase tables as real files and reads them back, partly with an independent reader, so that
 * a mistake shared by writer and reader shows. Other tests build or damage files byte by byte and
 * expect exact values or an error. Each test has its own temporary folder.
 */
#include "core/error.h"
#include "core/files.h"
#include "core/folder.h"
#include "formats/binary.h"
#include "formats/dbase/dbase_file.h"
#include "support/independent_readers.h"
#include "support/test.h"

namespace {

using enum DbaseType;

class Dbase : public testing::Test {
 protected:
  // The first name is longer than its 6 characters and comes back as "Müller". The second record
  // gives one value, so the others are read as empty.
  static DbaseTable sample(const DbaseOptions& options = {}) {
    DbaseTable table({{"name", Character, 6}, {"preis", Numeric, 5, 2}, {"tag", Date}, {"da", Logical}, {"bem", Memo}},
                     options);
    table.append({"Müller-Lang", -1.25_dec, QDate(2026, 12, 24), true, "Größe\r\n52"});
    table.append({"Weg"});
    return table;
  }

  std::vector<DbaseRecord> readAll() const {
    std::vector<DbaseRecord> records;
    for (DbaseReader reader(held(), name); auto record = reader.next();) records.push_back(*record);
    return records;
  }

  /// The folder of the table, held.
  Folder held() const { return *Folder::at(folder.path()); }

  QTemporaryDir folder;
  QString name = "ware.dbf";
  // Declared after folder and name, from which it is made: members are initialised in this order.
  QString path = folder.filePath(name);
};

TEST_F(Dbase, AnExistingFileKeepsItsCodePageAndDialectWhenItIsChanged) {
  const QString longMemo(700, u'ö');
  for (const DbaseOptions options :
       {DbaseOptions{}, {.codePage = CodePage::Dos850}, {CodePage::Dos437, DbaseDialect::Extended}}) {
    sample(options).save(held(), name);
    // No options here: the code page and the dialect have to come from the file itself.
    DbaseTable table = DbaseTable::load(held(), name);
    table.set(1, table.structure().indexOf("Preis"), qint64(12));
    table.setDeleted(2);
    table.append({"Öz", 0.5_dec, QDate(), false, longMemo});
    table.save(held(), name);

    EXPECT_EQ(dbaseLines(path),
              QStringList({"NAME|PREIS|TAG|DA|BEM", "Müller|12|24.12.2026|T|Größe\r\n52", "Öz|0.5||F|" + longMemo}));
    // The independent reader leaves out the deleted record, while this one returns it with its
    // flag: record 2, counted from 1, is records[1].
    const auto records = readAll();
    ASSERT_EQ(records.size(), 3);
    EXPECT_TRUE(records[1].deleted);
    EXPECT_EQ(records[1].values, PlainValues({"Weg", Decimal(), QDate(), false, ""}));
    EXPECT_EQ(records[2].values, PlainValues({"Öz", 0.5_dec, QDate(), false, longMemo}));
  }
}

TEST_F(Dbase, BinaryAndWideNumbersSurvive) {
  DbaseTable table({{"i", Integer},
                    {"t", DateTime},
                    {"y", Currency},
                    {"b", Double},
                    {"f", Float, 4, 2},
                    {"ean", Numeric, 14},
                    {"m", Memo}});
  // Some values lie at a limit: -0.25 fits the 4 characters of f only without its leading zero,
  // and the 14 digits of ean exceed 32 bits.
  const PlainValues values{qint64(-7), QDateTime({2026, 3, 1}, {14, 5, 9}), -12.3456_dec, 2.5_dec,
                           -0.25_dec,  qint64(40'123'456'789'012),          "x"};
  table.append(values);
  table.save(held(), name);
  EXPECT_EQ(dbaseLines(path).value(1), "-7|01.03.2026 14:05:09|-12.3456|2.5|-0.25|40123456789012|x");
  EXPECT_EQ(readAll().at(0).values, values);
  // With two decimals, 10.00 needs 5 characters where f has 4. In the next line, 2^31 is one more
  // than a signed 32-bit integer holds.
  EXPECT_THROW(table.set(1, 4, 10_dec), Refusal);
  EXPECT_THROW(table.set(1, 0, qint64(1) << 31), Refusal);
}

TEST_F(Dbase, ReadsAndExtendsAForeignFileWithCountedMemosAndNoCodePage) {
  // The header takes 32 bytes, two fields of 32 and an end mark, 97 in all; a record has 1 + 4 +
  // 10 = 15. The memo starts at block 1, byte 512, and its length 11 includes the 8 bytes before
  // the text, so "Dom" belongs to it and "rest" does not.
  runPython(R"(
import struct, sys
field = lambda name, kind, width: struct.pack('<11sc4xB15x', name, kind, width)
head = struct.pack('<4BIHH20x', 0x8B, 99, 1, 1, 1, 97, 15) + field(b'ORT', b'C', 4) + field(b'BEM', b'M', 10) + b'\r'
open(sys.argv[1] + '/ware.dbf', 'wb').write(head + ' Köln0000000001'.encode('cp850'))
open(sys.argv[1] + '/WARE.DBT', 'wb').write(struct.pack('<I16xH490xII', 2, 512, 0x8FFFF, 11) + b'Domrest')
)",
            {folder.path()});
  DbaseTable table = DbaseTable::load(held(), name, {.codePage = CodePage::Dos850});
  EXPECT_EQ(table.record(1).values, PlainValues({"Köln", "Dom"}));
  table.append({"Ulm", "Turm"});
  table.save(held(), name);
  EXPECT_EQ(readAll().at(1).values, PlainValues({"Ulm", "Turm"}));
  // The memos stay in WARE.DBT, the name they were found under. The check needs a file system that
  // tells capital from small letters.
  EXPECT_FALSE(QFile::exists(folder.filePath("ware.dbt")));
  // Named with its folder from the folder above, the table finds its memos there too.
  const QDir above = QFileInfo(folder.path()).dir();
  EXPECT_EQ(DbaseTable::load(*Folder::at(above.path()), above.relativeFilePath(path), {.codePage = CodePage::Dos850})
                .record(2)
                .values,
            PlainValues({"Ulm", "Turm"}));
}

TEST_F(Dbase, DamageIsAnErrorAndNeverACrash) {
  for (const DbaseDialect dialect : {DbaseDialect::Classic, DbaseDialect::Extended}) {
    sample({.dialect = dialect}).save(held(), name);
    for (const QString& file : {path, folder.filePath(MemoFile::nameFor(held(), name, dialect))}) {
      const QByteArray whole = readFile(file);
      const auto isRefused = [&](const QByteArray& bytes) {
        QFile opened(file);
        // Unbuffered, so that the bytes are in the file when readAll opens it, while this handle
        // is still open.
        EXPECT_TRUE(opened.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && opened.write(bytes) == bytes.size());
        try {
          return readAll().empty();
        } catch (const Error& error) {
          return error.message().contains("ware.dbf");
        }
      };
      // A table may lack its last byte, the end mark after the records; in the memo file, what
      // follows the closing "52" of the text may be missing.
      const qsizetype needed = file == path ? whole.size() - 1 : whole.indexOf("52") + 2;
      for (qsizetype at = 0; at < needed; ++at) {
        EXPECT_TRUE(isRefused(whole.left(at))) << file << " cut at " << at;
        // A changed byte may still read as something valid, so the result is ignored; a crash or
        // an exception other than Error fails the test.
        for (const char garbage : {'\0', '\xFF'}) isRefused(QByteArray(whole).replace(at, 1, &garbage, 1));
      }
      // Also puts the whole file back, so that the memo file is next damaged beside an intact
      // table.
      EXPECT_FALSE(isRefused(whole));
    }
  }
}

TEST_F(Dbase, AValueThatCannotBeSoIsRefusedAndAnEmptyOneStaysEmpty) {
  const DbaseField price{"preis", Numeric, 10, 2}, day{"tag", Date}, moment{"t", DateTime}, memo{"bem", Memo};
  const std::optional<PlainValue> refused;
  const struct {
    DbaseField field;
    QByteArray bytes;
    std::optional<PlainValue> value;
  } cases[] = {
      {price, "          ", Decimal()},  // as dBase stores an empty number
      {price, QByteArray(10, '\0'), Decimal()},
      {price, "   1234.50", 1234.5_dec},
      {price, "**********", refused},  // a number too wide for the field
      {price, "*  1234.50", refused},
      {day, "        ", QDate()},
      {day, "00000000", QDate()},
      {day, "20261224", QDate(2026, 12, 24)},
      {day, "20261324", refused},
      {day, "2026ab24", refused},
      {day, "20260230", refused},
      {day, "2026 224", refused},
      {moment, packed<qint32>(0, 0), QDateTime()},
      {moment, packed<qint32>(2461000, 86'399'999), QDateTime(QDate::fromJulianDay(2461000), {23, 59, 59, 999})},
      {moment, packed<qint32>(2461000, 86'400'000), refused},
      {memo, "          ", ""},
      {memo, "      12ab", refused},
  };
  for (const auto& [field, bytes, value] : cases) {
    DbaseTable table({field});
    table.append();
    table.save(held(), name);
    QByteArray file = readFile(path);
    // The record begins right after the header, and the 1 skips its deletion flag, so the bytes
    // replace just the field.
    writeFileWhole(path, file.replace(table.structure().header.size() + 1, bytes.size(), bytes));
    PlainValues read;
    const QString error = errorOf([&] { read = DbaseReader(held(), name).next()->values; });
    if (value) {
      EXPECT_EQ(read, PlainValues({*value})) << error << bytes.toHex().toStdString();
    } else {
      EXPECT_THAT(error, HasText("Satz 1: Das Feld " + field.name.toUpper() + " enthält einen unlesbaren Wert."))
          << bytes.toHex().toStdString();
    }
  }
}

TEST_F(Dbase, AFailedSaveLeavesTheMemosAsTheyWere) {
  // A folder in the table's place makes the save fail, although the memo file beside it could be
  // written.
  QDir().mkdir(path);
  writeFileWhole(folder.filePath("ware.dbt"), "former");
  EXPECT_THROW(sample().save(held(), name), Error);
  EXPECT_EQ(readFile(folder.filePath("ware.dbt")), "former");
}

}  // namespace
