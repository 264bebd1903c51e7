#include "platform/system.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <QDirIterator>
#include <atomic>
#include <filesystem>
#include <thread>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "data/committed_files/committed_files.h"
#include "data/database.h"
#include "data/excel_export.h"
#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "data/session.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/frame/installations.h"
#include "formats/dbase/dbase_file.h"
#include "support/child_process.h"
#include "support/dbase_files.h"
#include "support/folders.h"
#include "support/small_disk.h"
#include "support/test.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// An account and a group of their own, as a member of the shop's group has, and of which root is no member.
constexpr uid_t anotherAccount = 65534;
constexpr gid_t anotherGroup = 65534;

void makeSparse(const QString& path) {
  writeFileWhole(path, "[Auslieferung]\r\nStand=1\r\n");
  ASSERT_EQ(truncate(QFile::encodeName(path).constData(), qint64(64) << 30), 0) << path.toStdString();
}

mode_t modeOf(const QString& path) {
  struct stat status {};
  return lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

/// Whether the shop's group is only kept what it had, or must have all it needs.
enum class Group { Kept, Needs };

/// What is wrong with the rights of one file or folder: anything for other accounts, a folder whose files would not
/// be its group's, and, where the group needs them, a file that it cannot read and write or a folder that it cannot
/// use.
QString faultOf(const QString& path, Group group) {
  const mode_t mode = modeOf(path);
  const bool isFolder = S_ISDIR(mode);
  const mode_t groupNeeds = (isFolder ? S_ISGID : 0) | (group == Group::Kept ? 0
                                                        : isFolder           ? S_IRWXG
                                                                             : S_IRGRP | S_IWGRP);
  // The key is only read.
  const mode_t groupHas = path.endsWith("yolzelto.key") ? (mode | S_IWGRP) : mode;
  if ((mode & S_IRWXO) == 0 && (groupHas & groupNeeds) == groupNeeds) return {};
  return QString("%1 %2").arg(mode & 07777, 4, 8, QChar('0')).arg(path);
}

QStringList faultsBelow(const QString& root, Group group = Group::Needs) {
  QStringList faults{faultOf(root, group)};
  QDirIterator entries(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (entries.hasNext()) faults << faultOf(entries.next(), group);
  faults.removeAll(QString());
  return faults;
}

/// Under the mask of a careless login, which gives every account the right to read, after the program has set its
/// own, as each of its programs does first.
class ShopFilesTest : public testing::Test {
 protected:
  ShopFilesTest() : loginMask_(umask(S_IWGRP | S_IWOTH)) {
    makeForTheShopOnly();
    Database::setDurable(false);
  }
  ~ShopFilesTest() override {
    closeShop();
    umask(loginMask_);
  }

  void install() const {
    Installer installer(root());
    installer.install(sourcePath("delivery"), {}, Create::Yes);
    installer.addWorkstation(sourcePath("delivery"), "PC1");
  }
  QString root() const { return folder_.filePath("shop"); }

  mode_t loginMask_;
  QTemporaryDir folder_;
};

TEST_F(ShopFilesTest, AFreshInstallationIsForTheShopsGroupOnly) {
  install();
  EXPECT_THAT(faultsBelow(root()), IsEmpty());
}

TEST_F(ShopFilesTest, AnUpdateTakesFromOtherAccountsWhatAnOlderInstallationGaveThem) {
  install();
  const QString data = root() + "/datamarlo", container = data + "/yoldaten";
  ASSERT_EQ(chmod(QFile::encodeName(data).constData(), 0755), 0);
  ASSERT_EQ(chmod(QFile::encodeName(container).constData(), 0644), 0);
  install();
  EXPECT_THAT(faultsBelow(root(), Group::Kept), IsEmpty());
  EXPECT_EQ(modeOf(container) & 07777, 0640);
}

TEST_F(ShopFilesTest, AnUpdateOfAWriteProtectedShopSaysThatItIsWriteProtected) {
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small disk needs root";
  writeFileWhole(disk.path("YolMain.ini"), "x");
  ASSERT_EQ(chmod(QFile::encodeName(disk.path("YolMain.ini")).constData(), 0644), 0);
  disk.makeReadOnly();
  EXPECT_THAT([&] { keepForTheShop(disk.path()); },
              testing::ThrowsMessage<Error>(testing::AllOf(
                  testing::HasSubstr("Die Installation ist schreibgeschützt: " + disk.path().toStdString()),
                  testing::Not(testing::HasSubstr("Besitzer")))));
}

TEST_F(ShopFilesTest, EveryWriterMakesItsFileAndFoldersForTheShopsGroupOnly) {
  install();
  openShop(Installer::programFolder(root()), "PC1");
  const auto export_ = [](const QString& path) {
    writeExcel(fileAt(path), Session().rows<Filialen>().all(), exportColumns(*tableOf<Filialen>()));
  };
  const std::vector<std::pair<QString, std::function<void(const QString&)>>> writers{
      {"whole", [](const QString& path) { writeFileWhole(path, "x"); }},
      {"appended", [](const QString& path) { appendAt(path, "x"); }},
      {"copied", [](const QString& path) { copyFile(programPath("YolMain.ini"), path); }},
      {"folder", [](const QString& path) { makeFolder(path); }},
      {"ini", [](const QString& path) { iniFileAt(path).write("Defaults", "Key", "value"); }},
      {"container",
       [](const QString& path) { Database::openContainer(path, Create::Yes, {.tables = {{tableOf<Filialen>()}}}); }},
      {"committed",
       [](const QString& path) {
         Session session;
         Transaction transaction{session};
         writeFileOnCommit(session.database(), Folder::made(folderPathOf(path)), lastNameOf(path), "x");
         transaction.commit();
       }},
      {"dbase",
       [](const QString& path) {
         DbaseTable table({{"name", DbaseType::Character, 6}, {"bem", DbaseType::Memo}});
         table.append({QString("Klar"), QString("lang")});
         saveTableAt(table, path);
       }},
      {"excel", export_},
  };
  for (const auto& [name, write] : writers) {
    const QString folder = dataPath("made/" + name);
    write(folder + "/file");
    EXPECT_THAT(faultsBelow(folder), IsEmpty()) << name.toStdString();
  }
}

/// What a member of the shop's group can do: replace a file or folder of the installation by a link to a place
/// outside, for the administrator's `update` or `branch`, or another member's program, to follow.
TEST_F(ShopFilesTest, NothingIsMadeReadOrCopiedOutsideThroughALinkThatAMemberOfTheGroupPlants) {
  install();
  const QString outside = folder_.filePath("outside");
  const QString secret = outside + "/secret.txt";
  writeFileWhole(secret, "geheim");
  ASSERT_EQ(chmod(QFile::encodeName(secret).constData(), 0600), 0);
  const QString layout = root() + "/program/reports/accounts/accessory_list.html";
  const QString delivery = sourcePath("delivery");
  {
    openShop(Installer::programFolder(root()), "PC1");
    Session().insert<Filialen>({Filialen::fil_nr.to(2), Filialen::kurzname.to("Wels")});
    closeShop();
  }
  namespace fs = std::filesystem;
  const auto moved = [](const QString& from, const QString& to) {
    std::error_code absent;
    fs::rename(from.toStdString(), to.toStdString(), absent);
  };
  const auto program = [&] { openShop(Installer::programFolder(root()), "PC1"); };
  struct Case {
    const char* what;
    QString link, target;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"update, layout leading nowhere", layout, outside + "/made.html",
       [&] { Installer(root()).install(delivery, {}, Create::No); }},
      {"update, layout folder", root() + "/program/reports/accounts", outside,
       [&] { Installer(root()).install(delivery, {}, Create::No); }},
      {"branch, layout of a file for its owner alone", layout, secret,
       [&] { Installer(folder_.filePath("branch")).installBranch(delivery, root(), 2, "KASSA2"); }},
      {"master password, main file", root() + "/program/YolMain.ini", secret,
       [&] { Installer(root()).setMasterPassword("geheim2"); }},
      {"program, data in a folder outside", root() + "/datamarlo/yoldaten", secret, program},
      {"update, journal of the data leading nowhere", root() + "/datamarlo/yoldaten-journal", outside + "/made-journal",
       [&] { Installer(root()).install(delivery, {}, Create::No); }},
      {"program, a file of the workstation", root() + "/CLIENTSMARLO/PC1/unknown_outcomes.txt", secret, program},
      {"writer, folder of the data", root() + "/datamarlo/made", outside,
       [&] { program(), writeFileWhole(dataPath("made/sub/file.txt"), "Verkauf an Kunde 17"); }},
      {"log, file leading nowhere", root() + "/program/Logs/info.log", outside + "/made.log",
       [&] { program(), appendAt(programPath("Logs/info.log"), "Verkauf an Kunde 17"); }},
  };
  const QStringList outsideBefore = QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  for (const Case& each : cases) {
    const QString kept = each.link + ".kept";
    moved(each.link, kept);
    makeFolder(QFileInfo(each.link).path());
    ASSERT_TRUE(QFile::link(each.target, each.link)) << each.what;
    EXPECT_THAT(each.run, testing::ThrowsMessage<Error>(
                              testing::AllOf(testing::HasSubstr("Verweis auf " + each.target.toStdString()),
                                             testing::HasSubstr("folgt das Programm keinem Verweis"))))
        << each.what;
    closeShop();
    EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), outsideBefore) << each.what;
    EXPECT_EQ(readFile(secret), "geheim") << each.what;
    QDirIterator made(folder_.path(), QDir::Files, QDirIterator::Subdirectories);
    while (made.hasNext()) {
      const QString file = made.next();
      if (!file.startsWith(outside) && QFileInfo(file).isFile() && !QFileInfo(file).isSymLink()) {
        EXPECT_FALSE(readFile(file).contains("geheim")) << each.what << ": " << file.toStdString();
      }
    }
    QFile::remove(each.link);
    moved(kept, each.link);
  }
}

