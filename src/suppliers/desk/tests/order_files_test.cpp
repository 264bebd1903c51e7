/*
 * Checks the order files and the WinGlobe table against real files in temporary folders and the
 * test shop's database. The common thread is that a file, its counter and the "S" stamp of the
 * lines change together: a failed or refused write leaves the lines open, and a line already
 * stamped is not written again. Two tests fork processes that write to the same folder at once, to
 * show that no number is drawn twice and no record is lost. The last test deals with the folders
 * of the order files and the makers' programs started on them.
 */
#include "suppliers/desk/rules/order_files.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <iostream>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/committed_files/committed_files.h"
#include "data/installation/open_shop.h"
#include "data/tables/suppliers/lief_gl.h"
#include "formats/dbase/dbase_file.h"
#include "shop/test_shop.h"
#include "support/dbase_files.h"
#include "support/folders.h"
#include "support/independent_readers.h"
#include "support/test.h"

namespace suppliers {
namespace {

using B = Bestell;

// An empty maker means no lens on that side: lens("", "ZEISS") has a left lens only. Codes,
// diameters and extras are filled for both sides regardless, so a test can see whether the values
// of a missing side are left out. Only the left side has a colour code.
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
  // Stands in for the real record builder: one short record for each lens, with the running number
  // that it is given. This makes the numbering visible in the content below.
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
  // The customer number is filled with zeros to eight places and the password with blanks to
  // eight. The ALPENGLAS line between the two Rodenstock lines uses up no running number, so the
  // third line gets 2. "Rodenstock" matches in spite of its case, and the closing record has no
  // line break.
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
  saveTableAt(DbaseTable(fields), table);
  // The counter holds the number that the next order gets: 41 is handed out first, and after two
  // orders the file says 43.
  iniFileAt(QDir(folder.path()).filePath("winglobe.ini")).write("MAIN", "Auftragsnr", "41");
  const qint64 both = session.insert(lens("ALPENGLAS", "ALPENGLAS")).recno();
  const qint64 leftAlone = session.insert(lens("", "ZEISS")).recno();

  EXPECT_EQ(appendWinGlobeOrder(session, folder.path(), both), 41);
  EXPECT_EQ(appendWinGlobeOrder(session, folder.path(), leftAlone), 42);
  // The first handover has stamped the line "S". The refused one draws no number and appends no
  // record, as the counter and the row count below show.
  EXPECT_THROW(appendWinGlobeOrder(session, folder.path(), both), Refusal) << "a second click hands nothing over";
  EXPECT_EQ(iniFileAt(QDir(folder.path()).filePath("winglobe.ini")).value("MAIN", "Auftragsnr"), "43");
  const QStringList rows = dbaseLines(table);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0], "LIEFERANT|KOMMTEXT|STATUS|RGLASCODE|LGLASCODE|RDURCHM|LDURCHM|RZU2|LZU2|AUFTNR|DATUM");
  // The right diameter "65/70" becomes "6570" and the single left one "70" becomes "7000". The
  // left side has the colour code "BR", so its "AR" is left out, while the right side keeps its
  // own.
  EXPECT_EQ(rows[1], "ALPENGLAS|Huber|O|R1|L1|6570|7000|AR||41|24.12.2026") << "a tint leaves out the second extra";
  // The right side's code and diameter are in the row of the database but stay empty here, since
  // it has no right lens. For ZEISS the single diameter remains "70".
  EXPECT_EQ(rows[2], "ZEISS|Huber|O||L1||70|||42|24.12.2026") << "a left lens alone is an order of its own";
  EXPECT_EQ(session.rows<B>(B::status == "S").count(), 2);

  // A number that cannot be written leaves the line open, and neither the table nor the number changes.
  const qint64 third = session.insert(lens("ALPENGLAS", "")).recno();
  // A folder that is not empty takes the name under which the new version of the counter file is
  // prepared, so storing the number fails.
  const QString blocked = QDir(folder.path()).filePath(pendingNameOf("winglobe.ini"));
  QDir().mkpath(blocked + "/in the way");
  EXPECT_THROW(appendWinGlobeOrder(session, folder.path(), third), Error);
  QDir(blocked).removeRecursively();
  EXPECT_EQ((*session.findRecno<B>(third))[B::status], "O");
  EXPECT_EQ(dbaseLines(table).size(), 3);
  // The same line now goes through with 43: the failed attempt has used up no number.
  EXPECT_EQ(appendWinGlobeOrder(session, folder.path(), third), 43);

  // Without the folder set, nothing is handed over and the line stays open.
  const qint64 unset = session.insert(lens("ALPENGLAS", "")).recno();
  try {
    appendWinGlobeOrder(session, "", unset);
    ADD_FAILURE() << "handed over without a folder";
  } catch (const Error& error) {
    // The two blanks in a row are where the name of the folder would stand; it is empty here.
    EXPECT_EQ(error.message(), "Das Verzeichnis  kann nicht angelegt werden.");
  }
  EXPECT_EQ((*session.findRecno<B>(unset))[B::status], "O");

  EXPECT_EQ(winGlobeDiameter("Zeiss", "60/65"), "6065");
  EXPECT_EQ(winGlobeDiameter("ALPENGLAS", "60/65"), "6065");
  EXPECT_EQ(winGlobeDiameter("ZEISS", "70"), "70");
}

