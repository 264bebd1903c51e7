#include "bench/bench.h"

#include "bench/bench_shop.h"
#include "core/files.h"
#include "data/database.h"
#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "frame/application.h"

namespace {

std::map<QString, void (*)(Bench&)>& benches() {
  static std::map<QString, void (*)(Bench&)> all;
  return all;
}

}  // namespace

bool registerBench(const char* name, void (*run)(Bench&)) { return benches().emplace(name, run).second; }

Bench::Bench() {
  prepareUserInterface();
  QElapsedTimer timer;
  timer.start();
  growShop(session, std::max(1, qEnvironmentVariableIntValue("ZELTO_BENCH_BLOCKS")));
  std::cout << "The shop took " << timer.elapsed() / 1000 << " s to make." << std::endl;
}

Bench::~Bench() { closeWindows(); }

void Bench::closeWindows() { oApp.closeWindows(); }

void Bench::measure(const QString& name, int budgetMs, int rounds, const std::function<void(int)>& action,
                    const std::function<void(int)>& prepare) {
  std::vector<double> times;
  for (int round = 0; round < rounds; ++round) {
    prepare(round);
    settle();
    QElapsedTimer timer;
    timer.start();
    action(round);
    QCoreApplication::processEvents();
    times.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  std::ranges::sort(times);
  note(name, times[times.size() / 2], budgetMs);
}

void Bench::note(const QString& name, double value, int budget) const {
  const QString line = QString("%1\t%2\t%3\n").arg(name).arg(value, 0, 'f', 1).arg(budget);
  std::cout << line << std::flush;
  if (const QString file = qEnvironmentVariable("ZELTO_BENCH_RESULTS"); !file.isEmpty())
    appendToFile(file, line.toUtf8());
}

double Bench::residentMegabytes() {
  QFile status("/proc/self/statm");
  return status.open(QIODevice::ReadOnly) ? status.readAll().split(' ').value(1).toDouble() * 4096 / 1e6 : 0;
}

TEST(Bench, Run) {
  Bench bench;
  const QStringList only = qEnvironmentVariable("ZELTO_BENCH_ONLY").split(',', Qt::SkipEmptyParts);
  for (const auto& [name, run] : benches()) {
    if (!only.isEmpty() && !only.contains(name)) continue;
    run(bench);
    bench.closeWindows();
  }
}
