// The run of many workstations at once: `runLoad` starts them as processes of this program, samples on the server who
// waits for a lock, gathers the times and checks the books. `scripts/bench load` runs the plans of the measurement; the
// short run on the small shop is a test.

#include <QTemporaryDir>

#include "bench/bench_shop.h"
#include "bench/load.h"
#include "bench/load_books.h"
#include "core/files.h"
#include "core/paths.h"
#include "data/database.h"
#include "data/engine/connection.h"
#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "support/folders.h"
#include "support/postgres_server.h"

namespace {

/// The actions' budgets in milliseconds, for the table.
const std::map<QString, int> budgets = {{"a keystroke in the search", 16},
                                        {"a keystroke in the search: first letter", 16},
                                        {"open the customer desktop", 150},
                                        {"show a customer who was searched for", 50},
                                        {"save an order with its positions", 50},
                                        {"store a receipt", 50},
                                        {"a billing run of the ready claims", 3000},
                                        {"a mail-merge selection over all customers", 2000},
                                        {"begin a count of its branch's merchandise", 5000},
                                        {"close a count of its branch's merchandise with write-back", 10000}};

/// The processor time that a process has taken, in milliseconds, from /proc; 0 when it is gone.
double processorMs(qint64 process) {
  QFile file(QString("/proc/%1/stat").arg(process));
  if (!file.open(QIODevice::ReadOnly)) return 0;
  // After the name in brackets: state, then 11 fields up to user and system time, in clock ticks.
  const QStringList fields = QString::fromLatin1(file.readAll()).section(')', -1).split(' ', Qt::SkipEmptyParts);
  if (fields.size() < 13) return 0;
  return (fields[11].toDouble() + fields[12].toDouble()) * 1000 / double(sysconf(_SC_CLK_TCK));
}

/// How many wait for a lock on the server, and how much processor time its connections to the shop take, sampled
/// while the workstations work.
class LockWaits {
 public:
  explicit LockWaits(Connection& connection) : connection_(connection) {}

  void sample(LoadOutcome& outcome) {
    if (!connection_.isServer()) return;
    connection_.read({"SELECT pid FROM pg_stat_activity WHERE datname = current_database()", {}},
                     [&](const QSqlQuery& row) {
                       const qint64 process = row.value(0).toLongLong();
                       const double used = processorMs(process);
                       // The own connection counts from the first sample on; the workstations' from their start.
                       firstSeen_.try_emplace(process, samples_ == 0 ? used : 0);
                       lastSeen_[process] = std::max(lastSeen_[process], used);
                     });
    outcome.serverProcessorMs = 0;
    for (const auto& [process, used] : lastSeen_) outcome.serverProcessorMs += used - firstSeen_.at(process);
    const QString ofThisShop = "FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'";
    const qint64 waiting = connection_.readInt("SELECT COUNT(*) " + ofThisShop);
    const qint64 longest = connection_.readInt(
        "SELECT COALESCE(CAST(EXTRACT(EPOCH FROM MAX(now() - query_start)) * 1000 AS BIGINT), 0) " + ofThisShop);
    sum_ += double(waiting);
    ++samples_;
    outcome.waitingMean = sum_ / samples_;
    outcome.waitingMost = std::max(outcome.waitingMost, int(waiting));
    outcome.longestWaitMs = std::max(outcome.longestWaitMs, double(longest));
  }

