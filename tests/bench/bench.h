#pragma once

#include "driver/window_test.h"

/// The measurements on one shop: small or large, on one engine. `scripts/bench` runs the four and makes the table.
/// ZELTO_BENCH_BLOCKS gives the size, ZELTO_TEST_SHOP the engine, and ZELTO_BENCH_RESULTS the file that the results are
/// appended to. Making a large shop takes minutes, so all measurements of a run share one.
class Bench {
 public:
  Bench();
  ~Bench();

  /// Notes the median time of `action`, with the painting that follows it. `prepare` is not timed.
  void measure(
      const QString& name, int budgetMs, int rounds, const std::function<void(int round)>& action,
      const std::function<void(int round)>& prepare = [](int) {});
  void note(const QString& name, double value, int budget) const;
  /// The program's memory in megabytes.
  static double residentMegabytes();

  template <class A, class R>
  Screen open(WindowName<A, R> name, const std::type_identity_t<A>& arguments = {}) {
    return Screen(DoForm(name, arguments));
  }
  void closeWindows();

  TestShop shop;
  Session session;
  ScriptedUser user;
};

/// `BENCH(desktop) { bench.measure(...); }` adds measurements to the run. ZELTO_BENCH_ONLY names those to run alone.
bool registerBench(const char* name, void (*run)(Bench&));
#define BENCH(name)                                                         \
  static void bench_##name(Bench& bench);                                   \
  static const bool registered_##name = registerBench(#name, bench_##name); \
  static void bench_##name(Bench& bench)