// Two workstations hand their open lines to WinGlobe at the same moment, each in a process of its own: every line gets
// a number of its own and a record in the table, and the counter ends behind the last.
TEST_F(WinGlobeOrder, TwoWorkstationsHandingOverAtOnceDrawEachNumberOnceAndLoseNoOrder) {
  // Two desks with 20 lines each make 40 orders, so the numbers run from 41 to 80 and the counter
  // ends at 81.
  constexpr int perDesk = 20;
  QTemporaryDir folder;
  const QString table = QDir(folder.path()).filePath("auftragwg.dbf");
  saveTableAt(DbaseTable({{"lieferant", DbaseType::Character, 20}, {"auftnr", DbaseType::Numeric, 8}}), table);
  iniFileAt(QDir(folder.path()).filePath("winglobe.ini")).write("MAIN", "Auftragsnr", "41");
  std::array<std::vector<qint64>, 2> lines;
  // All lines are stored before the first fork, so that the processes compete in the handover
  // alone.
  for (std::vector<qint64>& desk : lines)
    for (int each = 0; each < perDesk; ++each) desk.push_back(session.insert(lens("ALPENGLAS", "")).recno());

  std::array<pid_t, 2> desks;
  for (size_t desk = 0; desk < desks.size(); ++desk) {
    desks[desk] = fork();
    // The parent goes on to start the next desk. The child carries on below and ends at _exit, so
    // it never forks a desk itself.
    if (desks[desk] != 0) continue;
    int failed = 0;
    try {
      // Each child opens its own database connection; the one inherited through the fork would be
      // shared with the parent and the other child.
      const auto own = openShopDatabase();
      Session handing{*own};
      for (const qint64 line : lines[desk]) appendWinGlobeOrder(handing, folder.path(), line);
    } catch (const std::exception& error) {
      std::cerr << error.what() << std::endl;
      failed = 1;
    }
    // _exit skips the destructors of the test's locals, so a child does not delete the temporary
    // folder that the others still use, and it does not run on into the rest of the test.
    _exit(failed);
  }
  for (const pid_t desk : desks) {
    // Starts at -1 so that a waitpid that fails is not taken for a child that ended with 0.
    int status = -1;
    waitpid(desk, &status, 0);
    EXPECT_EQ(status, 0);
  }

  QStringList numbers;
  // Skips the header row and keeps what follows the first bar, the order number. Sorting as text
  // gives the right first and last because all numbers have two digits.
  for (const QString& row : dbaseLines(table).mid(1)) numbers << row.section('|', 1);
  numbers.sort();
  numbers.removeDuplicates();
  EXPECT_EQ(numbers.size(), 2 * perDesk) << "no number twice, no record lost";
  EXPECT_EQ(numbers.first(), "41");
  EXPECT_EQ(numbers.last(), QString::number(40 + 2 * perDesk));
  EXPECT_EQ(iniFileAt(QDir(folder.path()).filePath("winglobe.ini")).value("MAIN", "Auftragsnr"),
            QString::number(41 + 2 * perDesk));
  EXPECT_EQ(session.rows<B>(B::status == "S").count(), 2 * perDesk);
  EXPECT_EQ(QDir(folder.path()).entryList({"~*"}, QDir::Files | QDir::Hidden), QStringList()) << "no lock stays";
}

using FileOfTwoDesks = EmptyShopTest;

