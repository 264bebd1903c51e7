#include "suppliers/desk/rules/order_files.h"

#include <QDir>
#include <QTemporaryDir>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "data/committed_files/committed_files.h"
#include "data/tables/suppliers/lief_gl.h"
#include "formats/dbase/dbase_file.h"
#include "shop/test_shop.h"
#include "support/independent_readers.h"
#include "support/test.h"

namespace suppliers {
namespace {

using B = Bestell;

Row<B> lens(const QString& right, const QString& left) {
  Row<B> line{B::lf_nr.to(100031),
              B::brille.to(1),
              B::kommnr.to("4711"),
              B::kommtext.to("Huber"),
              B::rlieferant.to(right),
              B::llieferant.to(left),
              B::rglas.to(!right.isEmpty()),
              B::lglas.to(!left.isEmpty()),
              B::rdurchm.to("65/70"),
              B::ldurchm.to("70"),
              B::rglascode.to("R1"),
              B::lglascode.to("L1"),
              B::rzu1.to("HC"),
              B::rzu2.to("AR"),
              B::lzu2.to("AR"),
              B::lfarbcode.to("BR")};
  line.set(B::datum, QDate(2026, 12, 24));
  return line;
}

TEST(WinFitFile, FramesTheRecordsOfTheRodenstockLinesOnly) {
  const WinFitRecords standIn = [](const Row<B>& line, int running) {
    QByteArrayList records;
    if (line[B::rglas]) records << "AG R " + QByteArray::number(running);
    if (line[B::lglas]) records << "AG L " + QByteArray::number(running);
    return records;
  };
  const WinFitAccess access{"4711", "geheim"};
  const Rows<B> lines{lens("RODENSTOCK", "RODENSTOCK"), lens("ALPENGLAS", ""), lens("", "Rodenstock")};
  const auto [content, result] = framedFile(access, winFitCulture("D"), lines, "RODENSTOCK", standIn);
  EXPECT_EQ(result.written.size(), 2u);
  EXPECT_EQ(content, QByteArray("!!00004711geheim  AGNN DE\r\nAG R 1\r\nAG L 1\r\nAG L 2\r\n"
                                "!!00004711geheim  AENN DE"));
  EXPECT_TRUE(framedFile(access, winFitCulture("A"), {lens("ALPENGLAS", "")}, "RODENSTOCK", standIn).first.isEmpty())
      << "without a line there is no file";
  EXPECT_EQ(winFitCulture("C"), "CH");
}

using WinGlobeOrder = EmptyShopTest;

TEST_F(WinGlobeOrder, AppendsToTheTableAsItsHeaderDescribesItAndStampsTheLineOnce) {
  QTemporaryDir folder;
  const QString table = QDir(folder.path()).filePath("auftragwg.dbf");
  std::vector<DbaseField> fields;
  for (const char* name :
       {"lieferant", "kommtext", "status", "rglascode", "lglascode", "rdurchm", "ldurchm", "rzu2", "lzu2"}) {
    fields.push_back({name, DbaseType::Character, 20});
  }
  fields.push_back({"auftnr", DbaseType::Numeric, 8});
  fields.push_back({"datum", DbaseType::Date});
  DbaseTable(fields).save(table);
  IniFile(QDir(folder.path()).filePath("winglobe.ini")).write("MAIN", "Auftragsnr", "41");
  const qint64 both = session.insert(lens("ALPENGLAS", "ALPENGLAS")).recno();
  const qint64 leftAlone = session.insert(lens("", "ZEISS")).recno();

  EXPECT_EQ(appendWinGlobeOrder(session, folder.path(), both), 41);
  EXPECT_EQ(appendWinGlobeOrder(session, folder.path(), leftAlone), 42);
  EXPECT_THROW(appendWinGlobeOrder(session, folder.path(), both), Refusal) << "a second click hands nothing over";
  EXPECT_EQ(IniFile(QDir(folder.path()).filePath("winglobe.ini")).value("MAIN", "Auftragsnr"), "43");
  const QStringList rows = dbaseLines(table);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0], "LIEFERANT|KOMMTEXT|STATUS|RGLASCODE|LGLASCODE|RDURCHM|LDURCHM|RZU2|LZU2|AUFTNR|DATUM");
  EXPECT_EQ(rows[1], "ALPENGLAS|Huber|O|R1|L1|6570|7000|AR||41|24.12.2026") << "a tint leaves out the second extra";
  EXPECT_EQ(rows[2], "ZEISS|Huber|O||L1||70|||42|24.12.2026") << "a left lens alone is an order of its own";
  EXPECT_EQ(session.rows<B>(B::status == "S").count(), 2);

