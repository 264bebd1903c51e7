#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "core/error.h"
#include "core/files_in_use.h"
#include "core/pictures.h"
#include "core/shop_folders.h"
#include "core/tests/installation_folder.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using FolderTest = InstallationFolderTest;

TEST_F(FolderTest, ListsReadsWritesRenamesRemovesAndLocksInTheFolderItHolds) {
  const Folder orders = Folder::made(dataPath("orders"));
  orders.write("b.xml", "<b/>");
  orders.write("sent/a.XML", "<a/>");
  orders.append("log.txt", "1\n");
  orders.append("log.txt", "2\n");
  orders.write(".hidden", "x");
  EXPECT_THAT(orders.files(), ElementsAre("b.xml", "log.txt"));
  EXPECT_THAT(orders.files({"*.xml"}), ElementsAre("b.xml"));
  EXPECT_THAT(orders.folders(), ElementsAre("sent"));
  EXPECT_THAT(orders.folder("sent")->files({"*.xml"}), ElementsAre("a.XML"));
  EXPECT_EQ(orders.read("log.txt"), "1\n2\n");
  EXPECT_EQ(orders.read("sent/a.XML"), "<a/>");
  EXPECT_TRUE(orders.hasFile("b.xml") && orders.folder("sent") && !orders.hasFile("sent"));
  EXPECT_FALSE(orders.readIfThere("absent.xml"));
  EXPECT_FALSE(orders.folder("absent"));
  EXPECT_FALSE(Folder::at(dataPath("absent")));
  EXPECT_EQ(orders.rename("b.xml", "c.xml"), "");
  EXPECT_FALSE(orders.has("b.xml"));
  EXPECT_TRUE(orders.remove("c.xml"));
  EXPECT_FALSE(orders.remove("c.xml"));
  EXPECT_THAT([&] { orders.read("c.xml"); }, ThrowsMessage<Error>(HasSubstr("c.xml ist nicht vorhanden")));
  EXPECT_THAT([&] { orders.read("../x"); }, ThrowsMessage<Error>(HasSubstr("aus dem Ordner")));
  const std::unique_ptr<FileLock> lock = orders.lock("log.txt.lock", orders.pathOf("log.txt"));
  EXPECT_TRUE(lock->tryLock());
  EXPECT_FALSE(FileLock(orders.pathOf("log.txt.lock"), orders.pathOf("log.txt")).tryLock());
  EXPECT_TRUE(orders.changedAt("log.txt.lock"));
  lock->unlock();
  EXPECT_FALSE(orders.has("log.txt.lock"));
  // A link on the way below it is refused as on any way into the installation.
  ASSERT_TRUE(QFile::link(path("program"), orders.pathOf("linked")));
  EXPECT_THAT([&] { orders.read("linked/zeltoinit.ini"); }, ThrowsMessage<Error>(HasSubstr("einen Verweis")));
  EXPECT_THAT([&] { orders.folder("linked"); }, ThrowsMessage<Error>(HasSubstr("ist ein Verweis")));
}