 private:
  Connection& connection_;
  double sum_ = 0;
  int samples_ = 0;
  std::map<qint64, double> firstSeen_, lastSeen_;
};

/// Reads what the workstations noted.
void gather(const QString& folder, int workstations, LoadOutcome& outcome, StoredByWorkstations& stored) {
  for (int number = 1; number <= workstations; ++number) {
    const QString file = QString("%1/PC%2.tsv").arg(folder).arg(number);
    if (!QFile::exists(file)) continue;
    for (const QString& line : QString::fromUtf8(readFile(file)).split('\n', Qt::SkipEmptyParts)) {
      const QStringList fields = line.split('\t');
      const QString& kind = fields[0];
      if (kind == load::time) {
        outcome.times[fields.value(1)].push_back(fields.value(2).toDouble());
      } else if (kind == load::receipt) {
        stored.receipts[number].push_back({fields.value(1), fields.value(2), fields.value(3).toLongLong()});
      } else if (kind == load::order) {
        auto& last = stored.lastPrices[fields.value(1).toLongLong()];
        const qint64 moment = fields.value(3).toLongLong();
        if (moment >= last.first) last = {moment, fields.value(2).toLongLong()};
      } else if (kind == load::count) {
        ++stored.counts[fields.value(1).toLongLong()];
      } else if (kind == load::countsRemoved) {
        stored.counts[fields.value(2).toLongLong()] -= fields.value(1).toInt();
      } else if (kind == load::round) {
        ++(fields.value(1) == "office" ? outcome.officeRounds : outcome.counterRounds);
      } else if (kind == load::locked) {
        ++outcome.orderLocksMet;
      } else if (kind == load::processor) {
        (fields.value(1) == "office" ? outcome.officeProcessorMs : outcome.counterProcessorMs) +=
            fields.value(2).toDouble();
      } else if (kind == load::memory) {
        double& highest = fields.value(1) == "office" ? outcome.officeMemory : outcome.counterMemory;
        highest = std::max(highest, fields.value(2).toDouble());
      } else if (kind == load::error) {
        outcome.errors << QString("PC%1, %2: %3").arg(number).arg(fields.value(1), fields.value(2));
      }
    }
  }
  for (auto& [register_, receipts] : stored.receipts) std::sort(receipts.begin(), receipts.end());
}

/// Lets the workstations begin together, once each has opened the shop.
bool allReady(const QString& folder, const std::vector<std::unique_ptr<QProcess>>& processes) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 600'000) {
    int ready = 0;
    for (size_t index = 0; index < processes.size(); ++index) {
      if (QFile::exists(QString("%1/PC%2.ready").arg(folder).arg(index + 1))) ++ready;
      if (processes[index]->state() == QProcess::NotRunning) return false;
    }
    if (ready == int(processes.size())) return true;
    processes.front()->waitForFinished(50);
  }
  return false;
}

double percentile(std::vector<double> times, double share) {
  if (times.empty()) return 0;
  std::ranges::sort(times);
  const auto index = size_t(std::ceil(share * double(times.size()))) - 1;
  return times[std::min(index, times.size() - 1)];
}

/// Appends the run's rows to the file that ZELTO_LOAD_RESULTS names, and prints them.
void report(const LoadPlan& plan, const LoadOutcome& outcome, const QString& engine) {
  QString rows;
  const int branches = std::max(plan.branches, 1);
  const QString run =
      QString("%1\t%2\t%3\t").arg(engine).arg((plan.counters + plan.offices) * branches).arg(plan.offices * branches);
  for (const auto& [action, times] : outcome.times) {
    rows += run + QString("%1\t%2\t%3\t%4\t%5\n")
                      .arg(action)
                      .arg(times.size())
                      .arg(percentile(times, 0.5), 0, 'f', 1)
                      .arg(percentile(times, 0.95), 0, 'f', 1)
                      .arg(budgets.contains(action) ? QString::number(budgets.at(action)) : QString());
  }
  const auto figure = [&](const QString& what, double value, int decimals = 0) {
    rows += run + QString("%1\t\t%2\t\t\n").arg(what).arg(value, 0, 'f', decimals);
  };
  figure("counter rounds", outcome.counterRounds);
  figure("rounds per counter", plan.counters > 0 ? double(outcome.counterRounds) / (plan.counters * branches) : 0, 1);
  figure("office rounds", outcome.officeRounds);
  figure("saves that met an order lock", outcome.orderLocksMet);
  figure("errors", double(outcome.errors.size()));
  figure("highest memory of a counter (MB)", outcome.counterMemory);
  if (plan.offices > 0) figure("highest memory of an office (MB)", outcome.officeMemory);
  if (outcome.counterRounds > 0)
    figure("processor time of a counter's round (ms)", outcome.counterProcessorMs / outcome.counterRounds);
  figure("processor cores that the workstations took", outcome.workstationCores(plan.seconds), 1);
  if (engine == "PostgreSQL") {
    figure("processor cores that the server took", outcome.serverProcessorMs / 1000 / plan.seconds, 1);
    figure("connections waiting for a lock, on average", outcome.waitingMean, 1);
    figure("connections waiting for a lock, at most", outcome.waitingMost);
    figure("longest wait for a lock (ms)", outcome.longestWaitMs);
  }
  std::cout << rows.toStdString() << std::flush;
  if (const QString file = qEnvironmentVariable("ZELTO_LOAD_RESULTS"); !file.isEmpty()) appendAt(file, rows.toUtf8());
}

}  // namespace

