#include "platform/system.h"

#include <sys/stat.h>

#include <QDirIterator>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "data/committed_files.h"
#include "data/database.h"
#include "data/excel_export.h"
#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "data/session.h"
#include "data/tables/frame/filialen.h"
#include "formats/dbase/dbase_file.h"
#include "support/folders.h"
#include "support/small_disk.h"
#include "support/test.h"

namespace {

using testing::IsEmpty;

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
    writeExcel(path, Session().rows<Filialen>().all(), exportColumns(*tableOf<Filialen>()));
  };
  const std::vector<std::pair<QString, std::function<void(const QString&)>>> writers{
      {"whole", [](const QString& path) { writeFileWhole(path, "x"); }},
      {"appended", [](const QString& path) { appendToFile(path, "x"); }},
      {"copied", [](const QString& path) { copyFile(programPath("YolMain.ini"), path); }},
      {"folder", [](const QString& path) { makeFolder(path); }},
      {"ini", [](const QString& path) { IniFile(path).write("Defaults", "Key", "value"); }},
      {"container",
       [](const QString& path) { Database::openContainer(path, Create::Yes, {.tables = {{tableOf<Filialen>()}}}); }},
      {"committed",
       [](const QString& path) {
         Session session;
         Transaction transaction{session};
         writeFileOnCommit(session.database(), path, "x");
         transaction.commit();
       }},
      {"dbase",
       [](const QString& path) {
         DbaseTable table({{"name", DbaseType::Character, 6}, {"bem", DbaseType::Memo}});
         table.append({QString("Klar"), QString("lang")});
         table.save(path);
       }},
      {"excel", export_},
  };
  for (const auto& [name, write] : writers) {
    const QString folder = dataPath("made/" + name);
    write(folder + "/file");
    EXPECT_THAT(faultsBelow(folder), IsEmpty()) << name.toStdString();
  }
}

}  // namespace