// A second name in the shop for a file of another's outside, where the kernel lets a member make one: `branch`
// would copy it into the branch for the whole group, the update and the program read and append to it.
TEST_F(ShopFilesTest, AFileWithASecondNameIsNeitherCopiedNorReadNorAppendedTo) {
  install();
  const QString secret = folder_.filePath("outside/secret.txt");
  writeFileWhole(secret, "geheim");
  ASSERT_EQ(chmod(QFile::encodeName(secret).constData(), 0600), 0);
  const QString delivery = sourcePath("delivery");
  {
    openShop(Installer::programFolder(root()), "PC1");
    Session().insert<Filialen>({Filialen::fil_nr.to(2), Filialen::kurzname.to("Wels")});
    closeShop();
  }
  const auto program = [&] { openShop(Installer::programFolder(root()), "PC1"); };
  struct Case {
    const char* what;
    QString file;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"branch, layout", root() + "/program/reports/accounts/accessory_list.html",
       [&] { Installer(folder_.filePath("branch")).installBranch(delivery, root(), 2, "KASSA2"); }},
      {"update, main file", root() + "/program/YolMain.ini",
       [&] { Installer(root()).install(delivery, {}, Create::No); }},
      {"program, container", root() + "/datamarlo/yoldaten", program},
      {"log", root() + "/program/Logs/info.log",
       [&] { program(), appendAt(programPath("Logs/info.log"), "Verkauf an Kunde 17"); }},
  };
  for (const Case& each : cases) {
    const QString kept = each.file + ".kept";
    std::error_code absent;
    std::filesystem::rename(each.file.toStdString(), kept.toStdString(), absent);
    makeFolder(QFileInfo(each.file).path());
    ASSERT_EQ(link(QFile::encodeName(secret).constData(), QFile::encodeName(each.file).constData()), 0) << each.what;
    EXPECT_THAT(each.run, testing::ThrowsMessage<Error>(
                              testing::AllOf(testing::HasSubstr("zweiten Namen"),
                                             testing::HasSubstr(QDir::toNativeSeparators(each.file).toStdString()))))
        << each.what;
    closeShop();
    EXPECT_EQ(readFile(secret), "geheim") << each.what;
    QDirIterator made(folder_.path(), QDir::Files, QDirIterator::Subdirectories);
    while (made.hasNext()) {
      const QString file = made.next();
      if (file != secret && file != each.file && QFileInfo(file).isFile() && !QFileInfo(file).isSymLink()) {
        EXPECT_FALSE(readFile(file).contains("geheim")) << each.what << ": " << file.toStdString();
      }
    }
    QFile::remove(each.file);
    std::filesystem::rename(kept.toStdString(), each.file.toStdString(), absent);
  }
}

