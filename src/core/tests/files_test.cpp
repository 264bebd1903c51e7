/*
 * Checks how text, paths, file names, whole files and INI files behave at their edges, and how the
 * start builds its folders from them. The tests on the InstallationFolderTest fixture change an
 * installation below `path()` and read it back, through the functions under test or byte for byte.
 * Those on a SmallDisk are skipped where it cannot be mounted, so a run without root leaves full
 * and write-protected disks unchecked. For failures two things count: what the file holds
 * afterwards, and the German message that the user gets.
 */
#include <sys/resource.h>

#include <QLockFile>
#include <csignal>
#include <thread>

#include "core/error.h"
#include "core/ini_file.h"
#include "core/shop_folders.h"
#include "core/tests/installation_folder.h"
#include "support/folders.h"
#include "support/small_disk.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Files = InstallationFolderTest;
using Ini = InstallationFolderTest;
using StartFolders = InstallationFolderTest;

TEST(Windows1252, KeepsEveryByteAndGivesTheClosestLetterForWhatItLacks) {
  QByteArray all;
  for (int byte = 0; byte < 256; ++byte) all += char(byte);
  // All 256 values, also those to which Windows-1252 assigns no letter, must survive the way there
  // and back, or rewriting a file would change bytes nobody touched.
  EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
  // A bare \n becomes \r\n while an existing \r\n is not doubled; č and ł fall back to c and l,
  // and the emoji, two UTF-16 units long, becomes a single blank.
  EXPECT_EQ(toWindowsText("ß€„Ÿ\nč😀ł\r\n"), "\xDF\x80\x84\x9F\r\nc l\r\n");
  // Composed first: an accent typed after its letter stays on it, and one on its own goes.
  EXPECT_EQ(toWindows1252(u"Rene\u0301 Mu\u0308ller \u0301x"), "Ren\xE9 M\xFCller x");
  // The byte order mark goes, the rest is read as UTF-8, and \r\n becomes \n.
  EXPECT_EQ(fromWindowsText("\xEF\xBB\xBF\xC3\xA4\r\n"), "ä\n");
}

TEST_F(Files, StoredPathsAreFoundInAnyLetterCase) {
  appendAt(path("program/Logs/Ärger.log"), "x");
  // Relative names start at the program folder, also with a leading backslash. Parts that exist
  // take the disk's spelling, a missing one such as Neu stays as written, doubled separators
  // shrink to one, and a closing separator is kept.
  const std::pair<QString, QString> cases[] = {{"LOGS\\ärger.LOG", path("program/Logs/Ärger.log")},
                                               {"\\logs\\\\Neu\\", path("program/Logs/Neu/")},
                                               {"..\\DATAMARLO\\x", path("datamarlo/x")},
                                               {path("PROGRAM/logs"), path("program/Logs")},
                                               {" ", ""}};
  for (const auto& [stored, real] : cases) EXPECT_EQ(resolvePath(stored), real);
  EXPECT_EQ(dataPath(), path("datamarlo/"));
}

TEST_F(Files, ANameFromDataCannotLeaveItsFolder) {
  // "a/../../x" goes down one folder before it climbs two, so looking at the start of the name
  // alone would miss it.
  for (const char* name : {"..", "..\\x", "a/../../x", "\\..\\x", "C:\\x"}) EXPECT_THROW(dataPath(name), Error) << name;
  // An absolute path is not refused but placed below the data folder.
  EXPECT_EQ(dataPath("/etc/passwd"), path("datamarlo/etc/passwd"));
  EXPECT_EQ(safeFileName("..\\../Müller: \"A\"..pdf "), "Müller A.pdf");
  // Nothing usable is left of this name, and an empty one would stand for the folder itself.
  EXPECT_EQ(safeFileName("./."), "_");
  // A name made from data is never a device's and runs the way it reads.
  EXPECT_EQ(safeFileName("con.pdf"), "con_.pdf");
  EXPECT_EQ(safeFileName("LPT1"), "LPT1_");
  EXPECT_EQ(safeFileName(QString("Rechnung") + QChar(0x202E) + "fdp.exe"), "Rechnungfdp.exe");
  writeFileWhole(dataPath("BRIEF.PDF"), "x");
  // BRIEF.PDF occupies Brief.pdf too, as Windows does not tell them apart.
  EXPECT_EQ(dataFolder().freeName("Brief.pdf"), "Brief_2.pdf");
}