  // A number that cannot be written leaves the line open, and neither the table nor the number changes.
  const qint64 third = session.insert(lens("ALPENGLAS", "")).recno();
  const QString blocked = pendingFilePath(QDir(folder.path()).filePath("winglobe.ini"));
  QDir().mkpath(blocked + "/in the way");
  EXPECT_THROW(appendWinGlobeOrder(session, folder.path(), third), Error);
  QDir(blocked).removeRecursively();
  EXPECT_EQ((*session.findRecno<B>(third))[B::status], "O");
  EXPECT_EQ(dbaseLines(table).size(), 3);
  EXPECT_EQ(appendWinGlobeOrder(session, folder.path(), third), 43);

  EXPECT_EQ(winGlobeDiameter("Zeiss", "60/65"), "6065");
  EXPECT_EQ(winGlobeDiameter("ALPENGLAS", "60/65"), "6065");
  EXPECT_EQ(winGlobeDiameter("ZEISS", "70"), "70");
}

}  // namespace
}  // namespace suppliers

namespace suppliers {
namespace {

using WinFitRun = EmptyShopTest;

TEST_F(WinFitRun, TakesTheRodenstockAccessAndStampsOnlyTheLinesWritten) {
  QTemporaryDir folder;
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("ALPENGLAS"), LiefGl::filiale.to(1), LiefGl::kdnum.to("1111")});
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("RODENSTOCK"), LiefGl::filiale.to(2), LiefGl::kdnum.to("2222")});
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("RODENSTOCK"), LiefGl::filiale.to(1), LiefGl::kdnum.to("3333"),
                             LiefGl::liefpass.to(seal("pw"))});
  for (const QString supplier : {"RODENSTOCK", "ALPENGLAS"}) {
    session.insert(Row<B>{B::lf_nr.to(supplier.size()), B::rlieferant.to(supplier), B::rglas.to(true),
                          B::status.to("O"), B::bestart.to(1), B::filiale.to(1)});
  }
  const auto record = [](const Row<B>&, int running) { return QByteArrayList{"AG " + QByteArray::number(running)}; };
  const QString path = folder.path() + "/MDMFACT.DAT";
  EXPECT_EQ(sendFramedFile(session, B::status == "O", 1, "RODENSTOCK", path, record).written.size(), 1u);
  EXPECT_EQ(readFile(folder.path() + "/MDMFACT.DAT"), "!!00003333pw      AGNN AT\r\nAG 1\r\n!!00003333pw      AENN AT");
  EXPECT_EQ(session.rows<B>(B::status == "S").distinct(B::rlieferant), QStringList{"RODENSTOCK"});
  EXPECT_TRUE(QDir(folder.path() + "/sent").exists());

  session.rows<B>().update({B::status.to("O")});
  QFile::remove(folder.path() + "/MDMFACT.DAT");
  QDir().mkpath(folder.path() + "/MDMFACT.DAT/blocked");  // a folder in the way of the file
  EXPECT_THROW(sendFramedFile(session, B::status == "O", 1, "RODENSTOCK", path, record), Error);
  EXPECT_EQ(session.rows<B>(B::status == "S").count(), 0);
}

using OrderFilePlaces = EmptyShopTest;

// Two channels may share a folder: each maker's program is started on its own files only.
TEST_F(OrderFilePlaces, StartEachMakersProgramOnlyOnTheFilesItTakes) {
  oSettings.OpsysPath = oSettings.EssilorDx3Path = "/orders/";
  oSettings.EssiAustria = "/austria/";
  EXPECT_EQ(orderFileFolders(), (QStringList{"/orders/", "/austria/", "/austria/data/"}));
  const std::optional<Program> opsys = makersProgramOn("/orders/yolorder.txt");
  ASSERT_TRUE(opsys);
  EXPECT_EQ(opsys->file, "/orders/opsys.exe");
  EXPECT_EQ(opsys->arguments, (QStringList{"/I", "/F" + QDir::toNativeSeparators("/orders/yolorder.txt")}));
  EXPECT_EQ(makersProgramOn("/austria/A004711.ASC").value_or(Program{}).file, "/austria/ECS050.exe");
  for (const char* alone : {"/orders/ESSCOM.DAT", "/austria/data/A31122026120000.asc", "/elsewhere/yolorder.txt"})
    EXPECT_FALSE(makersProgramOn(alone)) << alone;
}

}  // namespace
}  // namespace suppliers