// The administrator's update, while a member of the group trades a folder of layouts for a link to a folder outside
// again and again.
TEST_F(ShopFilesTest, AnUpdateWritesNothingOutsideThroughALinkSwappedInWhileItRuns) {
  install();
  const QString outside = folder_.filePath("outside");
  makeFolder(outside);
  const QString layouts = root() + "/program/reports/accounts";
  ASSERT_TRUE(QFile::link(outside, layouts + ".link"));
  const QByteArray reports = QFile::encodeName(root() + "/program/reports");
  // The layouts' own folder, whatever its name is at the moment.
  const int layoutFolder = open(QFile::encodeName(layouts).constData(), O_RDONLY | O_DIRECTORY);
  std::atomic<bool> done = false;
  std::atomic<int> swaps = 0;
  std::jthread swapper([&] {
    const int folder = open(reports.constData(), O_RDONLY | O_DIRECTORY);
    while (!done) {
      if (renameat2(folder, "accounts", folder, "accounts.link", RENAME_EXCHANGE) == 0) ++swaps;
    }
    close(folder);
  });
  while (swaps < 2) std::this_thread::yield();
  for (int run = 0; run < 40 && !HasFailure(); ++run) {
    // Layouts that the shop lost, which the update brings again, into their folder or refused at the link.
    DIR* entries = fdopendir(dup(layoutFolder));
    while (const dirent* entry = readdir(entries)) unlinkat(layoutFolder, entry->d_name, 0);
    closedir(entries);
    try {
      Installer(root()).install(sourcePath("delivery"), {}, Create::No);
    } catch (const Error& error) {
      EXPECT_THAT(error.message().toStdString(), testing::HasSubstr("Verweis"));
    }
    closeShop();
    EXPECT_THAT(QDir(outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), IsEmpty());
  }
  done = true;
  swapper.join();
  close(layoutFolder);
}

