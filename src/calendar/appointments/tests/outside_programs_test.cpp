#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "calendar/appointments/rules/outside_programs.h"
#include "platform/waiting.h"
#include "support/test.h"

namespace calendar {
namespace {

/// A stand-in that runs under a name of its choice until it is ended.
std::unique_ptr<QProcess> runAs(const QTemporaryDir& folder, const QString& name) {
  const QString file = folder.filePath(name);
  if (!QFile::exists(file)) QFile::copy("/bin/sleep", file);
  auto process = std::make_unique<QProcess>();
  process->start(file, {"30"});
  process->waitForStarted();
  return process;
}

TEST(OutsidePrograms, OnlyTheCompanionOfThatIdEnds) {
  QTemporaryDir folder;
  auto first = runAs(folder, "ZeltoSQL.exe");
  auto second = runAs(folder, "ZeltoSQL.exe");
  auto other = runAs(folder, "other.exe");
  close_show_window(first->processId());
  close_show_window(other->processId());
  EXPECT_TRUE(waitUntil([&] { return first->state() == QProcess::NotRunning; }, std::chrono::seconds(5)));
  EXPECT_EQ(second->state(), QProcess::Running);
  EXPECT_EQ(other->state(), QProcess::Running) << "another program is left alone";
  close_show_window(0);
  for (auto* process : {second.get(), other.get()}) {
    process->kill();
    process->waitForFinished();
  }
}

TEST(OutsidePrograms, AStartAnswersWhetherItHappened) {
  QTemporaryDir folder;
  const QString program = folder.filePath("tool.sh");
  QFile script(program);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n");
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(start_show_win(program, 1), 1);
  EXPECT_TRUE(waitUntil([&] { return QFile::exists(folder.filePath("ran")); }, std::chrono::seconds(5)));
  EXPECT_EQ(start_show_win(folder.filePath("missing.exe"), 1), 0);
  QFile plain(folder.filePath("notes.txt"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  EXPECT_EQ(start_show_win(plain.fileName(), 1), 0) << "a file that cannot be started";
  EXPECT_EQ(start_show_win(program, 2), 0) << "no window \"Otoplastik\" can be seen here";
  EXPECT_EQ(start_show_win(folder.filePath("missing.exe"), 2), -1);
}

}  // namespace
}  // namespace calendar
