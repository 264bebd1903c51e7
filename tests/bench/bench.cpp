/*
 * Runs named benchmarks against a prepared shop and reports the median time of each action beside
 * its budget. Benchmarks register themselves before main, runBenches calls them one after another,
 * and Bench::measure repeats an action, times it and passes the result to note. MakeShop builds
 * the shop that Start and Run then open, so it has to run first.
 */
#include "bench/bench.h"

#include "bench/bench_shop.h"
#include "core/files.h"
#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "driver/input_events.h"
#include "frame/application.h"
#include "support/folders.h"

namespace {

std::map<QString, void (*)(Bench&)>& benches() {
  // A static inside the function exists by the time the first registration needs it, whatever the
  // order in which source files are initialised. The map also makes the benchmarks run in order of
  // name.
  static std::map<QString, void (*)(Bench&)> all;
  return all;
}

QString shopRoot() { return qEnvironmentVariable("ZELTO_BENCH_SHOP"); }

}  // namespace

const QDateTime benchTime({2026, 3, 17}, {10, 0});

QString enterShop(const QString& workstation) {
  qunsetenv("TEMP");
  qputenv("CLIENTNAME", workstation.toUtf8());
  prepareUserInterface();
  return Installer::programFolder(shopRoot());
}

double megabytes(const QString& key) {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return 0;
  // The kernel counts in units of 1024 bytes, the result in millions of bytes: "250000 kB" gives
  // 256.0. A key that is not found gives 0.
  return QString(status.readAll()).section(key + ':', 1).section("kB", 0, 0).toDouble() * 1024 / 1e6;
}

// Answers false for a name already registered, and the first function stays.
bool registerBench(const char* name, void (*run)(Bench&)) { return benches().emplace(name, run).second; }

void runBenches(Bench& bench, const QStringList& only, const QStringList& skip) {
  for (const auto& [name, run] : benches()) {
    // An empty `only` admits every benchmark, and `skip` wins over `only`.
    if ((!only.isEmpty() && !only.contains(name)) || skip.contains(name)) continue;
    bench.begin(name);
    run(bench);
    bench.closeWindows();
  }
}

Bench::~Bench() { closeWindows(); }

void Bench::begin(const QString& measurements) {
  untimed_ = "untimed in " + measurements;
  if (watch_) watch_(untimed_);
}

void Bench::closeWindows() { oApp.closeWindows(); }

// `wanted` must be at least 1, since the median is read from the list of times.
void Bench::measure(const QString& name, int budgetMs, int wanted, const Step& action, const Step& prepare) {
  std::vector<double> times;
  for (int round = 0; round < rounds(wanted); ++round) {
    prepare(round);
    settle();
    if (watch_) watch_(name);
    restartClock();
    action(round);
    if (watch_) watch_(untimed_);
    // An action may have stopped the clock itself, for instance before closing a dialog; that time
    // then stands.
    if (!elapsedMs_) stopClock();
    times.push_back(*elapsedMs_);
  }
  std::ranges::sort(times);
  // The middle of the sorted times: the third of five, and also the third of four.
  note(name, times[times.size() / 2], budgetMs);
}

void Bench::restartClock() {
  // An empty elapsedMs_ means that the clock is running, which measure and stopClockNow rely on.
  elapsedMs_.reset();
  timer_.start();
}

void Bench::stopClock() {
  // Twice: the refresh after an action leaves something to paint.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  elapsedMs_ = double(timer_.nsecsElapsed()) / 1e6;
}

void Bench::stopClockNow() {
  if (!elapsedMs_) elapsedMs_ = double(timer_.nsecsElapsed()) / 1e6;
}

void Bench::note(const QString& name, double value, int budget) const {
  const QString line = QString("%1\t%2\t%3\n").arg(name).arg(value, 0, 'f', 1).arg(budget);
  std::cout << line << std::flush;
  if (const QString file = qEnvironmentVariable("ZELTO_BENCH_RESULTS"); !file.isEmpty()) appendAt(file, line.toUtf8());
}

void Bench::click(const Screen& screen, const QString& control) {
  QWidget* target = screen.usable(control);
  // Discards the start made by measure, so the time counts from the click.
  restartClock();
  sendClick(target, target->rect().center());
}

/// ZELTO_BENCH_BLOCKS gives the size, and ZELTO_TEST_SHOP the engine.
TEST(Bench, MakeShop) {
  const FixedClock clock(benchTime);
  makeShop(shopRoot(), TestShop::usualStorage(), qEnvironmentVariableIntValue("ZELTO_BENCH_BLOCKS"));
}

/// The program's start, for a process of its own. It ends as soon as the main window is painted.
TEST(Bench, Start) {
  const FixedClock clock(benchTime);
  const ScriptedUser user;
  ASSERT_TRUE(oApp.start(enterShop()));
  settle();
  // Leaves at once, without destructors or closing the shop, so that shutting down adds nothing to
  // the process's time.
  std::_Exit(EXIT_SUCCESS);
}

TEST(Bench, Run) {
  const FixedClock clock(benchTime);
  openShop(enterShop());
  // Declared before `bench`, so the shop closes only after the bench has closed its windows and
  // its session is gone.
  const auto close = qScopeGuard(closeShop);
  Bench bench;
  // With the variable unset the list must be empty, which means all; keeping the empty part would
  // give one blank name that fits no benchmark.
  runBenches(bench, qEnvironmentVariable("ZELTO_BENCH_ONLY").split(',', Qt::SkipEmptyParts));
}