// A name that comes in is taken as it stands or refused, shown escaped; never trimmed to another file's.
TEST(FileNames, ThatComeInAreTakenAsTheyStandOrRefusedShownEscaped) {
  // Near misses of the refused names: a device's name counts only when it is the whole part before
  // the first dot, and COM10 is beyond the reserved COM1 to COM9.
  for (const QString name : {"Rechnung.pdf", "Auftrag Müller 2026.pdf", "console.txt", "COM10.txt", "nul-liste.pdf",
                             ".profil", "Brief an Frau Öz.docx"})
    EXPECT_EQ(fileNameRefusal(name), "") << name.toStdString();
  const std::pair<QString, const char*> refused[] = {
      {"Rechnung.pdf ", "„Rechnung.pdf “ endet mit einem Leerzeichen"},
      {"Rechnung.pdf.", "„Rechnung.pdf.“ endet mit einem Punkt"},
      {"CON", "„CON“ ist unter Windows der Name eines Geräts"},
      {"NUL.pdf", "„NUL.pdf“ ist unter Windows"},
      {"com1.tar.gz", "„com1.tar.gz“ ist unter Windows"},
      {"Lpt9 .txt", "„Lpt9 .txt“ ist unter Windows"},
      {QString("Rechnung") + QChar(0x202E) + "fdp.exe",
       "„Rechnung\\u202Efdp.exe“ enthält ein Zeichen, das die Schreibrichtung"},
      {QString("a") + QChar(0x2066) + "b.pdf", "„a\\u2066b.pdf“ enthält ein Zeichen"},
      {QString("a") + QChar(0x200F) + ".pdf", "„a\\u200F.pdf“"},
      {"zeile\nzwei.pdf", "„zeile\\u000Azwei.pdf“ enthält ein Steuerzeichen"},
  };
  for (const auto& [name, told] : refused)
    EXPECT_THAT(fileNameRefusal(name).toStdString(), testing::HasSubstr(told)) << name.toStdString();
}

TEST_F(Files, AFailureNamesTheFile) {
  writeFileWhole(path("taken"), "x");
  EXPECT_THAT([&] { readFile(path("absent")); }, ThrowsMessage<Error>(HasSubstr("absent ist nicht vorhanden")));
  // A link to itself, so opening it can never arrive at a file.
  QFile::link(path("circle"), path("circle"));
  EXPECT_THAT(
      [&] { readFile(path("circle")); },
      ThrowsMessage<Error>(HasSubstr("circle kann nicht gelesen werden. Sie ist ein Verweis, der im Kreis führt.")));
  EXPECT_THAT([&] { iniFileAt(path("taken/a.ini")).write("A", "b", 1); }, ThrowsMessage<Error>(HasSubstr("taken")));
  // Linux opens /dev/full like any file and fails each write to it for lack of space.
  EXPECT_THROW(appendAt("/dev/full", "x"), Error);
}

// A write that does not fit leaves the old file whole and says that the disk is full; at 4 KB left the lock file of a
// setting still fits, at 0 KB it does not. The sizes stay below the write buffer, where a failed flush went unseen.
// A whole file comes back holding its bytes and no room beside them: what a cache or a window keeps of a small file
// costs that file's size, not the piece in which a long one is read.
TEST_F(Files, AWholeFileReadKeepsOnlyItsOwnSize) {
  // The last size is odd, 3 MiB and 5 bytes, so that reading cannot end on a block boundary.
  for (const qsizetype size : {qsizetype(0), qsizetype(1000), qsizetype((3 << 20) + 5)}) {
    writeFileWhole(path("program/size.bin"), QByteArray(size, 'x'));
    const QByteArray read = readFile(path("program/size.bin"));
    EXPECT_EQ(read.size(), size);
    EXPECT_LE(read.capacity(), size + 64) << size;
  }
}