namespace {

/// Each branch's workstations one after the other, its offices first; 0 where the plan is no chain's.
int branchOfWorkstation(const LoadPlan& plan, int number) {
  return plan.branches == 0 ? 0 : 1 + (number - 1) / (plan.counters + plan.offices);
}
bool isOffice(const LoadPlan& plan, int number) { return (number - 1) % (plan.counters + plan.offices) < plan.offices; }

LoadBranches branchesOf(const LoadPlan& plan) {
  if (plan.branches == 0) return {{counterBranch}, {1}};
  LoadBranches branches;
  for (qint64 branch = 1; branch <= plan.branches; ++branch) {
    if (plan.counters > 0) branches.selling.push_back(branch);
    if (plan.offices > 0) branches.counting.push_back(branch);
  }
  return branches;
}

}  // namespace

LoadOutcome runLoad(const LoadPlan& plan) {
  const int workstations = (plan.counters + plan.offices) * std::max(plan.branches, 1);
  const QString root = qEnvironmentVariable("ZELTO_BENCH_SHOP");
  for (int number = 2; number <= workstations; ++number)
    Installer(root).addWorkstation(sourcePath("delivery"), QString("PC%1").arg(number));

  const FixedClock clock(benchTime);
  openShop(enterShop());
  const auto close = qScopeGuard(closeShop);
  std::optional<LoadBooks> books;
  {
    Session session;
    books.emplace(session, branchesOf(plan));
  }
  // The tables that the books removed are forgotten only by a shop opened anew.
  closeShop();
  openShop(enterShop());
  QFile::remove(programPath("infozelto.log"));
  Session session;
  const QString engine = session.database().isServer() ? "PostgreSQL" : "SQLite";

  const QTemporaryDir folder;
  std::vector<std::unique_ptr<QProcess>> processes;
  for (int number = 1; number <= workstations; ++number) {
    auto& process = processes.emplace_back(std::make_unique<QProcess>());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ZELTO_LOAD_WORKSTATION", QString::number(number));
    environment.insert("ZELTO_LOAD_OFFICE", isOffice(plan, number) ? "1" : "0");
    environment.insert("ZELTO_LOAD_BRANCH", QString::number(branchOfWorkstation(plan, number)));
    environment.insert("ZELTO_LOAD_PAUSE", QString::number(plan.pauseMs));
    environment.insert("ZELTO_LOAD_FOLDER", folder.path());
    environment.insert("ZELTO_LOAD_ROUNDS", QString::number(plan.maxRounds));
    environment.insert("ZELTO_BENCH_BLOCKS", QString::number(plan.blocks));
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardOutputFile(folder.filePath(QString("PC%1.out").arg(number)));
    process->start(QCoreApplication::applicationFilePath(), {"--gtest_brief=1", "--gtest_filter=Load.Workstation"});
  }

  LoadOutcome outcome;
  if (allReady(folder.path(), processes)) {
    writeFileWhole(folder.filePath("go"),
                   QByteArray::number(QDateTime::currentMSecsSinceEpoch() + qint64(plan.seconds) * 1000));
  } else {
    outcome.errors << "not every workstation opened the shop";
  }
  // A round that has begun is finished; none takes ten minutes.
  LockWaits waits(session.database().connection());
  QElapsedTimer running;
  running.start();
  for (const auto& process : processes) {
    while (!process->waitForFinished(250) && running.elapsed() < (plan.seconds + 600) * 1000LL) waits.sample(outcome);
  }
  for (size_t index = 0; index < processes.size(); ++index) {
    QProcess& process = *processes[index];
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
      outcome.errors << QString("PC%1 failed:\n%2")
                            .arg(index + 1)
                            .arg(QString::fromUtf8(readFile(folder.filePath(QString("PC%1.out").arg(index + 1)))));
    }
  }

  StoredByWorkstations stored;
  gather(folder.path(), workstations, outcome, stored);
  if (const QString log = programPath("infozelto.log"); QFile::exists(log))
    outcome.errors << "the error log holds:\n" + QString::fromUtf8(readFile(log));
  report(plan, outcome, engine);
  books->expectAgreeing(session, stored);
  // The server's own cleaning of the row versions that the run left behind would take place while the next run or the
  // bench measures: it is done now.
  if (session.database().isServer()) session.database().connection().execute("VACUUM ANALYZE");
  return outcome;
}

