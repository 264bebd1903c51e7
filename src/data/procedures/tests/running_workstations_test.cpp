#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QSysInfo>
#include <QThread>
#include <csignal>
#include <cstdio>

#include "core/files.h"
#include "core/paths.h"
#include "core/start_folders.h"
#include "data/database.h"
#include "data/installation/open_shop.h"
#include "data/procedures/workstations.h"
#include "platform/program_hold.h"
#include "shop/test_shop.h"

namespace {

/// A process of this computer that runs another program than ours.
class OtherProgram {
 public:
  OtherProgram() {
    process_.start("sleep", {"60"});
    process_.waitForStarted();
  }
  ~OtherProgram() {
    process_.kill();
    process_.waitForFinished();
  }
  qint64 number() const { return process_.processId(); }

 private:
  QProcess process_;
};

class RunningWorkstations : public EmptyShopTest {
 protected:
  /// Puts this lock into the workstation PC2's folder.
  void lockPc2(const QByteArray& lines) {
    writeFileWhole(pathWithin(workstationsFolder(), "PC2/yolzelto.lock"), lines);
  }
  /// Whether PC2's own start is refused by its lock, which it otherwise takes in place of the one left behind.
  bool ownStartRefused() {
    shop.switchTo("PC2");
    bool refused = false;
    try {
      holdWorkstation().reset();
    } catch (const Error&) {
      refused = true;
    }
    shop.switchTo("PC1");
    return refused;
  }
};

// A workstation's own start and every other workstation judge its lock by one rule: where the system's lock can be
// tested, by that lock alone, whatever its lock file says, also one that says that it holds none; where it cannot (a
// share that keeps no locks, here a folder in the place of the file of locks), by the process, the program's name, the
// computer, the computer's start and the process's namespace.
TEST_F(RunningWorkstations, AWorkstationsOwnStartAndEveryOtherJudgeItsLockAlike) {
  const OtherProgram other;
  const ProgramMark here = thisProgram();
  // As the deliveries before the last wrote it, which held nothing.
  const auto holdingNothing = [&](qint64 process) {
    return QByteArray::number(process) + '\n' + here.program.toUtf8() + '\n' + here.computer.toUtf8() + '\n' +
           here.machine + '\n' + here.boot + '\n';
  };
  const auto with = [&](auto change) {
    ProgramMark mark = here;
    change(mark);
    return markLines(mark);
  };
  const struct {
    const char* lock;
    QByteArray lines;
    Running untested;
    Running running = Running::No;
  } cases[] = {
      {"this program, though it holds no lock", markLines(here), Running::Here},
      {"an older version's, without the computer's marks",
       QByteArray::number(here.process) + '\n' + here.program.toUtf8() + '\n' + here.computer.toUtf8() + '\n',
       Running::Here},
      {"a delivery's before the last, which holds nothing, of this process", holdingNothing(here.process),
       Running::Here},
      {"a delivery's before the last, of a process that has ended", holdingNothing(999'999'999), Running::No},
      {"the last delivery's, which holds its lock in the file at the name, of this process",
       holdingNothing(here.process) + here.started + "\nholds\n", Running::Here},
      {"a process that has ended", with([](ProgramMark& mark) { mark.process = 999'999'999; }), Running::No},
      {"a number that another program has now", with([&](ProgramMark& mark) { mark.process = other.number(); }),
       Running::No},
      {"a number that another instance of the program has now, started later",
       with([](ProgramMark& mark) { mark.started = "1"; }), Running::No},
      {"of one that held the system's lock and has ended", with([](ProgramMark& mark) {
         mark.holds = true;
         mark.process = 999'999'999;
       }),
       Running::No},
      {"of one that holds the system's lock in another file than the one at its name now, whose process runs",
       with([](ProgramMark& mark) {
         mark.holds = true;
         mark.heldIn = "1:1";
       }),
       Running::Here, Running::Here},
      {"of one that ran in another process namespace of this computer, which cannot be looked into from here",
       with([](ProgramMark& mark) { mark.space = "pid:[1]"; }), Running::Elsewhere},
      {"made before the computer's start", with([](ProgramMark& mark) { mark.boot = "an earlier start"; }),
       Running::No},
      {"of another computer, as a member may write one", with([](ProgramMark& mark) { mark.computer = "KASSE-ALT"; }),
       Running::Elsewhere},
      {"of another computer of the same name", with([](ProgramMark& mark) { mark.machine = "another"; }),
       Running::Elsewhere},
  };
  const QString running = pathWithin(folders().gcDatabasePath, "yolzelto.running");
  holdWorkstation().reset();
  for (const bool tested : {true, false}) {
    if (!tested) {
      QFile::remove(running);
      makeFolder(running);
    }
    for (const auto& c : cases) {
      const Running expected = tested ? c.running : c.untested;
      lockPc2(c.lines);
      EXPECT_EQ(mayBeRunning("PC2").running, expected) << c.lock << (tested ? "" : ", untested");
      EXPECT_EQ(ownStartRefused(), expected != Running::No) << c.lock << (tested ? "" : ", untested");
    }
  }
  QDir(running).removeRecursively();
  QFile::remove(pathWithin(workstationsFolder(), "PC2/yolzelto.lock"));
  EXPECT_FALSE(mayBeRunning("PC2"));
}

// While PC2's program runs, it holds its workstation whatever becomes of its lock file, for every other workstation
// and its own second start; once it has ended, however, it runs no more.
TEST_F(RunningWorkstations, AProgramThatRunsIsSeenRunningWhateverBecomesOfItsLockFile) {
  const QString lock = pathWithin(workstationsFolder(), "PC2/yolzelto.lock");
  const struct {
    const char* done;
    std::function<void()> change;
  } cases[] = {
      {"left as it is", [] {}},
      {"removed", [&] { QFile::remove(lock); }},
      {"emptied", [&] { writeFileWhole(lock, ""); }},
  };
  for (const auto& c : cases) {
    shop.switchTo("PC2");
    auto running = holdWorkstation();
    shop.switchTo("PC1");
    c.change();
    EXPECT_TRUE(mayBeRunning("PC2")) << c.done;
    EXPECT_TRUE(ownStartRefused()) << c.done;
    running.reset();
    EXPECT_FALSE(mayBeRunning("PC2")) << c.done;
    EXPECT_FALSE(ownStartRefused()) << c.done;
  }
}

// One that may run on another computer is told by that computer's name, with whom to ask; so is one that runs and
// whose lock file no longer names its computer. None is told to remove a file.
TEST_F(RunningWorkstations, ALockOfAnotherComputerIsToldByNameWithWhomToAsk) {
  ProgramMark elsewhere = thisProgram();
  elsewhere.computer = "KASSE-ALT";
  lockPc2(markLines(elsewhere));
  EXPECT_EQ(
      mayBeRunning("PC2").whereItEnded(),
      QString("Seine Sperrdatei nennt den Computer KASSE-ALT und dort den Prozess %1; ob das Programm dort noch "
              "läuft, lässt sich nur dort sehen. Bitte fragen Sie dort nach, und wurde der Computer ersetzt, den, "
              "der Ihre Installation betreut.")
          .arg(elsewhere.process));
  lockPc2(markLines(thisProgram()));
  EXPECT_EQ(mayBeRunning("PC2").whereItEnded(), "") << "it runs here, and ends here";
  QFile::remove(pathWithin(workstationsFolder(), "PC2/yolzelto.lock"));
  shop.switchTo("PC2");
  const auto running = holdWorkstation();
  shop.switchTo("PC1");
  lockPc2("");
  EXPECT_EQ(
      mayBeRunning("PC2").whereItEnded(),
      "Es läuft noch, doch seine Sperrdatei nennt nicht mehr, wo: Bitte fragen Sie an den Computern nach, die als "
      "dieser Arbeitsplatz eingerichtet sind.");
}

// PC2's program runs in another process, and its folder and the data folder are put back from before it started, as
// a restore does while programs run: its lock file is gone and its file of locks is a copy. On the server, the server's
// lock of its run says that it runs, and a second start of PC2 is refused; on the container nothing that is left can
// say so. Once it has ended, it runs no more on either.
TEST_F(RunningWorkstations, OnTheServerAProgramRunsWhateverBecomesOfItsFiles) {
  const QString lock = pathWithin(workstationsFolder(), "PC2/yolzelto.lock");
  const QString running = pathWithin(folders().gcDatabasePath, "yolzelto.running");
  const bool server = Database::current().isServer();
  int sign[2] = {-1, -1};
  ASSERT_EQ(pipe(sign), 0);
  shop.switchTo("PC2");
  const pid_t pc2 = fork();
  if (pc2 == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    try {
      // Kept until it is killed.
      static const auto held = holdWorkstation();
      static const auto database = openShopDatabase();
      static Session own(*database);
      static const auto onServer = holdRunOnServer(own);
    } catch (const std::exception& error) {
      std::cerr << error.what() << std::endl;
      _exit(1);
    }
    EXPECT_EQ(write(sign[1], "1", 1), 1);
    for (;;) pause();
  }
  shop.switchTo("PC1");
  pollfd started{sign[0], POLLIN, 0};
  char given = 0;
  ASSERT_TRUE(poll(&started, 1, 60'000) == 1 && read(sign[0], &given, 1) == 1);
  QFile::remove(lock);
  ASSERT_TRUE(QFile::copy(running, running + ".copy"));
  ASSERT_EQ(::rename(QFile::encodeName(running + ".copy"), QFile::encodeName(running)), 0);
  EXPECT_EQ(bool(mayBeRunning("PC2")), server);
  if (server) {
    EXPECT_EQ(mayBeRunning("PC2").whereItEnded(),
              "Es läuft noch, doch seine Sperrdatei nennt nicht mehr, wo: Bitte fragen Sie an den Computern nach, die "
              "als dieser Arbeitsplatz eingerichtet sind.");
  }
  shop.switchTo("PC2");
  {
    const auto second = holdWorkstation();
    if (server) {
      EXPECT_THAT([&] { (void)holdRunOnServer(session); },
                  testing::ThrowsMessage<Error>(
                      testing::HasSubstr("Der Arbeitsplatz PC2 ist bereits geöffnet: Der Datenbankserver hält "
                                         "ihn für ein Programm, das von der Adresse 127.0.0.1 mit ihm "
                                         "verbunden ist.")));
    }
  }
  shop.switchTo("PC1");
  kill(pc2, SIGKILL);
  waitpid(pc2, nullptr, 0);
  for (const int end : sign) close(end);
  // The server ends the line of a process that has ended a moment later.
  for (const QDeadlineTimer ending(10'000); mayBeRunning("PC2") && !ending.hasExpired();) QThread::msleep(20);
  EXPECT_FALSE(mayBeRunning("PC2"));
}

}  // namespace