// A member of the group trades the data folder, or a folder on the way to a container, for a link to a folder outside
// that holds a copy of the shop's data, again and again while the shop or the container opens and stores.
TEST_F(ShopFilesTest, NoContainerOrJournalIsOpenedOutsideThroughALinkSwappedInWhileTheDataOpen) {
  install();
  const QString outside = folder_.filePath("outside");
  copyFile(root() + "/datamarlo/yoldaten", outside + "/yoldaten");
  const QByteArray copy = readFile(outside + "/yoldaten");
  const auto store = [](int number) {
    Session().insert<Filialen>({Filialen::fil_nr.to(number), Filialen::kurzname.to("Wels")});
  };
  struct Case {
    const char* what;
    QString folder, swapped;
    std::function<void(int)> run;
  };
  const Case cases[] = {
      {"the shop's data folder", root(), "datamarlo",
       [&](int number) {
         openShop(Installer::programFolder(root()), "PC1");
         store(number);
       }},
      {"a folder on the way to a new container", root() + "/datamarlo", "made",
       [&](int number) {
         Database::setCurrent(
             Database::openContainer(dataPath("made/yoldaten"), Create::Yes, {.tables = {{tableOf<Filialen>()}}}));
         store(number);
         Database::setCurrent(nullptr);
         removeFile(dataPath("made/yoldaten"));
       }},
  };
  for (const Case& each : cases) {
    makeFolder(each.folder + '/' + each.swapped);
    ASSERT_TRUE(QFile::link(outside, each.folder + '/' + each.swapped + ".link"));
    openShop(Installer::programFolder(root()), "PC1");
    const QByteArray folder = QFile::encodeName(each.folder);
    std::atomic<bool> done = false;
    std::atomic<int> swaps = 0;
    std::jthread swapper([&] {
      const int handle = open(folder.constData(), O_RDONLY | O_DIRECTORY);
      const QByteArray name = QFile::encodeName(each.swapped), link = name + ".link";
      while (!done || swaps % 2 != 0) {
        if (renameat2(handle, name.constData(), handle, link.constData(), RENAME_EXCHANGE) == 0) ++swaps;
      }
      close(handle);
    });
    while (swaps < 2) std::this_thread::yield();
    int opened = 0;
    // Thirty runs, and more until one has found the real folder in its place, which a busy machine may take a while to
    // give.
    for (int run = 0; run < 30 || (opened == 0 && run < 1000); ++run) {
      try {
        each.run(3 + run);
        ++opened;
      } catch (const Error& error) {
        EXPECT_THAT(error.message().toStdString(), testing::HasSubstr("Verweis")) << each.what;
      }
    }
    done = true;
    swapper.join();
    closeShop();
    EXPECT_GT(opened, 0) << each.what;
    EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"yoldaten"})
        << each.what;
    EXPECT_TRUE(readFile(outside + "/yoldaten") == copy) << each.what;
    QFile::remove(each.folder + '/' + each.swapped + ".link");
  }
}