/// A plan of `scripts/bench load`, from the environment: ZELTO_LOAD_COUNTERS, ZELTO_LOAD_OFFICES, ZELTO_LOAD_BRANCHES,
/// ZELTO_LOAD_PAUSE, ZELTO_LOAD_SECONDS and ZELTO_BENCH_BLOCKS.
TEST(Load, Run) {
  if (!qEnvironmentVariableIsSet("ZELTO_LOAD_COUNTERS")) GTEST_SKIP() << "only for scripts/bench load";
  const int pause = qEnvironmentVariableIntValue("ZELTO_LOAD_PAUSE");
  const LoadOutcome outcome = runLoad({.counters = qEnvironmentVariableIntValue("ZELTO_LOAD_COUNTERS"),
                                       .offices = qEnvironmentVariableIntValue("ZELTO_LOAD_OFFICES"),
                                       .branches = qEnvironmentVariableIntValue("ZELTO_LOAD_BRANCHES"),
                                       .pauseMs = pause > 0 ? pause : 500,
                                       .seconds = qEnvironmentVariableIntValue("ZELTO_LOAD_SECONDS"),
                                       .blocks = qEnvironmentVariableIntValue("ZELTO_BENCH_BLOCKS")});
  for (const QString& error : outcome.errors) std::cout << error.toStdString() << '\n';
}

namespace {

/// The small shop is made once, on the container, and each test works on a copy of its own; the server's copy is
/// moved there, which is much quicker than making it through the server.
class LoadOnTheSmallShop : public testing::TestWithParam<TestShop::Storage> {
 protected:
  static void SetUpTestSuite() {
    made_ = new QTemporaryDir;
    const FixedClock clock(benchTime);
    makeShop(made_->filePath("shop"), TestShop::Container, 1);
  }
  static void TearDownTestSuite() { delete std::exchange(made_, nullptr); }

  LoadOnTheSmallShop() {
    const QDir from(made_->filePath("shop"));
    QDirIterator files(from.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString file = files.next();
      const QString copy = root_.filePath("shop/" + from.relativeFilePath(file));
      QDir().mkpath(QFileInfo(copy).path());
      EXPECT_TRUE(QFile::copy(file, copy)) << copy.toStdString();
    }
    qputenv("ZELTO_BENCH_SHOP", root_.filePath("shop").toUtf8());
    if (GetParam() == TestShop::Server)
      Installer(root_.filePath("shop")).moveToServer(PostgresServer::shared().newDatabase());
  }

  static QTemporaryDir* made_;
  QTemporaryDir root_;
};

QTemporaryDir* LoadOnTheSmallShop::made_ = nullptr;

INSTANTIATE_TEST_SUITE_P(, LoadOnTheSmallShop, testing::Values(TestShop::Container, TestShop::Server),
                         [](const auto& info) { return info.param == TestShop::Server ? "Server" : "Container"; });

/// Three counters and an office, some fifteen seconds long: the books agree, and nobody met an error.
TEST_P(LoadOnTheSmallShop, KeepsTheBooksOfFourWorkstations) {
  const LoadOutcome outcome = runLoad({.counters = 3, .offices = 1, .seconds = 15, .maxRounds = 40, .blocks = 1});
  EXPECT_EQ(outcome.errors.join("\n").toStdString(), "");
  EXPECT_GT(outcome.counterRounds, 3);
  EXPECT_GT(outcome.officeRounds, 0);
}

}  // namespace