// Two desks order into a file that waits for its maker's program, as Essilor's DX3 file does: the second desk's
// records follow those that lie there, whichever desk read its lines first, and a line that the other desk ordered
// meanwhile goes into no file again.
TEST_F(FileOfTwoDesks, JoinsTheFileThatWaitsAndOrdersNoLineTwice) {
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("ESSCOM.DAT");
  // Puts the new content behind what already lies in the file; stampWritten gets it as the way to
  // join the two.
  const JoinWaiting appended = [](const QByteArray& waiting, const QByteArray& content) { return waiting + content; };
  const auto line = [&](qint64 order) { return session.insert(lens("ESSILOR", "").set(B::lf_nr, order)); };
  const Row<B> here = line(222222);
  const Row<B> there = line(111111);
  Session other;
  // The second session stamps its line first although it was inserted last. The file therefore
  // follows the order of the stamps and not that of reading.
  stampWritten(other, {*other.findRecno<B>(there.recno())}, {{*chosenFile(path, true), "111111\r\n", lyingUntilTaken}},
               appended);
  stampWritten(session, {here}, {{*chosenFile(path, true), "222222\r\n", lyingUntilTaken}}, appended);
  EXPECT_EQ(readFile(path), "111111\r\n222222\r\n");

  const Row<B> both = line(333333);
  stampWritten(other, {*other.findRecno<B>(both.recno())}, {{*chosenFile(path, true), "333333\r\n", lyingUntilTaken}},
               appended);
  try {
    // The row in `both` was read before the other session stamped it, so it still looks open. The
    // refusal shows that the stored state decides, not this copy, and "333333 again" must not
    // reach the file.
    stampWritten(session, {both}, {{*chosenFile(path, true), "333333 again\r\n", lyingUntilTaken}}, appended);
    ADD_FAILURE() << "the line ordered meanwhile is ordered again";
  } catch (const Refusal& refusal) {
    EXPECT_THAT(refusal.message(), HasText("inzwischen an einem anderen Arbeitsplatz"));
  }
  EXPECT_EQ(readFile(path), "111111\r\n222222\r\n333333\r\n");
  EXPECT_EQ(session.rows<B>(B::status == "S").count(), 3);
}

// Two workstations order into the waiting file at the same moment, each in a process of its own: the file holds each
// line's record once, none replaced by the other desk's.
TEST_F(FileOfTwoDesks, TwoProcessesOrderingAtOnceLoseNoRecord) {
  constexpr int perDesk = 10;
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("ESSCOM.DAT");
  std::array<std::vector<qint64>, 2> lines;
  qint64 order = 500000;
  // The order numbers run from 500001 to 500020, and each serves as the line's record, so a lost
  // or doubled one can be told.
  for (std::vector<qint64>& desk : lines)
    for (int each = 0; each < perDesk; ++each)
      desk.push_back(session.insert(lens("ESSILOR", "").set(B::lf_nr, ++order)).recno());
  std::array<pid_t, 2> desks;
  for (size_t desk = 0; desk < desks.size(); ++desk) {
    desks[desk] = fork();
    if (desks[desk] != 0) continue;
    int failed = 0;
    try {
      const auto own = openShopDatabase();
      Session ordering{*own};
      const JoinWaiting appended = [](const QByteArray& waiting, const QByteArray& content) {
        return waiting + content;
      };
      for (const qint64 recno : lines[desk]) {
        // The line is read through the child's own session; the parent hands over record numbers
        // only.
        const Row<B> line = *ordering.findRecno<B>(recno);
        const QByteArray record = QByteArray::number(line[B::lf_nr]) + "\r\n";
        stampWritten(ordering, {line}, {{*chosenFile(path, true), record, lyingUntilTaken}}, appended);
      }
    } catch (const std::exception& error) {
      std::cerr << error.what() << std::endl;
      failed = 1;
    }
    _exit(failed);
  }
  for (const pid_t desk : desks) {
    int status = -1;
    waitpid(desk, &status, 0);
    EXPECT_EQ(status, 0);
  }
  QList<QByteArray> records = readFile(path).split('\n');
  // The last record ends with a line break too, so the split leaves an empty piece behind it. With
  // that gone, 20 records must remain.
  records.removeAll("");
  EXPECT_EQ(records.size(), 2 * perDesk);
  // std::ranges::unique finds equal neighbours only, hence the sort. It returns the surplus tail,
  // which is empty when no record occurs twice.
  std::ranges::sort(records);
  EXPECT_EQ(std::ranges::unique(records).size(), 0) << "no record twice";
  EXPECT_EQ(session.rows<B>(B::status == "S").count(), 2 * perDesk);
}

}  // namespace
}  // namespace suppliers

