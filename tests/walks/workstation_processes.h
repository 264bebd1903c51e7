#pragma once

// Workstations as real processes on one shop, for steps that several of them take at the same moment.

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThreadPool>
#include <chrono>
#include <csignal>
#include <optional>
#include <set>

#include "core/start_folders.h"
#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "data/procedures/workstations.h"
#include "platform/program_hold.h"
#include "shop/test_shop.h"

namespace walks {

using namespace std::chrono_literals;

/// The number of the workstation that this process is; 0 in the test itself.
inline int thisWorkstation = 0;

/// The threads of this process besides the calling one, by name, for a message: whether there are any, `threadCount`
/// says.
inline QStringList otherThreads() {
  QStringList names;
  const QString own = QString::number(gettid());
  for (const QString& thread : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (thread == own) continue;
    QFile name("/proc/self/task/" + thread + "/comm");
    names << (name.open(QIODevice::ReadOnly) ? QString::fromUtf8(name.readAll()).trimmed() : thread);
  }
  return names;
}

/// The threads of this process, the calling one among them, as the kernel counts them. Unlike a walk through
/// /proc/self/task, which stops early when the thread it stands on is released meanwhile and then misses those after
/// it, the count never comes out too small.
inline int threadCount() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("Threads:")) return line.mid(int(qstrlen("Threads:"))).trimmed().toInt();
  }
  return -1;
}

/// A child has only the thread that forked it: a lock that another thread held at that moment, the allocator's or
/// the toolkit's, stays taken in the child for ever. The toolkit's pools keep idle threads for a while after drawing
/// and scaling pictures, and one that ends or wakes just then holds such locks; so they are ended first.
inline testing::AssertionResult endOtherThreads() {
  QThreadPool::globalInstance()->waitForDone();
  if (qApp) {
    for (QThreadPool* pool : qApp->findChildren<QThreadPool*>()) pool->waitForDone();
  }
  // The toolkit's threads are detached: one that its pool has waited for still ends for a moment after. An idle
  // thread of a pool that nobody can wait for, such as the host lookups', ends by itself once the pool's expiry of
  // 30 s has passed.
  QDeadlineTimer gone(35s);
  while (threadCount() != 1 && !gone.hasExpired()) usleep(1000);
  if (threadCount() == 1) return testing::AssertionSuccess();
  const QStringList others = otherThreads();
  return testing::AssertionFailure() << "threads beside the test's own, which a workstation must not inherit: "
                                     << others.join(", ");
}

/// The program of one workstation, which is a cash register too, in a process of its own. One that is still at work
/// when it is destroyed, or at the end of its time, is killed.
class Workstation {
 public:
  static constexpr std::chrono::seconds usualLife = 480s;

