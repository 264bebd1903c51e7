#include "platform/program_hold.h"
#include <fstream>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/error.h"
#include "core/tests/installation_folder.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;
using StartFolders = InstallationFolderTest;

/// Another process of this test: it runs `work` and gives its sign, then waits to be killed, also when the test ends.
/// `work` may start a process of its own that gives the sign in its place and is the one to be killed, answering its
/// number; the one that started it ends with it.
class OtherProcess {
 public:
  explicit OtherProcess(const std::function<pid_t()>& work) {
    EXPECT_EQ(pipe(sign_), 0);
    EXPECT_EQ(pipe(number_), 0);
    started_ = fork();
    if (started_ != 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    pid_t other = 0;
    try {
      other = work();
    } catch (const std::exception& error) {
      std::cerr << error.what() << std::endl;
      _exit(1);
    }
    if (other < 0) _exit(2);  // it could not be started
    if (other > 0) {
      EXPECT_EQ(write(number_[1], &other, sizeof other), ssize_t(sizeof other));
      waitpid(other, nullptr, 0);
      _exit(0);
    }
    const char sign = 1;
    EXPECT_EQ(write(sign_[1], &sign, 1), 1);
    for (;;) pause();
  }
  OtherProcess(const OtherProcess&) = delete;
  ~OtherProcess() {
    kill();
    for (const int end : {sign_[0], sign_[1], number_[0], number_[1]}) close(end);
  }

  /// Whether it gave its sign; false where it ended before.
  bool started() const {
    pollfd readable{sign_[0], POLLIN, 0};
    char sign = 0;
    return poll(&readable, 1, 20'000) == 1 && read(sign_[0], &sign, 1) == 1;
  }
  /// How the first one ended, where it has: 2 where `work` could not start its own.
  std::optional<int> ended() const {
    int status = 0;
    if (started_ <= 0 || waitpid(started_, &status, WNOHANG) != started_) return std::nullopt;
    started_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  /// Kills it and waits for its end, with everything that it held.
  void kill() {
    pid_t other = 0;
    pollfd readable{number_[0], POLLIN, 0};
    if (poll(&readable, 1, 0) == 1 && read(number_[0], &other, sizeof other) == ssize_t(sizeof other))
      ::kill(other, SIGKILL);
    if (started_ > 0) {
      if (other == 0) {
        // A process that it started may have given the sign before its number was handed over: it is killed, and
        // the first one ends once it has seen that one's end.
        std::ifstream children(QString("/proc/%1/task/%1/children").arg(started_).toStdString());
        bool started = false;
        for (pid_t child = 0; children >> child; started = true) ::kill(child, SIGKILL);
        if (!started) ::kill(started_, SIGKILL);
      }
      waitpid(started_, nullptr, 0);
    }
    started_ = 0;
  }
  pid_t number() const { return started_; }

 private:
  int sign_[2] = {-1, -1}, number_[2] = {-1, -1};
  mutable pid_t started_ = 0;
};

/// The program of this workstation, in another process.
pid_t holdingWorkstation() {
  // Kept until the process is killed.
  static std::unique_ptr<WorkstationHold> held;
  held = holdWorkstation();
  return 0;
}

std::optional<ProgramMark> lockFileOf(const QString& workstation = "PC1") {
  return markOf(readFile(workstationPath("yolzelto.lock").replace("/pc1/", "/" + workstation.toLower() + "/")));
}

/// Puts a copy of the file at its name, as a restore does while programs run.
void putBackACopy(const QString& path) {
  ASSERT_TRUE(QFile::copy(path, path + ".copy"));
  ASSERT_EQ(::rename(QFile::encodeName(path + ".copy"), QFile::encodeName(path)), 0);
}

// Two programs of one workstation would show the same next receipt number.
TEST_F(StartFolders, HoldTheWorkstationWhileItsProgramRuns) {
  const QString lock = workstationPath("yolzelto.lock");
  auto held = holdWorkstation();
  EXPECT_THAT(
      [] { holdWorkstation(); },
      ThrowsMessage<Error>(AllOf(HasSubstr(QString("Der Arbeitsplatz PC1 ist bereits geöffnet an diesem Computer "
                                                   "(Prozess %1). Bitte arbeiten Sie dort")
                                               .arg(QCoreApplication::applicationPid())
                                               .toStdString()),
                                 Not(HasSubstr("löschen")))));
  held.reset();
  // Left by a program that ended without giving it back, or by a power cut while it was being made (empty, or with
  // no number); the lock of a program on another computer names that computer.
  const QString program = QCoreApplication::applicationName();
  for (const QString& left :
       {QString("999999999\n%1\n%2\n").arg(program, QSysInfo::machineHostName()), QString(), QString("\n\n")}) {
    writeFileWhole(lock, left.toUtf8());
    QFile file(lock);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) &&
                file.setFileTime(QDateTime::currentDateTime().addSecs(-2), QFileDevice::FileModificationTime));
    file.close();
    held = holdWorkstation();
    EXPECT_TRUE(held) << left.toStdString();
    held.reset();
  }
  // One that names another computer and no lock that its program holds, as a member may write one, or a delivery
  // before the last: the free lock says that no program runs.
  writeFileWhole(lock, QString("4242\n%1\nKASSE-2\n").arg(program).toUtf8());
  EXPECT_TRUE(holdWorkstation());
  // Where the lock cannot be tested (a share that keeps none, here a folder in the place of the file of locks), only
  // someone there can say whether it still runs.
  writeFileWhole(lock, QString("4242\n%1\nKASSE-2\n").arg(program).toUtf8());
  QFile::remove(path("datamarlo/yolzelto.running"));
  makeFolder(path("datamarlo/yolzelto.running"));
  EXPECT_THAT([] { holdWorkstation(); },
              ThrowsMessage<Error>(AllOf(HasSubstr("bereits geöffnet am Computer KASSE-2"),
                                         HasSubstr("Seine Sperrdatei nennt den Computer KASSE-2 und dort den Prozess "
                                                   "4242"),
                                         HasSubstr("Bitte fragen Sie dort nach"), Not(HasSubstr("löschen")))));
  QDir(path("datamarlo/yolzelto.running")).removeRecursively();
  QFile::remove(lock);
  makeFolder(workstationPath("yolzelto.lock"));
  EXPECT_THAT([] { holdWorkstation(); }, ThrowsMessage<Error>(HasSubstr("yolzelto.lock ist ein Ordner")));
}

// A running program's lock file that a user or a tidy-up removes, empties or puts back from a copy leaves it running:
// its workstation stays held, and is free as soon as the program ends.
TEST_F(StartFolders, AWorkstationStaysHeldWhateverBecomesOfItsLockFile) {
  const QString lock = workstationPath("yolzelto.lock");
  const QByteArray copy = "4242\n" + QCoreApplication::applicationName().toUtf8() + '\n' +
                          QSysInfo::machineHostName().toUtf8() + "\n\n\n\n\n";
  const struct {
    const char* done;
    std::function<void()> change;
  } cases[] = {
      {"removed", [&] { QFile::remove(lock); }},
      {"emptied", [&] { writeFileWhole(lock, ""); }},
      {"put back from a copy of a program that has ended", [&] { writeFileWhole(lock, copy); }},
  };
  for (const auto& c : cases) {
    auto held = holdWorkstation();
    c.change();
    if (QFile file(lock); file.open(QIODevice::ReadWrite))
      file.setFileTime(QDateTime::currentDateTime().addSecs(-2), QFileDevice::FileModificationTime);
    EXPECT_EQ(heldState("PC1", lockFileOf()).held, Held::Yes) << c.done;
    EXPECT_THAT(
        [] { holdWorkstation(); },
        ThrowsMessage<Error>(AllOf(HasSubstr("Der Arbeitsplatz PC1 ist bereits geöffnet"), Not(HasSubstr("löschen")))))
        << c.done;
    held.reset();
    EXPECT_EQ(heldState("PC1", {}).held, Held::No) << c.done;
    EXPECT_TRUE(holdWorkstation()) << c.done;
  }
}

// The file of the locks put back from a copy, or removed, while a workstation's program runs in another process here
// or on another computer: its lock file records the file that it holds its lock in, so the one at the name says
// nothing of it, and no second program opens as that workstation; none makes the file anew while it may hold the old.
TEST_F(StartFolders, AProgramRunsWhateverIsPutAtTheNameOfItsFileOfLocks) {
  makeFolder(path("ClientsMarlo/pc2"));
  const QString running = path("datamarlo/yolzelto.running"), lock = workstationPath("yolzelto.lock");
  const struct {
    const char* done;
    std::function<void()> change;
  } changes[] = {{"put back from a copy", [&] { putBackACopy(running); }},
                 {"removed", [&] { QFile::remove(running); }}};
  for (const bool elsewhere : {false, true}) {
    for (const auto& c : changes) {
      const std::string done = std::string(c.done) + (elsewhere ? ", its program on another computer" : "");
      OtherProcess pc1(holdingWorkstation);
      ASSERT_TRUE(pc1.started()) << done;
      // What that program's lock file would say on another computer, which cannot look into its process.
      if (elsewhere) writeFileWhole(lock, readFile(lock).replace(QSysInfo::machineHostName().toUtf8(), "KASSE-1"));
      c.change();
      const std::optional<ProgramMark> mark = lockFileOf();
      ASSERT_TRUE(mark && mark->holds) << done;
      EXPECT_EQ(heldState("PC1", mark).held, Held::Unknown) << done;
      EXPECT_EQ(runningOf(mark, heldState("PC1", mark)), elsewhere ? Running::Elsewhere : Running::Here) << done;
      EXPECT_THAT([] { holdWorkstation(); },
                  ThrowsMessage<Error>(HasSubstr(elsewhere ? "bereits geöffnet am Computer KASSE-1"
                                                           : "Der Arbeitsplatz PC1 ist bereits geöffnet an diesem "
                                                             "Computer (Prozess ")))
          << done;
      if (elsewhere)
        EXPECT_THAT(whomToAsk(mark, heldState("PC1", mark)).toStdString(),
                    HasSubstr(QString("Seine Sperrdatei nennt den Computer KASSE-1 und dort den Prozess %1")
                                  .arg(pc1.number())
                                  .toStdString()))
            << done;
      EXPECT_EQ(lockFileOf().value_or(ProgramMark{}).process, pc1.number()) << done << ": its lock file stays";
      // Another workstation opens meanwhile, holding nothing in a file that it would make.
      SetPath(path("program"), "PC2");
      auto pc2 = holdWorkstation();
      EXPECT_EQ(QFile::exists(running), c.done != std::string("removed")) << done;
      SetPath(path("program"), "PC1");
      pc1.kill();
      if (!elsewhere) {
        EXPECT_TRUE(holdWorkstation()) << done << ": once it has ended";
        EXPECT_TRUE(QFile::exists(running)) << done;
        // PC2, which holds nothing in the file made now, runs all the same.
        EXPECT_EQ(runningOf(lockFileOf("PC2"), heldState("PC2", lockFileOf("PC2"))), Running::Here) << done;
      }
      pc2.reset();
      QFile::remove(lock);
    }
  }
}

// A lock of the whole file of the locks, or of other bytes than a workstation's, which no program of the shop takes,
// is no program's, whoever holds it: it is named as what it is, with its process.
TEST_F(StartFolders, ALockThatIsNoProgramsIsNamedAsWhatItIs) {
  const QString running = path("datamarlo/yolzelto.running"), lock = workstationPath("yolzelto.lock");
  holdWorkstation().reset();
  const struct {
    const char* lock;
    short type;
    off_t start, length;
    const char* told;
  } cases[] = {
      {"of the whole file, to read", F_RDLCK, 0, 0, "Eine Sperre der ganzen Datei "},
      {"of the whole file, to write", F_WRLCK, 0, 0, "Eine Sperre der ganzen Datei "},
      {"from its second byte on", F_WRLCK, 1, 0, "ab Byte 1 zum Schreiben hält der Prozess "},
      {"of its first bytes", F_WRLCK, 0, 100, nullptr},
  };
  for (const auto& c : cases) {
    // Left by a program that held its lock and has ended.
    ProgramMark ended = thisProgram();
    ended.process = 999'999'999;
    ended.holds = true;
    {
      QFile file(running);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      struct stat status {};
      ASSERT_EQ(fstat(file.handle(), &status), 0);
      ended.heldIn = QByteArray::number(quint64(status.st_dev)) + ':' + QByteArray::number(quint64(status.st_ino));
    }
    writeFileWhole(lock, markLines(ended));
    OtherProcess other([&] {
      const int file = open(QFile::encodeName(running), O_RDWR);
      struct flock taken {};
      taken.l_type = c.type;
      taken.l_whence = SEEK_SET;
      taken.l_start = c.start;
      taken.l_len = c.length;
      return fcntl(file, F_SETLK, &taken) == 0 ? 0 : -1;
    });
    ASSERT_TRUE(other.started()) << c.lock;
    const HeldState held = heldState("PC1", lockFileOf());
    EXPECT_EQ(held.held, Held::No) << c.lock;
    EXPECT_EQ(runningOf(lockFileOf(), held), Running::No) << c.lock;
    if (!c.told) {
      EXPECT_EQ(held.other, "") << c.lock;
      EXPECT_TRUE(holdWorkstation()) << c.lock;
      continue;
    }
    const QString told = QString(
                             "Der Arbeitsplatz PC1 kann nicht geöffnet werden. %1 hält der Prozess %2, der kein "
                             "Programm eines Arbeitsplatzes ist")
                             .arg(held.other.left(held.other.indexOf(" hält ")))
                             .arg(other.number());
    EXPECT_THAT(held.other.toStdString(), HasSubstr(c.told)) << c.lock;
    EXPECT_THAT([] { holdWorkstation(); },
                ThrowsMessage<Error>(AllOf(HasSubstr(told.toStdString()), Not(HasSubstr("bereits geöffnet")))))
        << c.lock;
  }
}

// A program that runs as the first process of a process namespace of its own, as a container or a sandbox starts it,
// is named by its namespace: this computer's processes of its number say nothing of it, and it counts as running
// elsewhere, with whom to ask, until its lock is seen free.
TEST_F(StartFolders, AProgramOfAnotherProcessNamespaceIsToldAsRunningThere) {
  const QString running = path("datamarlo/yolzelto.running");
  holdWorkstation().reset();
  const auto inANamespace = [] {
    const uid_t user = getuid();
    const gid_t group = getgid();
    if (unshare(CLONE_NEWPID) != 0) {
      if (unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0) return pid_t(-1);
      writeFileWhole("/proc/self/setgroups", "deny");
      writeFileWhole("/proc/self/uid_map", QByteArray::number(user) + ' ' + QByteArray::number(user) + " 1");
      writeFileWhole("/proc/self/gid_map", QByteArray::number(group) + ' ' + QByteArray::number(group) + " 1");
    }
    // The first process of the namespace, which sees this computer's /proc.
    const pid_t first = fork();
    if (first == 0) return holdingWorkstation();
    return first;
  };
  {
    OtherProcess pc1(inANamespace);
    if (!pc1.started()) {
      if (pc1.ended() == 2) GTEST_SKIP() << "no process namespace can be made here";
      FAIL() << "the program in its namespace did not start";
    }
    const std::optional<ProgramMark> mark = lockFileOf();
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->process, 1);
    EXPECT_EQ(runningOf(mark, heldState("PC1", mark)), Running::Elsewhere);
    EXPECT_THAT([] { holdWorkstation(); },
                ThrowsMessage<Error>(
                    AllOf(HasSubstr("Der Arbeitsplatz PC1 ist bereits geöffnet. Bitte arbeiten Sie dort weiter"),
                          HasSubstr("Es läuft an diesem Computer als Prozess 1 eines anderen Prozessraums"))));
    pc1.kill();
    EXPECT_EQ(runningOf(mark, heldState("PC1", mark)), Running::No) << "its lock is free";
    EXPECT_TRUE(holdWorkstation());
  }
  // Where its lock cannot be tested, it may still run there, also once it has ended: only someone there can say.
  OtherProcess pc1(inANamespace);
  ASSERT_TRUE(pc1.started());
  const std::optional<ProgramMark> mark = lockFileOf();
  putBackACopy(running);
  pc1.kill();
  EXPECT_EQ(runningOf(mark, heldState("PC1", mark)), Running::Elsewhere);
  EXPECT_THAT([] { holdWorkstation(); },
              ThrowsMessage<Error>(AllOf(
                  HasSubstr("Seine Sperrdatei nennt diesen Computer und dort den Prozess 1 eines anderen Prozessraums"),
                  HasSubstr("Bitte fragen Sie den, der es dort gestartet hat."))));
}

}  // namespace