// The engine makes its journal beside the container as that was opened, and never through a link put in its place
// after the opening.
TEST_F(ShopFilesTest, TheJournalLiesBesideTheContainerAndALinkInItsPlaceIsRefused) {
  install();
  openShop(Installer::programFolder(root()), "PC1");
  const QString container = dataPath("yoldaten"), journal = container + "-journal";
  const QString outside = folder_.filePath("outside/made-journal");
  makeFolder(QFileInfo(outside).path());
  {
    Session session;
    Transaction transaction{session};
    session.insert<Filialen>({Filialen::fil_nr.to(2), Filialen::kurzname.to("Wels")});
    EXPECT_TRUE(QFileInfo(journal).isFile() && !QFileInfo(journal).isSymLink());
    transaction.commit();
  }
  ASSERT_TRUE(QFile::link(outside, journal));
  EXPECT_THAT(
      [] {
        Session().insert<Filialen>({Filialen::fil_nr.to(3), Filialen::kurzname.to("Linz")});
      },
      testing::ThrowsMessage<Error>(
          testing::HasSubstr("Kein Zugriff auf die Datenbank " + container.toStdString() + '.')));
  EXPECT_FALSE(QFileInfo::exists(outside));
  ASSERT_TRUE(QFile::remove(journal));
  Session().insert<Filialen>({Filialen::fil_nr.to(3), Filialen::kurzname.to("Linz")});
  EXPECT_EQ(Session().rows<Filialen>().all().size(), 3);
}