// A member of the shop's group moves the folder away (to a place of their own) between the walk to it and the write:
// the file is never left in the folder that was moved, and a write by its path goes to the folder at its name now.
TEST_F(FolderTest, AFolderMovedAwayWhileItIsHeldTakesNoFile) {
  QTemporaryDir own;
  const Folder held = Folder::made(dataPath("sub"));
  ASSERT_EQ(rename(QFile::encodeName(dataPath("sub")).constData(), QFile::encodeName(own.filePath("sub")).constData()),
            0);
  EXPECT_THAT([&] { held.write("file.txt", "Kunde 17"); }, ThrowsMessage<Error>(HasSubstr("an einen anderen Platz")));
  EXPECT_FALSE(QFileInfo::exists(own.filePath("sub/file.txt")));
  EXPECT_EQ(QDir(own.filePath("sub")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  writeFileWhole(dataPath("sub/file.txt"), "Kunde 17");
  EXPECT_EQ(readFile(dataPath("sub/file.txt")), "Kunde 17");
  EXPECT_FALSE(QFileInfo::exists(own.filePath("sub/file.txt")));
}

// Asked by its path, only a file of its own counts as there, and it is read through the folder that holds it.
TEST_F(FolderTest, AFileAskedForByItsPathIsOneOfItsOwn) {
  const Folder pictures = Folder::made(dataPath("pictures"));
  pictures.write("logo.jpg", "JFIF");
  pictures.madeFolder("folder.jpg");
  ASSERT_TRUE(QFile::link(path("program/zeltoinit.ini"), pictures.pathOf("linked.jpg")));
  ASSERT_EQ(mkfifo(QFile::encodeName(pictures.pathOf("fifo.jpg")).constData(), 0600), 0);
  EXPECT_TRUE(hasFileAt(dataPath("pictures/logo.jpg")));
  for (const char* name : {"absent.jpg", "folder.jpg", "linked.jpg", "fifo.jpg"})
    EXPECT_FALSE(hasFileAt(pictures.pathOf(name))) << name;
  EXPECT_FALSE(hasFileAt(dataPath("absent/logo.jpg")));
  EXPECT_EQ(readFileIfThere(dataPath("pictures/logo.jpg")), QByteArray("JFIF"));
  EXPECT_FALSE(readFileIfThere(dataPath("pictures/absent.jpg")));
  EXPECT_FALSE(readFileIfThere(dataPath("absent/logo.jpg")));
  EXPECT_THAT([&] { readFileIfThere(pictures.pathOf("linked.jpg")); }, ThrowsMessage<Error>(HasSubstr("Verweis")));
}

// The folders that the areas are handed take the names that code and data store: with backslashes, in any letter case
// of what exists, and never leading out of them. A folder taken by its path keeps a name as it stands.
TEST_F(FolderTest, TheInstallationsFoldersTakeNamesAsStored) {
  Folder::made(path("program/Pdf"));
  programFolder().write("PDF\\Formulare\\a.pdf", "%PDF");
  EXPECT_TRUE(QFileInfo::exists(path("program/Pdf/Formulare/a.pdf")));
  EXPECT_EQ(programFolder().read("pdf/formulare/A.PDF"), "%PDF");
  EXPECT_EQ(programFolder().folder("PDF")->read("FORMULARE\\a.pdf"), "%PDF");
  EXPECT_EQ(programFolder().madeFolder("PDF\\Rechnungen").path(), path("program/Pdf/Rechnungen"));
  EXPECT_EQ(QDir::cleanPath(programFolder().pathOf("PDF\\Formulare\\b.pdf")), path("program/Pdf/Formulare/b.pdf"));
  EXPECT_EQ(programFolder().rename("pdf", "Belege"), "");
  EXPECT_TRUE(QFileInfo::exists(path("program/Belege/Formulare/a.pdf")));
  dataFolder().append("Logs\\x.log", "1");
  tempFolder().write("mail.eml", "2");
  EXPECT_EQ(readFile(path("datamarlo/Logs/x.log")), "1");
  EXPECT_EQ(tempFolder().read("MAIL.EML"), "2");
  for (const char* outside : {"..\\program\\zeltoinit.ini", "Logs/../../program/zeltoinit.ini"})
    EXPECT_THAT([&] { dataFolder().read(outside); }, ThrowsMessage<Error>(HasSubstr("nicht zulässig"))) << outside;
  EXPECT_FALSE(Folder::at(path("program"))->hasFile("BELEGE/Formulare/a.pdf"));
  EXPECT_TRUE(Folder::at(path("program"))->hasFile("Belege/Formulare/a.pdf"));
  EXPECT_TRUE(rootFolder().hasFile("Program\\Belege\\Formulare\\a.pdf"));
}

// Another workstation's folder is found by its name in any letter case, as that workstation's own start finds it. Of
// two whose names differ only in letter case, as a copy from a disk that tells them apart may hold, the one spelled so
// is found, else the first of them by their names, whatever order the disk lists them in: every workstation looks at
// the same one.
TEST_F(FolderTest, AWorkstationsFolderIsFoundInAnyLetterCaseAsItsOwnStartFindsIt) {
  for (const char* name : {"PC1", "Pc1"}) EXPECT_EQ(workstationFolderOf(name)->path(), path("ClientsMarlo/pc1"));
  EXPECT_FALSE(workstationFolderOf("PC9"));
  for (const char* name :
       {"kasse", "KASSE", "Labor", "LABOR", "pC2", "Pc2", "tablet", "TABLET", "empfang", "Empfang", "büro", "BÜRO"})
    makeFolder(path("ClientsMarlo/") + name);
  const std::pair<QString, QString> cases[] = {{"Kasse", "KASSE"},     {"kasse", "kasse"}, {"labor", "LABOR"},
                                               {"PC2", "Pc2"},         {"pC2", "pC2"},     {"Tablet", "TABLET"},
                                               {"EMPFANG", "Empfang"}, {"Büro", "BÜRO"}};
  for (const auto& [asked, found] : cases) {
    EXPECT_EQ(workstationFolderOf(asked)->path(), path("ClientsMarlo/" + found)) << asked;
    SetPath(path("program"), asked);
    EXPECT_EQ(folders().gcLocalIniDir, path("ClientsMarlo/" + found + '/')) << asked;
  }
  EXPECT_EQ(workstationFolderNames().size(), 13);
}

// The installation's root and the data folder are the administrator's to place, but below them no link is followed,
// as below any other folder of the installation: not on the way, nor in a file's place.
TEST_F(FolderTest, BelowTheInstallationsRootNoLinkIsFollowed) {
  QTemporaryDir outside;
  writeFileWhole(outside.filePath("logo.png"), "PNG");
  ASSERT_TRUE(QFile::link(outside.path(), path("logo")));
  const Folder root = rootFolder();
  EXPECT_THAT([&] { root.hasFile("logo/logo.png"); }, ThrowsMessage<Error>(HasSubstr("einen Verweis")));
  EXPECT_THAT([&] { root.read("logo/logo.png"); }, ThrowsMessage<Error>(HasSubstr("einen Verweis")));
  EXPECT_THAT([&] { root.write("logo/new.png", "x"); }, ThrowsMessage<Error>(HasSubstr("einen Verweis")));
  EXPECT_THAT([&] { root.folder("logo"); }, ThrowsMessage<Error>(HasSubstr("ist ein Verweis")));
  EXPECT_FALSE(QFileInfo::exists(outside.filePath("new.png")));
  EXPECT_EQ(root.read("datamarlo/../program/zeltoinit.ini"), readFile(path("program/zeltoinit.ini")));
  // A data folder that lies apart from the installation is a root of its own.
  QTemporaryDir apart;
  writeFileWhole(path("program/zeltoinit.ini"), startFile({{"DatabasePath", apart.path()}}));
  SetPath(path("program"), "PC1");
  ASSERT_TRUE(QFile::link(outside.filePath("logo.png"), apart.filePath("logo.png")));
  for (const Folder& data : {dataFolder(), *Folder::at(apart.path())}) {
    EXPECT_FALSE(data.hasFile("logo.png"));
    EXPECT_THAT([&] { data.read("logo.png"); }, ThrowsMessage<Error>(HasSubstr("ist ein Verweis")));
  }
}

// A file that the user chose is reached by the folder that holds it, wherever it lies; a folder that is missing is
// made only where asked, and one that cannot be made says so.
TEST_F(FolderTest, AChosenFileIsReachedByItsFolder) {
  QTemporaryDir outside;
  const std::optional<Folder::Entry> chosen = chosenFile(outside.filePath("brief.txt"));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->name, "brief.txt");
  chosen->folder.write(chosen->name, "Sehr geehrte");
  EXPECT_EQ(readFile(outside.filePath("brief.txt")), "Sehr geehrte");
  EXPECT_FALSE(chosenFile(dataPath("fehlt/brief.txt")));
  EXPECT_FALSE(chosenFile({}));
  chosenFile(dataPath("neu/brief.txt"), true)->folder.write("brief.txt", "x");
  EXPECT_EQ(dataFolder().read("neu/brief.txt"), "x");
  EXPECT_THAT([&] { chosenFile(outside.filePath("brief.txt/unter/a.txt"), true); },
              ThrowsMessage<Error>(HasSubstr("kann nicht angelegt werden")));
  EXPECT_EQ(readChosenFile(outside.filePath("brief.txt")), "Sehr geehrte");
  for (const QString& missing : {outside.filePath("fehlt/brief.txt"), outside.filePath("leer.txt")})
    EXPECT_THAT([&] { readChosenFile(missing); }, ThrowsMessage<Error>(HasSubstr(missing.toStdString())));
}

// A folder is named without the separator that a setting's path ends with, so that a message names a file in it with
// one separator, also a folder that cannot be made; so is the root, whose path is the separator.
TEST_F(FolderTest, AFolderNamesItsFilesWithOneSeparator) {
  QTemporaryDir outside;
  writeFileWhole(outside.filePath("brief.txt"), "x");
  const QString elda = outside.filePath("Elda");
  const std::pair<std::optional<Folder>, QString> cases[] = {
      {Folder::at(outside.path() + "/"), outside.filePath("a.xml")},
      {Folder::made(elda + "//"), elda + "/a.xml"},
      {chosenFolder(elda + "/"), elda + "/a.xml"},
      {Folder::made(dataPath("Logs/")), path("datamarlo/Logs/a.xml")},
      {Folder::at("/"), "/a.xml"}};
  for (const auto& [folder, shown] : cases) {
    ASSERT_TRUE(folder) << shown;
    EXPECT_EQ(folder->pathOf("a.xml"), shown);
    EXPECT_FALSE(folder->path().endsWith('/') && folder->path() != "/") << shown;
  }
  EXPECT_THAT([&] { Folder::made(outside.filePath("brief.txt/")); },
              ThrowsMessage<Error>("Das Verzeichnis " + outside.filePath("brief.txt").toStdString() +
                                   " kann nicht angelegt werden."));
}

// A held folder walks the sub-folders of a name from its handle. Where a member of the shop's group makes one of them
// a link and a folder again, over and over, each write goes into the folder or names the link, and never says the
// folder cannot be made or leads outside.
TEST_F(FolderTest, AHeldFolderTellsALinkSwappedOnItsWayAtAnyMoment) {
  QTemporaryDir outside;
  makeFolder(dataPath("sub"));
  ASSERT_TRUE(QFile::link(outside.path(), dataPath("sub.link")));
  const Folder data = dataFolder();
  const QByteArray place = QFile::encodeName(dataPath());
  std::atomic<bool> done = false;
  std::atomic<int> swaps = 0;
  std::jthread swapper([&] {
    const int folder = open(place.constData(), O_RDONLY | O_DIRECTORY);
    while (!done) {
      if (renameat2(folder, "sub", folder, "sub.link", RENAME_EXCHANGE) == 0) ++swaps;
    }
    close(folder);
  });
  while (swaps < 2) std::this_thread::yield();
  int written = 0, refused = 0;
  for (int time = 0; time < 2000 || ((written == 0 || refused == 0) && time < 40000); ++time) {
    try {
      data.write("sub/held.txt", "Kunde 17");
      ++written;
    } catch (const Error& error) {
      ++refused;
      EXPECT_THAT(error.message().toStdString(), HasSubstr("einen Verweis")) << time;
    }
  }
  done = true;
  swapper.join();
  EXPECT_GT(written, 0);
  EXPECT_GT(refused, 0);
  EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// A file that a window holds, as a data source open in its editor, is not free, however it is asked for.
TEST_F(FolderTest, AFileThatAWindowHoldsIsNotFree) {
  const Folder data = dataFolder();
  data.write("Serienbrief\\Quelle.csv", "Name;Ort\n");
  EXPECT_TRUE(data.isFree("serienbrief/quelle.csv"));
  {
    const FileInUse held(dataPath("Serienbrief/Quelle.csv"));
    EXPECT_FALSE(data.isFree("serienbrief/quelle.csv"));
    EXPECT_FALSE(data.folder("Serienbrief")->isFree("Quelle.csv"));
    EXPECT_FALSE(isChosenFileFree(dataPath("Serienbrief/Quelle.csv")));
    EXPECT_TRUE(data.isFree("serienbrief/andere.csv"));
  }
  EXPECT_TRUE(data.isFree("serienbrief/quelle.csv"));
}

// A file that is to be delivered into a held folder is refused where a link stands in its place in that very folder,
// wherever the folder was moved meanwhile; outside the installation a link is its owner's to place.
TEST_F(FolderTest, ALinkInTheFilesPlaceIsRefusedInTheFolderThatIsHeld) {
  QTemporaryDir outside;
  writeFileWhole(outside.filePath("YolMain.ini"), "[A]\r\n");
  const Folder held = dataFolder().madeFolder("lieferung");
  ASSERT_TRUE(QFile::link(outside.filePath("YolMain.ini"), dataPath("lieferung/YolMain.ini")));
  EXPECT_THAT([&] { refuseLinkAt(held, "YolMain.ini"); }, ThrowsMessage<Error>(HasSubstr("ist ein Verweis")));
  ASSERT_EQ(
      rename(QFile::encodeName(dataPath("lieferung")).constData(), QFile::encodeName(dataPath("weg")).constData()), 0);
  makeFolder(dataPath("lieferung"));
  EXPECT_THAT([&] { refuseLinkAt(held, "YolMain.ini"); }, ThrowsMessage<Error>(HasSubstr("ist ein Verweis")));
  EXPECT_NO_THROW(refuseLinkAt(held, "fehlt.ini"));
  ASSERT_TRUE(QFile::link(outside.filePath("YolMain.ini"), outside.filePath("linked.ini")));
  EXPECT_NO_THROW(refuseLinkAt(*Folder::at(outside.path()), "linked.ini"));
}

// What stands in a file's place is told of the name in the folder that holds it, as the key and the settings say it.
TEST_F(FolderTest, WhatStandsInAFilesPlaceIsToldOfItsName) {
  const Folder data = dataFolder();
  data.write("datei.txt", "x");
  data.madeFolder("ordner");
  ASSERT_TRUE(QFile::link(dataPath("nirgends"), dataPath("weg.txt")));
  ASSERT_EQ(
      link(QFile::encodeName(dataPath("datei.txt")).constData(), QFile::encodeName(dataPath("zweit.txt")).constData()),
      0);
  ASSERT_EQ(mkfifo(QFile::encodeName(dataPath("fifo.txt")).constData(), 0600), 0);
  EXPECT_EQ(data.notAFile("fehlt.txt"), "fehlt");
  EXPECT_EQ(data.notAFile("fehlt/datei.txt"), "fehlt");
  EXPECT_EQ(data.notAFile("ordner"), "ist ein Ordner");
  EXPECT_THAT(data.notAFile("weg.txt").toStdString(), HasSubstr("doch dort ist nichts"));
  EXPECT_THAT(data.notAFile("datei.txt").toStdString(), HasSubstr("zweiten Namen"));
  EXPECT_EQ(data.notAFile("fifo.txt"), "ist eine Warteschlange (FIFO), keine Datei");
  // Outside the installation a second name is its owner's.
  QTemporaryDir outside;
  writeFileWhole(outside.filePath("datei.txt"), "x");
  ASSERT_EQ(link(QFile::encodeName(outside.filePath("datei.txt")).constData(),
                 QFile::encodeName(outside.filePath("zweit.txt")).constData()),
            0);
  EXPECT_EQ(Folder::at(outside.path())->notAFile("datei.txt"), "");
  data.remove("zweit.txt");
  EXPECT_EQ(data.notAFile("datei.txt"), "");
}

// A device appends to its capture file while the part that was read is replaced: what it appended meanwhile follows
// in the new file. The part is long, so that the device appends while the new file is still being written.
TEST_F(FolderTest, ReplacingAFilesStartKeepsWhatWasAppendedMeanwhile) {
  const Folder data = dataFolder();
  const QByteArray start(8 << 20, 'a');
  data.write("capture.txt", start + "rest\n");
  const int watch = inotify_init1(IN_CLOEXEC);
  inotify_add_watch(watch, QFile::encodeName(dataPath()).constData(), IN_CREATE);
  std::jthread device([&] {
    // As soon as the new file is begun beside it.
    pollfd event{.fd = watch, .events = POLLIN};
    if (poll(&event, 1, 10000) != 1) return;
    const int file = open(QFile::encodeName(dataPath("capture.txt")).constData(), O_WRONLY | O_APPEND);
    EXPECT_EQ(write(file, "later\n", 6), 6);
    close(file);
  });
  EXPECT_TRUE(data.replaceStart("capture.txt", start, "kept\n"));
  device.join();
  close(watch);
  EXPECT_EQ(data.read("capture.txt"), "kept\nrest\nlater\n");
  EXPECT_FALSE(data.replaceStart("capture.txt", start, "x"));
  EXPECT_FALSE(data.replaceStart("fehlt.txt", {}, "x"));
  EXPECT_EQ(data.read("capture.txt"), "kept\nrest\nlater\n");
}

TEST(PathText, TakesAPathApartWithoutTheDisk) {
  EXPECT_EQ(stemOf("/a/b.c/kunden.tar.dbf"), "kunden.tar");
  EXPECT_EQ(extensionOf("/a/b.c/kunden.tar.dbf"), "dbf");
  EXPECT_EQ(extensionOf("/a/b.c/kunden"), "");
  EXPECT_EQ(pathFrom("/a", "/a/b/c.html"), "b/c.html");
  EXPECT_EQ(pathFrom("/a/d", "/a/b/c.html"), "../b/c.html");
}

}  // namespace

namespace {

// A picture is read and written by its folder as any file is: whole, bounded, and never through a link in its place.
TEST_F(FolderTest, APictureIsReadAndWrittenByItsFolder) {
  const Folder pictures = Folder::made(dataPath("pictures"));
  QImage red(3, 2, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(writePicture(pictures, "red.bmp", red, "BMP"));
  ASSERT_TRUE(writePicture(pictures, "sub/red.jpg", red, "JPEG", 90));
  EXPECT_EQ(readPicture(pictures, "red.bmp").pixel(2, 1), QColor(Qt::red).rgb());
  EXPECT_EQ(readPicture(chosenFile(dataPath("pictures/sub/red.jpg"))).size(), QSize(3, 2));
  EXPECT_EQ(PictureReader(pictures, "sub/red.jpg").size(), QSize(3, 2));
  EXPECT_FALSE(writePicture(pictures, "none.bmp", QImage(), "BMP"));
  EXPECT_FALSE(pictures.has("none.bmp"));
  EXPECT_TRUE(readPicture(pictures, "absent.bmp").isNull());
  // A name that the user typed, too long for any file, or through a file, names no picture.
  EXPECT_TRUE(readPicture(chosenFile(dataPath("pictures/" + QString(300, 'W')))).isNull());
  EXPECT_TRUE(readPicture(chosenFile(dataPath("pictures/red.bmp/red.bmp"))).isNull());
  EXPECT_FALSE(PictureReader(chosenFile(dataPath("pictures/absent.bmp"))).canRead());
  // The file that a link leads to is never handed to Qt, and one larger than the bound is refused.
  ASSERT_TRUE(QFile::link(pictures.pathOf("red.bmp"), pictures.pathOf("linked.bmp")));
  EXPECT_THAT([&] { readPicture(chosenFile(dataPath("pictures/linked.bmp"))); },
              ThrowsMessage<Error>(HasSubstr("Verweis")));
  EXPECT_THAT([&] { PictureReader(pictures, "red.bmp", 10); }, ThrowsMessage<Error>(HasSubstr("höchstens")));
}

}  // namespace