// Each round tries the four ways of writing on the filled disk, then makes room again and looks at
// what is left. The new contents are 9000 bytes or more, so they do not fit into 4096 either.
TEST(FullDisk, LeavesTheOldFileWholeAndSaysSo) {
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small disk needs root";
  const QString settings = disk.path("YolMain.ini"), billing = disk.path("elda/E0001.dat");
  const QByteArray oldSettings = "[Defaults]\r\nOrt=Wien\r\n" + QByteArray(3000, ';') + "\r\n";
  writeFileWhole(settings, oldSettings);
  writeFileWhole(billing, "old");
  writeFileWhole(disk.path("big.dat"), QByteArray(9000, 'b'));
  for (const qint64 left : {4096, 0}) {
    disk.leave(left);
    const auto full = ThrowsMessage<Error>(HasSubstr("der Datenträger ist voll"));
    EXPECT_THAT([&] { iniFileAt(settings).write("Defaults", "Lang", QString(9000, 'x')); }, full) << left;
    EXPECT_THAT([&] { writeFileWhole(billing, QByteArray(9000, 'n')); }, full) << left;
    EXPECT_THAT([&] { copyFile(disk.path("big.dat"), disk.path("copy.dat")); }, full) << left;
    EXPECT_THAT([&] { appendAt(billing, QByteArray(9000, 'n')); }, full) << left;
    disk.free();
    EXPECT_EQ(readFile(settings), oldSettings) << left;
    EXPECT_EQ(iniFileAt(settings).readWhole().value("Defaults", "Ort"), "Wien") << left;
    // Only the beginning is compared, because an append works on the file itself and may have
    // added a part before the disk was full.
    EXPECT_TRUE(readFile(billing).startsWith("old")) << left;
    EXPECT_FALSE(QFileInfo::exists(disk.path("copy.dat"))) << left;
    // Hidden files are counted as well: a temporary file left behind by a failed write would make
    // it two.
    EXPECT_EQ(QDir(disk.path("elda")).entryList(QDir::Files | QDir::Hidden).size(), 1) << left;
  }
  iniFileAt(settings).write("Defaults", "Lang", "kurz");
  EXPECT_EQ(iniFileAt(settings).value("Defaults", "Lang"), "kurz");
}

// A device that fails every write: nothing is put in its place, and the message names the full disk.
TEST(FullDisk, ADeviceThatFailsItsWrites) {
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << "making a device needs root";
  const QString device = disk.failingDevice();
  for (const auto& write : std::initializer_list<std::function<void()>>{[&] { writeFileWhole(device, "x"); },
                                                                        [&] { appendAt(device, "x"); }}) {
    EXPECT_THAT(write, ThrowsMessage<Error>(HasSubstr("der Datenträger ist voll")));
  }
  // A whole write that ends by renaming its temporary file over the name would have left an
  // ordinary file here.
  EXPECT_FALSE(QFileInfo(device).isFile());
}

// A write-protected export folder and a file larger than the disk takes are named in German, not in the system's words.
TEST(FileFailures, NameTheirCauseInGerman) {
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small disk needs root";
  const QString export_ = disk.path("export.csv");
  // Answers an empty text when nothing is thrown, so a write that wrongly succeeds fails the
  // comparison with the expected message.
  const auto messageOf = [](const std::function<void()>& write) {
    try {
      write();
    } catch (const Error& error) {
      return error.message();
    }
    return QString();
  };
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit is lowered; with the hard one unchanged, the process may raise it again
  // afterwards.
  const rlimit small{8192, limit.rlim_max};
  // Going over the limit sends SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write return an error that can be turned into a message.
  const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const QString tooLarge = messageOf([&] { writeFileWhole(export_, QByteArray(20000, 'x')); });
  // Limit and signal hold for the whole process, so both are put back before anything else is
  // written or compared.
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, ignored);
  EXPECT_EQ(tooLarge, "Die Datei " + export_ + " kann nicht geschrieben werden. Sie wäre zu groß für den Datenträger.");
  disk.makeReadOnly();
  EXPECT_EQ(messageOf([&] { writeFileWhole(export_, "x"); }),
            "Die Datei " + export_ + " kann nicht geschrieben werden. Der Datenträger ist schreibgeschützt.");
  EXPECT_EQ(messageOf([&] { appendAt(export_, "x"); }),
            "Die Datei " + export_ + " kann nicht geschrieben werden. Der Datenträger ist schreibgeschützt.");
}

