#include <fcntl.h>
#include <stdio.h>

#include <QDirIterator>
#include <atomic>
#include <thread>

#include "core/error.h"
#include "core/ini_file.h"
#include "core/tests/installation_folder.h"

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// A member of the shop's group who puts a link to a folder outside in the place of a folder of the installation,
/// for the program to follow.
class ShopLinks : public InstallationFolderTest {
 protected:
  ShopLinks() {
    writeFileWhole(outside("file.txt"), "[A]\r\nb=draussen\r\n");
    writeFileWhole(outside("gone.txt"), "draussen");
    writeFileWhole(dataPath("sub/file.txt"), "[A]\r\nb=drinnen\r\n");
    before_ = everythingOutside();
  }

  QString outside(const QString& name = {}) const { return name.isEmpty() ? outside_.path() : outside_.filePath(name); }

  /// Each file outside with its content, and each folder.
  QStringList everythingOutside() const {
    QStringList found;
    for (QDirIterator entries(outside_.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                              QDirIterator::Subdirectories);
         entries.hasNext();) {
      const QFileInfo entry(entries.nextFileInfo());
      found << entry.filePath() + (entry.isFile() ? '=' + readFile(entry.filePath()) : QByteArray());
    }
    found.sort();
    return found;
  }

  /// Reads, writes, appends, copies, removes, makes a folder and writes a settings file in the folder, as its path
  /// names it; what was read is kept.
  struct Call {
    const char* what;
    std::function<void(const QString& folder)> run;
  };
  std::vector<Call> calls() {
    return {
        {"read", [this](const QString& folder) { read_ << readFile((folder + "/file.txt")); }},
        {"ini read",
         [this](const QString& folder) { read_ << IniFile((folder + "/file.txt")).value("A", "b").toUtf8(); }},
        {"whole", [](const QString& folder) { writeFileWhole((folder + "/whole.txt"), "Kunde 17"); }},
        {"append", [](const QString& folder) { appendToFile((folder + "/log.txt"), "Kunde 17\n"); }},
        {"folder", [](const QString& folder) { makeFolder((folder + "/made/deeper")); }},
        {"ini", [](const QString& folder) { IniFile((folder + "/list.ini")).write("Kunde", "Nr", 17); }},
        {"copy", [](const QString& folder) { copyFile((folder + "/file.txt"), (folder + "/copy.txt")); }},
        {"remove", [](const QString& folder) { removeFile((folder + "/gone.txt")); }},
    };
  }

  QStringList before_;
  QList<QByteArray> read_;

 private:
  QTemporaryDir outside_;
};

TEST_F(ShopLinks, NoLinkSwappedInAtAnyMomentLeadsOut) {
  // The folder and a link to the folder outside trade places again and again while the calls run.
  ASSERT_TRUE(QFile::link(outside(), dataPath("sub.link")));
  const QByteArray data = QFile::encodeName(dataPath());
  std::atomic<bool> done = false;
  std::atomic<int> swaps = 0;
  std::jthread swapper([&] {
    const int folder = open(data.constData(), O_RDONLY | O_DIRECTORY);
    while (!done) {
      if (renameat2(folder, "sub", folder, "sub.link", RENAME_EXCHANGE) == 0) ++swaps;
    }
    close(folder);
  });
  while (swaps < 2) std::this_thread::yield();
  for (const Call& call : calls()) {
    int refused = 0;
    for (int time = 0; time < 400; ++time) {
      try {
        call.run(dataPath("sub"));
      } catch (const Error& error) {
        ++refused;
        EXPECT_THAT(error.message().toStdString(), HasSubstr("Verweis")) << call.what;
      }
    }
    EXPECT_LT(refused, 400) << call.what;
  }
  done = true;
  swapper.join();
  EXPECT_EQ(everythingOutside(), before_);
  EXPECT_TRUE(std::ranges::none_of(read_, [](const QByteArray& read) { return read.contains("draussen"); }));
  EXPECT_FALSE(read_.isEmpty());
}

// A ".." behind a link would lead to where the link leads; the path's text cannot tell.
TEST_F(ShopLinks, ADotDotAfterALinkIsRefusedAndAfterAFolderGoesBack) {
  makeFolder(outside("inner"));
  ASSERT_TRUE(QFile::link(outside("inner"), dataPath("linked")));
  for (const Call& call : calls()) {
    EXPECT_THAT([&] { call.run(dataPath() + "linked/../sub"); },
                ThrowsMessage<Error>(HasSubstr("führt durch " + dataPath("linked").toStdString() + ", einen Verweis")))
        << call.what;
  }
  EXPECT_EQ(everythingOutside(), QStringList(before_) << outside("inner"));
  makeFolder(dataPath("sub/made"));
  for (const Call& call : calls()) EXPECT_NO_THROW(call.run(dataPath() + "sub/made/../../sub")) << call.what;
  EXPECT_EQ(readFile(dataPath("sub/whole.txt")), "Kunde 17");
  EXPECT_THAT([] { readFile(dataPath("sub") + "/../../../file.txt"); },
              ThrowsMessage<Error>(HasSubstr("ist nicht zulässig")));
}

}  // namespace
