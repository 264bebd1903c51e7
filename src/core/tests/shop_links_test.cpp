#include <fcntl.h>
#include <stdio.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QDirIterator>
#include <atomic>
#include <thread>

#include "core/error.h"
#include "core/ini_file.h"
#include "core/shop_folders.h"
#include "core/tests/installation_folder.h"
#include "support/folders.h"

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
    writeFileWhole(outside("held.lock"), "1\ndraussen\n" + QSysInfo::machineHostName().toUtf8() + '\n');
    writeFileWhole(dataPath("sub/file.txt"), "[A]\r\nb=drinnen\r\n");
    before_ = everythingOutside();
    watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    inotify_add_watch(watch_, QFile::encodeName(outside()).constData(), IN_ALL_EVENTS & ~IN_CLOSE_NOWRITE);
  }
  ~ShopLinks() override { close(watch_); }

  /// The names of what was opened, made, changed or removed outside since the last look, the folder itself as ".".
  QStringList touchedOutside() const {
    QStringList touched;
    alignas(inotify_event) char events[65536];
    for (ssize_t length; (length = read(watch_, events, sizeof events)) > 0;) {
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        const QString name = event->len ? QString::fromUtf8(event->name) : QString(".");
        if (!touched.contains(name)) touched << name;
        at += qsizetype(sizeof(inotify_event)) + event->len;
      }
    }
    return touched;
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
         [this](const QString& folder) { read_ << iniFileAt((folder + "/file.txt")).value("A", "b").toUtf8(); }},
        {"whole", [](const QString& folder) { writeFileWhole((folder + "/whole.txt"), "Kunde 17"); }},
        {"append", [](const QString& folder) { appendAt((folder + "/log.txt"), "Kunde 17\n"); }},
        {"folder", [](const QString& folder) { makeFolder((folder + "/made/deeper")); }},
        {"ini", [](const QString& folder) { iniFileAt((folder + "/list.ini")).write("Kunde", "Nr", 17); }},
        {"copy", [](const QString& folder) { copyFile((folder + "/file.txt"), (folder + "/copy.txt")); }},
        {"remove", [](const QString& folder) { removeFile((folder + "/gone.txt")); }},
        {"free", [](const QString& folder) { isChosenFileFree(folder + "/file.txt"); }},
    };
  }

  QStringList before_;
  QList<QByteArray> read_;
  int watch_ = -1;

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
    // At least 400 times, and on until one call found the real folder: on a busy machine the swapper may be kept
    // from running, with the link in place, for all of the first 400.
    int refused = 0;
    int time = 0;
    for (; time < 400 || (refused == time && time < 40000); ++time) {
      try {
        call.run(dataPath("sub"));
      } catch (const Error& error) {
        ++refused;
        EXPECT_THAT(error.message().toStdString(), HasSubstr("Verweis")) << call.what;
      }
    }
    EXPECT_LT(refused, time) << call.what;
  }
  done = true;
  swapper.join();
  EXPECT_THAT(touchedOutside(), testing::IsEmpty());
  EXPECT_EQ(everythingOutside(), before_);
  EXPECT_TRUE(std::ranges::none_of(read_, [](const QByteArray& read) { return read.contains("draussen"); }));
  EXPECT_FALSE(read_.isEmpty());
}

// A lock file is made where none lies; where one lies, it is read for its holder. A link that comes and goes in its
// place, to the lock of a living process outside, is never read but taken away.
TEST_F(ShopLinks, ALinkPutInTheLockFilesPlaceAtAnyMomentIsNeverFollowed) {
  const QByteArray sub = QFile::encodeName(dataPath("sub")), target = QFile::encodeName(outside("held.lock"));
  std::atomic<bool> done = false;
  std::atomic<int> planted = 0;
  std::jthread planter([&] {
    const int folder = open(sub.constData(), O_RDONLY | O_DIRECTORY);
    while (!done) {
      if (symlinkat(target.constData(), folder, "list.ini.lock") == 0) ++planted;
      std::this_thread::yield();
      char read[8];
      if (readlinkat(folder, "list.ini.lock", read, sizeof read) > 0) unlinkat(folder, "list.ini.lock", 0);
    }
    close(folder);
  });
  while (planted < 2) std::this_thread::yield();
  int written = 0;
  for (int time = 0; time < 400; ++time) {
    try {
      iniFileAt(dataPath("sub/list.ini")).write("Kunde", "Nr", time);
      ++written;
    } catch (const Error& error) {
      ADD_FAILURE() << error.message().toStdString();
    }
  }
  done = true;
  planter.join();
  EXPECT_THAT(touchedOutside(), testing::IsEmpty());
  EXPECT_EQ(written, 400);
  EXPECT_EQ(everythingOutside(), before_);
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
