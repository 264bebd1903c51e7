#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "core/error.h"
#include "core/ini_file.h"
#include "core/shop_folders.h"
#include "core/tests/installation_folder.h"
#include "support/child_process.h"
#include "support/folders.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;

/// What a member of the shop's group (or, for a device, the administrator) can put in the place of a file of the
/// installation: each reader or writer in place runs in a child process with a time limit, since one that waits on a
/// FIFO would hold the test program for ever.
class OddEntries : public InstallationFolderTest {
 protected:
  OddEntries() { writeFileWhole(outside_.filePath("secret.txt"), "[A]\r\nb=geheim\r\n"); }

  struct Call {
    const char* what;
    std::function<void(const QString& file)> run;
  };
  static std::vector<Call> calls() {
    return {
        {"read", [](const QString& file) { readFile(file); }},
        {"open to read",
         [](const QString& file) {
           QFile opened;
           openToRead(opened, file);
         }},
        {"ini read", [](const QString& file) { iniFileAt(file).value("A", "b"); }},
        {"ini whole", [](const QString& file) { iniFileAt(file).readWhole(IniFile::Keys::MayBeNone); }},
        {"ini write", [](const QString& file) { iniFileAt(file).write("A", "c", 1); }},
        {"copy", [](const QString& file) { copyFile(file, file + ".copy"); }},
        {"append", [](const QString& file) { appendAt(file, "Kunde 17\n"); }},
        {"free", [](const QString& file) { isChosenFileFree(file); }},
        {"held for the engine", [](const QString& file) { HeldFile held(file); }},
    };
  }
  QString outside(const QString& name) const { return outside_.filePath(name); }

 private:
  QTemporaryDir outside_;
};

TEST_F(OddEntries, AFifoOrADeviceInAFilesPlaceIsRefusedAtOnceNamingIt) {
  const QString file = dataPath("sub/file.txt");
  makeFolder(dataPath("sub"));
  const std::pair<const char*, std::function<bool()>> kinds[] = {
      {"Warteschlange (FIFO)", [&] { return mkfifo(QFile::encodeName(file).constData(), 0660) == 0; }},
      {"ein Gerät", [&] { return mknod(QFile::encodeName(file).constData(), S_IFCHR | 0660, makedev(1, 5)) == 0; }},
  };
  for (const auto& [kind, make] : kinds) {
    if (!make()) {
      ADD_FAILURE() << kind << " cannot be made here";
      continue;
    }
    for (const Call& call : calls()) {
      EXPECT_THAT(errorInChild([&] { call.run(file); }).toStdString(),
                  AllOf(HasSubstr(kind), HasSubstr(QDir::toNativeSeparators(file).toStdString())))
          << kind << ", " << call.what;
    }
    // Replaced whole, it is a file again.
    writeFileWhole(file, "[A]\r\nb=drinnen\r\n");
    EXPECT_EQ(iniFileAt(file).value("A", "b"), "drinnen") << kind;
    QFile::remove(file);
  }
  // A FIFO or a device is no lock that anybody holds: it is taken away, and the setting is written.
  for (const auto& make : {+[](const char* lock) { return mkfifo(lock, 0660); },
                           +[](const char* lock) { return mknod(lock, S_IFCHR | 0660, makedev(1, 5)); }}) {
    ASSERT_EQ(make(QFile::encodeName(file + ".lock").constData()), 0);
    EXPECT_EQ(errorInChild([&] { iniFileAt(file).write("A", "b", 17); }), "");
  }
  // Outside the installation a device is read by nobody, and a FIFO that nobody reads is not waited on.
  EXPECT_THAT(errorInChild([] { readFile("/dev/zero"); }).toStdString(), HasSubstr("ein Gerät"));
  ASSERT_EQ(mkfifo(QFile::encodeName(outside("queue")).constData(), 0660), 0);
  for (const Call& call : calls()) {
    EXPECT_NE(errorInChild([&] { call.run(outside("queue")); }), "wartet ohne Ende") << call.what;
  }
  EXPECT_NE(errorInChild([&] { writeFileWhole(outside("queue"), "x"); }), "wartet ohne Ende");
}