  /// No shop may be open: a connection must not be shared with another process.
  Workstation(const TestShop& shop, int number, const std::function<void(Session&)>& work,
              std::chrono::milliseconds life = usualLife)
      : number_(number), end_(life) {
    if (const auto threads = endOtherThreads(); !threads) {
      ADD_FAILURE() << threads.message();
      return;
    }
    process_ = fork();
    if (process_ != 0) return;
    thisWorkstation = number;
    // It ends with the test, also when the test is killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    try {
      openShop(Installer::programFolder(shop.path()), QString("PC%1").arg(number));
      // Held as the program holds it, so that the others know that it runs; a kill leaves it to no living process.
      const std::unique_ptr<WorkstationHold> running = holdWorkstation();
      oSettings.CashNumber = number;
      Session session;
      const std::unique_ptr<ServerRun> onServer = holdRunOnServer(session);
      resetWorkstation(session);
      work(session);
      _exit(0);
    } catch (const std::exception& error) {
      std::cerr << name().toStdString() << ": " << error.what() << std::endl;
      _exit(1);
    }
  }
  Workstation(Workstation&& other) noexcept
      : number_(other.number_), end_(other.end_), process_(std::exchange(other.process_, 0)), status_(other.status_) {}
  Workstation& operator=(Workstation&&) = delete;
  ~Workstation() {
    if (process_ > 0 && isAtWork()) kill();
  }

  QString name() const { return QString("PC%1").arg(number_); }

  /// Waits for its end until its time is up; then it is killed.
  testing::AssertionResult endsWell() const {
    if (process_ <= 0) return testing::AssertionFailure() << name() << ' ' << ending();
    while (isAtWork() && !end_.hasExpired()) usleep(2000);
    if (isAtWork()) {
      kill();
      return testing::AssertionFailure() << name() << " had not ended at the end of its time and was killed";
    }
    if (WIFEXITED(*status_) && WEXITSTATUS(*status_) == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << name() << ' ' << ending();
  }

  /// False when it had ended by itself.
  bool kill() const {
    if (process_ <= 0 || !isAtWork()) return false;
    ::kill(process_, SIGKILL);
    waitpid(process_, &status_.emplace(), 0);
    return WIFSIGNALED(*status_) && WTERMSIG(*status_) == SIGKILL;
  }

  bool isAtWork() const {
    if (status_ || process_ <= 0) return false;
    int status = 0;
    if (waitpid(process_, &status, WNOHANG) == process_) status_ = status;
    return !status_;
  }

  /// How it ended, for a message.
  std::string ending() const {
    if (process_ <= 0) return "was never started";
    if (!status_) return "is at work";
    if (WIFSIGNALED(*status_)) return "was ended by signal " + std::to_string(WTERMSIG(*status_));
    return "ended with " + std::to_string(WEXITSTATUS(*status_));
  }

  int number() const { return number_; }

 private:
  int number_;
  QDeadlineTimer end_;
  pid_t process_ = -1;
  mutable std::optional<int> status_;
};

/// Lets one process wait for another. A sign carries the number of the workstation that gave it.
class Signal {
 public:
  Signal() { EXPECT_EQ(pipe(ends_), 0); }
  Signal(const Signal&) = delete;
  ~Signal() { std::ranges::for_each(ends_, close); }

  void give() const {
    const char sign = char(thisWorkstation);
    EXPECT_EQ(write(ends_[1], &sign, 1), 1);
  }
  bool await() const { return awaitSign(120s).has_value(); }

  /// The workstation that gave the sign.
  std::optional<int> awaitSign(std::chrono::milliseconds wait) const {
    pollfd readable{ends_[0], POLLIN, 0};
    char sign = 0;
    if (poll(&readable, 1, int(wait.count())) == 1 && read(ends_[0], &sign, 1) == 1) return sign;
    return std::nullopt;
  }

 private:
  int ends_[2];
};

/// Waits until each workstation has given the sign once. When one of them has not within the time, or has ended
/// before, it is named and all are killed, so that the test fails at once and leaves nothing waiting.
inline testing::AssertionResult allGive(const Signal& sign, const std::vector<Workstation>& workstations,
                                        std::chrono::milliseconds wait = 120s) {
  std::set<int> missing;
  for (const Workstation& workstation : workstations) missing.insert(workstation.number());
  const QDeadlineTimer deadline(wait);
  std::string fault;
  while (!missing.empty() && fault.empty()) {
    if (const auto given = sign.awaitSign(100ms)) {
      missing.erase(*given);
      continue;
    }
    for (const Workstation& workstation : workstations) {
      if (missing.contains(workstation.number()) && !workstation.isAtWork())
        fault = workstation.name().toStdString() + ' ' + workstation.ending() + " before its sign";
    }
    if (fault.empty() && deadline.hasExpired()) {
      QStringList late;
      for (const int number : missing) late << QString("PC%1").arg(number);
      fault = late.join(", ").toStdString() + " gave no sign within " + std::to_string(wait.count()) + " ms";
    }
  }
  if (fault.empty()) return testing::AssertionSuccess();
  for (const Workstation& workstation : workstations) workstation.kill();
  return testing::AssertionFailure() << fault << "; all were killed";
}

}  // namespace walks
