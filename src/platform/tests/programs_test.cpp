/*
 * Starts real processes and event loops to check how programs get their arguments and report their
 * end, and how waits finish. The fixture copies a script into a temporary folder as Device.exe;
 * what it was called with is read back from call.txt.
 */
#include "platform/programs.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include "core/error.h"
#include "core/files.h"
#include "platform/opener.h"
#include "platform/system.h"
#include "platform/waiting.h"
#include "support/folders.h"
#include "support/test.h"

using namespace std::chrono_literals;

class Programs : public testing::Test {
 protected:
  Programs() {
    makeFolder(folder);
    QFile::copy(sourcePath("tests/standins/record_call.py"), folder + "Device.exe");
  }
  QStringList recordedArguments() const { return QString(readFile(folder + "call.txt")).split('\n'); }

  QTemporaryDir root;
  // Built from root, so it must stay declared after it. The blank and the capitals let the tests
  // ask for it in another spelling.
  QString folder = root.path() + "/My Programs/";
};

TEST_F(Programs, GetTheirArgumentsUntouchedAndReportTheirResult) {
  // A shell would split, run or reject these; the script gets them as they are and ends with 3, as
  // the last one tells it.
  const QStringList arguments{"Müller & Söhne; ls", "$(id)", "\"", "--exit=3"};
  const ProgramResult result = runProgram({"device", arguments, folder});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.output, "failed\n");
  EXPECT_EQ(recordedArguments(), arguments);
}

TEST_F(Programs, StartFromStoredPathsInTheirOwnFolder) {
  const QString stored = root.path() + "\\my programs\\DEVICE.EXE";
  // The quoted part stays one argument with its blank, and the two blanks before 7 add no empty
  // one: three in all.
  fRunExe(stored, R"(/p "C:\Mess Daten\a.xml"  7)", WaitForEnd::No);
  // WaitForEnd::No may return before the script has written its file, so the test polls for it.
  ASSERT_TRUE(waitUntil([&] { return QFile::exists(folder + "call.txt"); }, 20s));
  EXPECT_EQ(recordedArguments(), (QStringList{"/p", R"(C:\Mess Daten\a.xml)", "7"}));

  fRunExe(stored, "again", WaitForEnd::Yes);
  EXPECT_EQ(recordedArguments(), QStringList{"again"});
}

TEST_F(Programs, ThatAreMissingCrashOrHangAreReported) {
  EXPECT_THROW(runProgram({folder + "other.exe"}), Error);
  // A program that took its call and crashed is started once, never again by itself.
  const QString calls = folder + "calls.txt";
  const QString takeAndCrash = "import os, sys; open(sys.argv[1], 'a').write('call\\n'); os.kill(os.getpid(), 9)";
  // A process killed by signal 9 has no exit code of its own; the result carries -2 and no Error
  // is thrown.
  EXPECT_EQ(runProgram({"python3", {"-c", takeAndCrash, calls}}).exitCode, -2);
  EXPECT_EQ(readFile(calls), "call\n");
  EXPECT_THROW(fRunExe("", "", WaitForEnd::No), Error);

  bool eventsRan = false;
  // Fires only if runProgram keeps events running while it waits for the hanging program.
  QTimer::singleShot(0, [&] { eventsRan = true; });
  EXPECT_THROW(runProgram({"Device.exe", {"--hang"}, folder}, 50ms), Error);
  EXPECT_TRUE(eventsRan);
}

TEST_F(Programs, OpenDocumentsAndWebAddressesOnly) {
  RecordingOpener opener;
  writeFileWhole(folder + "Brief.pdf", "");
  openFile(folder + "brief.PDF");
  openAddress(" www.example.at/a ");
  EXPECT_THROW(openFile(folder + "missing.pdf"), Refusal);
  EXPECT_THROW(openAddress(folder + "Device.exe"), Refusal);
  EXPECT_EQ(opener.opened, (QStringList{folder + "Brief.pdf", "http://www.example.at/a"}));

  opener.succeeds = false;
  EXPECT_THROW(openFile(folder + "Brief.pdf"), Refusal);
}

TEST(System, MakesGuidsInTheRegistryForm) {
  EXPECT_TRUE(createGuid().contains(QRegularExpression(R"(^\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\}$)")));
  EXPECT_NE(createGuid(), createGuid());
}

// A wait whose event loop ends without an answer, as every loop of a thread does when it is asked to end (the
// application's when it quits), is given up, never taken as answered.
TEST(ReceiverWaits, EndGivenUpWhereTheEventLoopEndsWithoutAnAnswer) {
  std::optional<WaitEnd> end;
  std::unique_ptr<QThread> thread(QThread::create([&end] {
    // The bound of 10 s lies far above the 20 ms after which the loop is ended, so a wait that
    // overlooked the exit would show as TimeUp.
    ReceiverWaitLoop wait(
        {.whom = "Programm dsfinvk", .since = QDateTime::currentDateTime(), .bound = std::chrono::seconds(10)},
        nullptr);
    QTimer::singleShot(20, [] { QThread::currentThread()->exit(); });
    end = wait.run();
  }));
  thread->start();
  ASSERT_TRUE(thread->wait(QDeadlineTimer(std::chrono::seconds(20))));
  EXPECT_EQ(end, WaitEnd::GivenUp);
}