TEST_F(Ini, WritingTouchesOnlyItsOwnLine) {
  writeFileWhole(mainIni().path(),
                 "; K\xF6ln\r\n[Defaults]\r\nOrt = \" Wien \"\r\ngarbage\r\nA=1\r\n\r\n[Other]\r\nA=2");
  // Section and key match in any letter case. Blanks around the quotes go, those inside them stay.
  EXPECT_EQ(mainIni().value("DEFAULTS", "ort"), " Wien ");
  // "a" replaces the value of A in its place and keeps the key's spelling; New goes to the end of
  // its section, before the empty line. The line break in its value becomes one blank, otherwise
  // Forged=1 would be an entry of its own.
  mainIni().write("defaults", {{"a", "ä"}, {"New", "x\r\nForged=1"}});
  // Reading takes one pair of quotes off, so a value that has its own is written with a second
  // pair.
  mainIni().write("Third", "Quoted", "\"q\"");
  EXPECT_EQ(
      readFile(mainIni().path()),
      "; K\xF6ln\r\n[Defaults]\r\nOrt = \" Wien \"\r\ngarbage\r\nA=\xE4\r\nNew=x Forged=1\r\n\r\n[Other]\r\nA=2\r\n"
      "[Third]\r\nQuoted=\"\"q\"\"\r\n");
  EXPECT_EQ(mainIni().value("Third", "Quoted"), "\"q\"");
  // A line break in a key is refused, not replaced as in a value, since the entry would then have
  // another name.
  EXPECT_THROW(mainIni().write("Defaults", "a\nb", "1"), Error);
}

// An INI file is named in the folder that holds it, never by a path that each call would resolve again.
static_assert(!std::is_constructible_v<IniFile, QString>);

TEST_F(Ini, AFolderTakesTheNameAsStoredAndWritesWhereItStands) {
  appendAt(path("program/Geraete/kasse.ini"), "[Global]\r\nRest=1\r\n");
  // The spelling differs from the disk's in folder and file. Reading and writing must both reach
  // the stored kasse.ini, and no second folder GERAETE may appear beside Geraete.
  const IniFile stored(programFolder(), "GERAETE\\Kasse.INI");
  EXPECT_EQ(stored.value("global", "rest"), "1");
  stored.write("Global", "Rest", "2");
  EXPECT_EQ(readFile(path("program/Geraete/kasse.ini")), "[Global]\r\nRest=2\r\n");
  EXPECT_FALSE(QFileInfo::exists(path("program/GERAETE")));
  EXPECT_THROW(IniFile(programFolder(), "..\\..\\fremd.ini").write("A", "b", 1), Error);
  // A file in the place of a folder of its name: that folder cannot be made, which is what is said.
  EXPECT_THAT([&] { IniFile(programFolder(), "Geraete\\Kasse.ini\\neu.ini").write("A", "b", 1); },
              ThrowsMessage<Error>(HasSubstr("Geraete/kasse.ini kann nicht angelegt werden")));
  // One that a setting names lies where its path says, made where it is missing.
  const IniFile chosen(*chosenFile(path("elsewhere/neu/x.ini"), true));
  chosen.write("A", "b", 1);
  EXPECT_EQ(readFile(path("elsewhere/neu/x.ini")), "[A]\r\nb=1\r\n");
}