// A hard link in the shop to a file outside would be read, appended to and opened as the container there.
TEST_F(OddEntries, AFileWithASecondNameIsNeitherReadNorWrittenInPlace) {
  const QString file = dataPath("sub/file.txt");
  makeFolder(dataPath("sub"));
  ASSERT_EQ(link(QFile::encodeName(outside("secret.txt")).constData(), QFile::encodeName(file).constData()), 0);
  for (const Call& call : calls()) {
    EXPECT_THAT(errorInChild([&] { call.run(file); }).toStdString(),
                AllOf(HasSubstr("zweiten Namen"), HasSubstr(QDir::toNativeSeparators(file).toStdString())))
        << call.what;
  }
  EXPECT_EQ(readFile(outside("secret.txt")), "[A]\r\nb=geheim\r\n");
  EXPECT_FALSE(QFileInfo::exists(file + ".copy"));
  // Replacing it whole gives the shop a file of its own and leaves the one outside.
  writeFileWhole(file, "[A]\r\nb=drinnen\r\n");
  EXPECT_EQ(iniFileAt(file).value("A", "b"), "drinnen");
  EXPECT_EQ(readFile(outside("secret.txt")), "[A]\r\nb=geheim\r\n");
  // Outside the shop a second name is the owner's own.
  ASSERT_EQ(
      link(QFile::encodeName(outside("secret.txt")).constData(), QFile::encodeName(outside("second.txt")).constData()),
      0);
  EXPECT_EQ(readFile(outside("second.txt")), "[A]\r\nb=geheim\r\n");
  // Each of them in a shop whose files are regular and single-named works as ever.
  for (const Call& call : calls()) EXPECT_EQ(errorInChild([&] { call.run(file); }), "") << call.what;
}

// A file that takes no room on the disk may claim any size (`truncate -s 64G`): every whole-file reader refuses it at
// once, naming it and its size, in the shop and outside, rather than taking its size in memory.
TEST_F(OddEntries, ASparseFileIsRefusedByEveryWholeFileReaderNamingItsSize) {
  makeFolder(dataPath("sub"));
  const std::pair<const char*, std::function<void(const QString&)>> readers[] = {
      {"read", [](const QString& file) { readFile(file); }},
      {"read if there", [](const QString& file) { readFileIfThere(file); }},
      {"folder's file", [](const QString& file) { Folder::at(folderPathOf(file))->read(lastNameOf(file)); }},
      {"ini read", [](const QString& file) { iniFileAt(file).value("A", "b"); }},
      {"ini whole", [](const QString& file) { iniFileAt(file).readWhole(IniFile::Keys::MayBeNone); }},
      {"ini write", [](const QString& file) { iniFileAt(file).write("A", "c", 1); }},
      {"copy", [](const QString& file) { copyFile(file, file + ".copy"); }},
  };
  for (const QString& file : {dataPath("sub/file.txt"), outside("sparse.txt")}) {
    writeFileWhole(file, "[A]\r\nb=1\r\n");
    ASSERT_EQ(truncate(QFile::encodeName(file).constData(), qint64(64) << 30), 0);
    for (const auto& [what, read] : readers) {
      EXPECT_THAT(errorInChild([&] { read(file); }).toStdString(),
                  AllOf(HasSubstr(QDir::toNativeSeparators(file).toStdString()), HasSubstr("64,0 GB groß")))
          << what << ", " << file.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(file + ".copy"));
  }
  // A settings file has a bound of its own, far below that of other files.
  const QString settings = dataPath("sub/large.ini");
  writeFileWhole(settings, "[A]\r\nb=1\r\n");
  ASSERT_EQ(truncate(QFile::encodeName(settings).constData(), FileBound::settings + 1), 0);
  EXPECT_THAT(errorInChild([&] { iniFileAt(settings).value("A", "b"); }).toStdString(), HasSubstr("höchstens 8,0 MB"));
  EXPECT_EQ(errorInChild([&] { readFile(settings); }), "");
}

}  // namespace
