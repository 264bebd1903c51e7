#pragma once

#include "driver/window_test.h"

/// The measurements on one shop: small or large, on one engine. `scripts/bench` makes the four shops, runs the
/// measurements on each and prints the table. ZELTO_BENCH_SHOP names the shop's folder, and ZELTO_BENCH_RESULTS the
/// file that the results are appended to.
class Bench {
 public:
  using Step = std::function<void(int round)>;

  ~Bench();

  /// Notes the median time of `action`, with the painting that follows it. `prepare` is not timed.
  void measure(
      const QString& name, int budgetMs, int rounds, const Step& action, const Step& prepare = [](int) {});
  /// For an action that ends in a dialog: what came before this call is not timed.
  void restartClock();
  /// For an action that opens a dialog: what comes after this call is not timed.
  void stopClock();
  /// For an action that shows a first result and goes on: the clock stops here, before anything is painted, and once.
  void stopClockNow();
  void note(const QString& name, double value, int budget) const;
  /// The rounds that a measurement of that many takes: all, unless the run only looks at what the actions send.
  int rounds(int wanted) const { return roundsAtMost_ > 0 ? std::min(wanted, roundsAtMost_) : wanted; }
  /// Runs each measurement `rounds` times at most, and tells `watch` what the bench does whenever that changes: the
  /// name of the action that is timed while it is, and else "untimed in " and the name of the measurements (`BENCH`)
  /// that it runs.
  void onlyWatch(int rounds, std::function<void(const QString& action)> watch) {
    roundsAtMost_ = rounds;
    watch_ = std::move(watch);
  }
  /// Begins the measurements of that name (`BENCH`).
  void begin(const QString& measurements);

  template <class A, class R>
  Screen open(WindowName<A, R> name, const std::type_identity_t<A>& arguments = {}) {
    return Screen(DoForm(name, arguments));
  }
  /// Clicks without timing the search for the control.
  void click(const Screen& screen, const QString& control);
  void closeWindows();

  Session session;
  ScriptedUser user;

 private:
  /// Pages are laid out, but the time that a printer takes is not the program's.
  struct IdlePrinters : TestPrinters {
    bool send(const Document&, const PrintOptions&) override { return true; }
  };

  IdlePrinters printers_;
  QElapsedTimer timer_;
  std::optional<double> elapsedMs_;
  int roundsAtMost_ = 0;
  std::function<void(const QString&)> watch_;
  QString untimed_;
};

/// The day of the sample shop, on which every measurement runs.
extern const QDateTime benchTime;

/// Has all files of the workstation lie within the shop's folder that ZELTO_BENCH_SHOP names, and returns where the
/// program starts.
QString enterShop(const QString& workstation = "PC1");

/// A figure of /proc/self/status, such as "VmRSS", in MB.
double megabytes(const QString& key);

/// In the mail merge's filter window: all branches, post codes 4000 to 4499, and a visit in the last two years.
void chooseMailMergeCustomers(const Screen& filter);

/// The claims that the bench's shop holds ready for billing: a branch's of last month. Those of a shop that is no
/// chain are all branch 1's.
Condition benchClaims(qint64 branch = 1);
/// Makes the bench's claims that a run billed, today or on an earlier day, ready again and their numbers free, the
/// last number first so that the counter steps back each time.
void undoBenchBilling(Session& session);

/// `BENCH(desktop) { bench.measure(...); }` adds measurements to the run. ZELTO_BENCH_ONLY names those to run alone.
bool registerBench(const char* name, void (*run)(Bench&));
/// Runs the registered measurements on the shop that is open, but those whose names `skip` holds.
void runBenches(Bench& bench, const QStringList& only, const QStringList& skip = {});
#define BENCH(name)                                                         \
  static void bench_##name(Bench& bench);                                   \
  static const bool registered_##name = registerBench(#name, bench_##name); \
  static void bench_##name(Bench& bench)