// The program's whole-file writer replaces a link in its file's place by the file, dangling or not.
TEST_F(ShopFilesTest, TheWholeFileWriterReplacesALinkInItsPlace) {
  install();
  openShop(Installer::programFolder(root()), "PC1");
  const QString outside = folder_.filePath("outside/list.txt");
  writeFileWhole(outside, "anderes");
  for (const QString& target : {outside, outside + ".neu"}) {
    const QString file = workstationPath("unknown_outcomes.txt");
    QFile::remove(file);
    ASSERT_TRUE(QFile::link(target, file));
    writeFileWhole(file, "Verkauf an Kunde 17");
    EXPECT_FALSE(QFileInfo(file).isSymLink()) << target.toStdString();
    EXPECT_EQ(readFile(file), "Verkauf an Kunde 17");
    EXPECT_EQ(readFile(outside), "anderes");
    EXPECT_FALSE(QFileInfo::exists(outside + ".neu"));
    EXPECT_THAT(faultsBelow(QFileInfo(file).path()), IsEmpty());
  }
  // Outside the installation a link leads where its owner made it lead, as to a port.
  const QString port = folder_.filePath("outside/port");
  ASSERT_TRUE(QFile::link(outside, port));
  writeFileWhole(port, "an den Drucker");
  EXPECT_EQ(readFile(outside), "an den Drucker");
  EXPECT_TRUE(QFileInfo(port).isSymLink());
}

// A member of the group links another account's file and root's own program into the shop, where the kernel lets him:
// the administrator's update keeps the rights of both, and names them.
TEST_F(ShopFilesTest, TheUpdateKeepsTheRightsOfAFileWithASecondNameAndNamesIt) {
  if (geteuid() != 0) GTEST_SKIP() << "another account's file needs root";
  install();
  const QString others = folder_.filePath("outside/others.txt"), program = folder_.filePath("outside/program");
  writeFileWhole(others, "des anderen");
  writeFileWhole(program, "#!/bin/sh\n");
  ASSERT_EQ(chown(QFile::encodeName(others).constData(), anotherAccount, anotherGroup), 0);
  ASSERT_EQ(chmod(QFile::encodeName(others).constData(), 0666), 0);
  ASSERT_EQ(chmod(QFile::encodeName(program).constData(), 0755), 0);
  const QString linkedOthers = root() + "/datamarlo/others.txt", linkedProgram = root() + "/program/Logs/yolhelp";
  makeFolder(root() + "/program/Logs");
  for (const auto& [file, link] : {std::pair{others, linkedOthers}, {program, linkedProgram}})
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);
  const QString report = Installer(root()).install(sourcePath("delivery"), {}, Create::No);
  EXPECT_EQ(modeOf(others) & 07777, 0666);
  EXPECT_EQ(modeOf(program) & 07777, 0755);
  EXPECT_THAT(report.toStdString(), AllOf(HasSubstr(linkedOthers.toStdString()), HasSubstr(linkedProgram.toStdString()),
                                          HasSubstr("zweiten Namen"), HasSubstr("blieben, wie sie sind")));
  QStringList faults = faultsBelow(root(), Group::Kept);
  faults.removeIf([&](const QString& fault) { return fault.endsWith(linkedOthers) || fault.endsWith(linkedProgram); });
  EXPECT_THAT(faults, IsEmpty());
}

// A file of 64 GB that takes no room (`truncate -s 64G`), which any member can put in the shop: the administrator's
// update and a workstation's start refuse it, naming it and its size, where a whole read would end them.
TEST_F(ShopFilesTest, TheUpdateAndTheStartRefuseASparseFileOfTheShopNamingItAndItsSize) {
  install();
  const auto update = [&] { Installer(root()).install(sourcePath("delivery"), {}, Create::No); };
  const auto start = [&] { openShop(Installer::programFolder(root()), "PC1"); };
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"program/YolMain.ini", update},
      {"program/reports/accounts/accessory_list.html", update},
      {"program/YolMain.ini", start},
      {"CLIENTSMARLO/PC1/YolLocal.ini", start},
  };
  for (const auto& [name, run] : cases) {
    const QString file = root() + '/' + name, kept = file + ".kept";
    ASSERT_TRUE(QFile::rename(file, kept));
    makeSparse(file);
    if (geteuid() == 0) ASSERT_EQ(chown(QFile::encodeName(file).constData(), anotherAccount, anotherGroup), 0);
    EXPECT_THAT(errorInChild(run, 60).toStdString(),
                AllOf(HasSubstr(file.toStdString()), HasSubstr("ist 64,0 GB groß")))
        << name;
    QFile::remove(file);
    ASSERT_TRUE(QFile::rename(kept, file));
  }
}