TEST_F(Ini, MissingGarbledAndLongValues) {
  EXPECT_EQ(IniFile(programFolder(), "absent.ini").value("A", "b", "fallback"), "fallback");
  // The length of 17 is given because the literal holds a zero byte, at which the text would
  // otherwise end. The broken lines before [A] must not hide that section, and its 300 letters
  // must come back uncut.
  writeFileWhole(mainIni().path(), QByteArray("=\n[\n\0\xFF]=\n[A\nlong=", 17) + QByteArray(300, 'x') + "\ncu");
  EXPECT_EQ(mainIni().value("A", "long").size(), 300);
  // The file ends inside the key "cu", before any equals sign, so the default is answered.
  EXPECT_EQ(mainIni().number("A", "cu", 5), 5);
}

TEST_F(Ini, RefusesOnlyWhatIsNoProfileFileAndDropsControlCharactersFromValues) {
  const IniFile file = mainIni();
  // The literal is split after \x1d because the digits 12 would otherwise be read as part of the
  // hex escape.
  writeFileWhole(file.path(),
                 "[Defaults]\r\nEigFass= 40\x1d"
                 "12 \r\n; \x1d\r\n");
  EXPECT_EQ(file.readWhole().value("Defaults", "EigFass"), "4012");
  file.write("Defaults", "Scanned",
             "7\x1d"
             "1");
  EXPECT_THAT(readFile(file.path()).toStdString(), HasSubstr("Scanned=71\r\n"));

  // In a value a control character is dropped, but in a section's name, in a key or as zero bytes
  // at the end it marks the whole file as damaged. The length of 20 keeps the three zero bytes.
  for (const QByteArray& garbled :
       {QByteArray("[Def\x1d"
                   "aults]\r\nA=1\r\n"),
        QByteArray("[Defaults]\r\nA\x07=1\r\n"), QByteArray("[Defaults]\r\nA=1\r\n\0\0\0", 20)}) {
    writeFileWhole(file.path(), garbled);
    EXPECT_THAT([&] { file.readWhole(); }, ThrowsMessage<Error>(HasSubstr("ist beschädigt"))) << garbled.toStdString();
  }
}

// Each write reads the file, changes one line and puts the file back. Two writers that overlapped
// would each start from the same old text, and the later would erase the key of the earlier.
TEST_F(Ini, WritersAtTheSameTimeLoseNoKey) {
  const IniFile file = mainIni();
  {
    std::vector<std::jthread> writers;
    for (const char* name : {"a", "b", "c"}) {
      // The name is copied, since the loop variable changes while the thread still runs; `file`
      // outlives the threads and may be a reference.
      writers.emplace_back([&file, name] {
        for (int key = 0; key < 10; ++key) file.write("Keys", name + QString::number(key), key);
      });
    }
  }
  // The threads were joined at the end of the block above, so all 3 × 10 keys must be there.
  EXPECT_EQ(file.read().entries("Keys").size(), 30);
}

TEST_F(StartFolders, FollowTheStartFoldersIniFiles) {
  makeFolder(path("maindata"));
  // Both datamarlo and maindata exist now; the first is taken and gives the only notice.
  EXPECT_THAT(SetPath(path("program"), "PC1"), testing::ElementsAre("no zeltoinit.ini - Start with datamarlo"));
  EXPECT_EQ(folders().gcAuftrag + folders().gcCauftrag, "auftragcauftrag");

  makeFolder(path("ClientsMarlo/Ipad-Kasse"));
  // CurdirPath counts from the program folder and DatabasePath from the result, hence work/data/.
  // Cauf2Name stays empty and keeps its default.
  startIni().write("Defaults", {{"CurdirPath", "..\\work"}, {"DatabasePath", "data"}, {"Auf2Name", "auftrag2"}});
  EXPECT_TRUE(SetPath(path("program"), "Ipad-Kasse").isEmpty());
  EXPECT_EQ(folders().gcMainPath, path("program/"));
  EXPECT_EQ(folders().gcCurDir, path("work/"));
  EXPECT_EQ(folders().gcDatabase, path("work/data/yoldaten"));
  EXPECT_EQ(folders().gcLocalIniFile, path("ClientsMarlo/Ipad-Kasse/YolLocal.ini"));
  EXPECT_EQ(folders().gcAuftrag + folders().gcCauftrag, "auftrag2cauftrag");
  EXPECT_TRUE(folders().glIpad);
}