namespace suppliers {
namespace {

using WinFitRun = EmptyShopTest;

TEST_F(WinFitRun, TakesTheRodenstockAccessAndStampsOnlyTheLinesWritten) {
  QTemporaryDir folder;
  // Of the three access rows one has the wrong maker and one the wrong branch. The file must carry
  // 3333 and "pw" from the third, whatever the order of the rows.
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("ALPENGLAS"), LiefGl::filiale.to(1), LiefGl::kdnum.to("1111")});
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("RODENSTOCK"), LiefGl::filiale.to(2), LiefGl::kdnum.to("2222")});
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("RODENSTOCK"), LiefGl::filiale.to(1), LiefGl::kdnum.to("3333"),
                             LiefGl::liefpass.to(seal("pw"))});
  for (const QString supplier : {"RODENSTOCK", "ALPENGLAS"}) {
    // The length of the name serves as a distinct order number: 10 for RODENSTOCK and 9 for
    // ALPENGLAS.
    session.insert(Row<B>{B::lf_nr.to(supplier.size()), B::rlieferant.to(supplier), B::rglas.to(true),
                          B::status.to("O"), B::bestart.to(1), B::filiale.to(1)});
  }
  const auto record = [](const Row<B>&, int running) { return QByteArrayList{"AG " + QByteArray::number(running)}; };
  const QString path = folder.path() + "/MDMFACT.DAT";
  // The condition covers both open lines; the maker's name narrows them to one, and the ALPENGLAS
  // line stays unstamped.
  EXPECT_EQ(sendFramedFile(session, B::status == "O", 1, "RODENSTOCK", path, record).written.size(), 1u);
  EXPECT_EQ(readFile(folder.path() + "/MDMFACT.DAT"), "!!00003333pw      AGNN AT\r\nAG 1\r\n!!00003333pw      AENN AT");
  EXPECT_EQ(session.rows<B>(B::status == "S").distinct(B::rlieferant), QStringList{"RODENSTOCK"});
  EXPECT_TRUE(QDir(folder.path() + "/sent").exists());

  // WinFit has not taken the file yet: a new order would replace it, and the lines stamped in it would never reach
  // the maker. The new one waits, and its line stays open.
  const QByteArray first = readFile(path);
  session.insert(Row<B>{B::lf_nr.to(99), B::rlieferant.to("RODENSTOCK"), B::rglas.to(true), B::status.to("O"),
                        B::bestart.to(1), B::filiale.to(1)});
  EXPECT_THROW(sendFramedFile(session, B::status == "O", 1, "RODENSTOCK", path, record), FileNotTaken);
  EXPECT_EQ(readFile(path), first);
  EXPECT_EQ(session.rows<B>(B::lf_nr == 99 && B::status == "O").count(), 1);

  // Opens all lines again and removes the waiting file, so that the next run fails at writing and
  // not because a file still waits. The final count of 0 shows that no stamp outlives a file that
  // could not be written.
  session.rows<B>().update({B::status.to("O")});
  QFile::remove(folder.path() + "/MDMFACT.DAT");
  QDir().mkpath(folder.path() + "/MDMFACT.DAT/blocked");  // a folder in the way of the file
  EXPECT_THROW(sendFramedFile(session, B::status == "O", 1, "RODENSTOCK", path, record), Error);
  EXPECT_EQ(session.rows<B>(B::status == "S").count(), 0);
}

using OrderFilePlaces = EmptyShopTest;

// Two channels may share a folder: each maker's program is started on its own files only.
TEST_F(OrderFilePlaces, StartEachMakersProgramOnlyOnTheFilesItTakes) {
  // With both settings on the same folder, the list below names it once. The Austrian folder
  // brings its "data" subfolder along.
  oSettings.OpsysPath = oSettings.EssilorDx3Path = "/orders/";
  oSettings.EssiAustria = "/austria/";
  EXPECT_EQ(orderFileFolders(), (QStringList{"/orders/", "/austria/", "/austria/data/"}));
  const std::optional<Program> opsys = makersProgramOn("/orders/yolorder.txt");
  ASSERT_TRUE(opsys);
  EXPECT_EQ(opsys->file, "/orders/opsys.exe");
  EXPECT_EQ(opsys->arguments, (QStringList{"/I", "/F" + QDir::toNativeSeparators("/orders/yolorder.txt")}));
  EXPECT_EQ(makersProgramOn("/austria/A004711.ASC").value_or(Program{}).file, "/austria/ECS050.exe");
  // Folder and file name both count: another file in the shared folder, a file in the "data"
  // subfolder and the right name in a foreign folder start nothing.
  for (const char* alone : {"/orders/ESSCOM.DAT", "/austria/data/A31122026120000.asc", "/elsewhere/yolorder.txt"})
    EXPECT_FALSE(makersProgramOn(alone)) << alone;
}

}  // namespace
}  // namespace suppliers