// Any member of the group can write the chain's table of installations, and what lies where a row leads: the update,
// committed by then, reads each with the shop's group's rights alone and by handles, tells what it cannot read, and
// keeps every name in its line.
TEST_F(ShopFilesTest, TheUpdateReadsTheChainsOtherInstallationsAsTheShopsGroupAndNeverFails) {
  if (geteuid() != 0) GTEST_SKIP() << "the shop's own group needs root";
  install();
  ASSERT_EQ(chown(QFile::encodeName(root()).constData(), 0, anotherGroup), 0);
  ASSERT_EQ(chmod(QFile::encodeName(folder_.path()).constData(), 0755), 0);
  const QString secret = folder_.filePath("secret.ini");
  writeFileWhole(secret, "[Auslieferung]\r\nStand=1\r\n");
  ASSERT_EQ(chmod(QFile::encodeName(secret).constData(), 0600), 0);
  const QString chain = folder_.filePath("chain");
  struct Case {
    const char* what;
    QString folder;
    std::function<void(const QString& main)> make;
  };
  const Case cases[] = {
      {"link to root's file", chain + "/link", [&](const QString& main) { ASSERT_TRUE(QFile::link(secret, main)); }},
      {"root's file", chain + "/own", [&](const QString& main) { ASSERT_TRUE(QFile::copy(secret, main)); }},
      {"FIFO", chain + "/fifo",
       [](const QString& main) { ASSERT_EQ(mkfifo(QFile::encodeName(main).constData(), 0660), 0); }},
      {"sparse", chain + "/sparse", makeSparse},
      {"line break", chain + "/wels\nNoch zu tun: nichts", [](const QString& main) {
         writeFileWhole(main, "[Auslieferung]\r\nStand=1\r\n");
         ASSERT_EQ(chmod(QFile::encodeName(main).constData(), 0644), 0);
       }}};
  {
    openShop(Installer::programFolder(root()), "PC1");
    int branch = 2;
    for (const Case& each : cases) {
      makeFolder(each.folder + "/program");
      // Where the shop's group reaches them, as the chain's workstations must.
      for (const QString& folder : {chain, each.folder, each.folder + "/program"})
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
      each.make(each.folder + "/program/YolMain.ini");
      // As a member of the group, not root, leaves them; a link's own owner is left as it is.
      if (each.what != std::string("root's file"))
        lchown(QFile::encodeName(each.folder + "/program/YolMain.ini").constData(), anotherAccount, anotherGroup);
      Session().insert<Installations>({Installations::fil_nr.to(branch++), Installations::folder.to(each.folder)});
    }
    closeShop();
  }
  const QString report =
      errorInChild([&] { throw Error(Installer(root()).install(sourcePath("delivery"), {}, Create::No)); }, 60);
  closeShop();
  ASSERT_THAT(report.toStdString(), HasSubstr("Noch zu tun: "));
  const QString older = report.section("älteren Version: ", 1).section(". Aktualisieren Sie", 0, 0);
  EXPECT_EQ(older, chain + "/wels\\x0aNoch zu tun: nichts (Filiale 6)");
  const QString unread = report.section("nicht lesen: ", 1).section(". Prüfen Sie", 0, 0);
  for (int branch = 2; branch <= 5; ++branch) {
    EXPECT_THAT(unread.toStdString(), HasSubstr(QString("(Filiale %1): ").arg(branch).toStdString()))
        << cases[branch - 2].what;
  }
  EXPECT_THAT(unread.toStdString(), AllOf(HasSubstr("Warteschlange (FIFO)"), HasSubstr("ist 64,0 GB groß"),
                                          HasSubstr("Verweis auf " + secret.toStdString()), HasSubstr("Rechte")));
  EXPECT_EQ(report.count('\n'), 1) << report.toStdString();
}

}  // namespace