TEST_F(StartFolders, TellWhatIsMissing) {
  EXPECT_THAT(
      [&] { SetPath(path("program"), "PC9"); },
      ThrowsMessage<Error>("Das Verzeichnis PC9 ist in <clientmarlo> nicht vorhanden! Das Programm wird beeendet."));
  EXPECT_THAT([&] { SetPath(path("program"), ""); }, ThrowsMessage<Error>("Es ist kein <Clientname> vorhanden!"));
  // Taken literally, this would be the parent of the workstations' folder, which does exist.
  EXPECT_THROW(SetPath(path("program"), ".."), Error);
  // This start file is sound but names no data folder, and neither datamarlo nor maindata lies
  // beside it, so the search itself has to fail.
  writeFileWhole(path("else/where/zeltoinit.ini"), emptyStartFile());
  EXPECT_THAT([&] { SetPath(path("else/where"), "PC1"); }, ThrowsMessage<Error>("Kein Datenpfad gefunden!"));
}

// Each would open the delivered data folder where the shop's data lie elsewhere, or another program folder.
TEST_F(StartFolders, StopOnAStartFileThatIsMissingOrDamaged) {
  const QString file = path("program/zeltoinit.ini");
  const QByteArray sound = startFile({{"DatabasePath", "D:\\Daten\\"}, {"Auf2Name", "auftrag2"}});
  const qsizetype tableLine = sound.indexOf("Auf2Name");
  // Empty content stands for a missing file. The cut 12 characters into the line leaves
  // "Auf2Name=auf", which would pass for a table's name; the cut before it leaves whole lines, so
  // only the missing key gives it away. A spoiled heading takes all its keys out of [Defaults],
  // which is why DatabasePath is then reported.
  const std::pair<QByteArray, const char*> damages[] = {
      {{}, "fehlt"},
      {" ", "ist beschädigt"},
      {"[Defaults]\r\nDatabase\x01Path=D:\\Daten\\\r\n", "ist beschädigt"},
      {sound.left(tableLine + 12), "endet mitten im Eintrag Auf2Name"},
      {sound.left(tableLine), "fehlt unter [Defaults] der Eintrag Auf2Name"},
      {sound.left(sound.indexOf("[PlusDefaults]") + 6), "endet mitten in der Zeile \"[PlusD\""},
      {sound.left(sound.indexOf("[PlusDefaults]")), "fehlt unter [PlusDefaults] der Eintrag fromhour"},
      {QByteArray(sound).replace("[Defaults]", "[Defau"), "DatabasePath"},
      {QByteArray(sound).replace("[Defaults]", "Defaults]"), "DatabasePath"},
      {QByteArray(sound).replace("DatabasePath=D:\\Daten\\\r\n", ""), "DatabasePath"},
  };
  for (const auto& [content, message] : damages) {
    // Otherwise the case without content would find the file of an earlier one.
    QFile::remove(file);
    if (!content.isEmpty()) writeFileWhole(file, content);
    EXPECT_THAT([&] { SetPath(path("program"), "PC1"); },
                ThrowsMessage<Error>(AllOf(HasSubstr(message), HasSubstr("zeltoinit.ini"))))
        << content.toStdString();
  }
  // The uncut text must pass, which shows that the refusals above come from the damage alone.
  writeFileWhole(file, sound);
  EXPECT_TRUE(SetPath(path("program"), "PC1").isEmpty());
  EXPECT_TRUE(folders().gcDatabasePath.endsWith("Daten/")) << folders().gcDatabasePath.toStdString();
  EXPECT_EQ(folders().gcAuftrag + folders().gcCauftrag, "auftrag2cauftrag");
}

}  // namespace
