#pragma once

#include "bench/bench.h"

// Many workstations at once on a bench shop, each a process of its own that drives the real windows. A counter
// searches, opens the desktop, shows a second customer, saves an order with a new price and stores a receipt; an office
// runs a billing run, a mail-merge selection and a count. `scripts/bench load` measures them; a short run on the small
// shop keeps the books in the tests.

/// Who works, and for how long.
struct LoadPlan {
  /// In the whole shop; or, when `branches` is not 0, in each of the branches 1 to `branches` of a chain.
  int counters = 1;
  int offices = 0;
  int branches = 0;
  /// A counter's pause between its rounds, in milliseconds.
  int pauseMs = 500;
  /// The rounds go on for so long, and a workstation runs at most so many of them.
  int seconds = 120;
  int maxRounds = 10'000;
  /// The shop's size, as `makeShop` was given it.
  int blocks = 1;
};

/// What the workstations met, and what they stored.
struct LoadOutcome {
  /// The times of each action, in milliseconds.
  std::map<QString, std::vector<double>> times;
  int counterRounds = 0;
  int officeRounds = 0;
  /// Saves that found the order locked by another workstation, and waited for it.
  int orderLocksMet = 0;
  /// What went wrong: an unexpected message, an entry in the error log or a workstation that failed.
  QStringList errors;
  /// On the server: connections that waited for a lock, on average and at most, and the longest such wait.
  double waitingMean = 0;
  int waitingMost = 0;
  double longestWaitMs = 0;
  /// The highest memory of a counter and of an office, in MB.
  double counterMemory = 0;
  double officeMemory = 0;
  /// Processor time in milliseconds: of all counters, all offices, and of the server's connections to the shop.
  double counterProcessorMs = 0;
  double officeProcessorMs = 0;
  double serverProcessorMs = 0;
  double workstationCores(int seconds) const { return (counterProcessorMs + officeProcessorMs) / 1000 / seconds; }
};

/// Runs the plan on the shop that ZELTO_BENCH_SHOP names and checks its books afterwards, by EXPECT. No shop may be
/// open. The workstations' own folders are made where they are missing.
LoadOutcome runLoad(const LoadPlan& plan);

/// The customers of the bench shop who have orders, as `makeShop` made them; `pick` counts from 0 to
/// `benchCustomers(blocks)` - 1, or within a branch to `benchCustomers(blocks) / benchBranches()` - 1.
qint64 benchCustomerOfShop(qint64 pick);
qint64 benchCustomerOfBranch(qint64 branch, qint64 pick);
qint64 benchCustomers(int blocks);

/// The three customers whose orders many counters save, so that order locks meet.
inline constexpr qint64 sharedCustomerPicks[] = {0, 1, 2};

/// The branch whose counters sell in a load run that is not a chain's, and the articles that counters sell. There
/// branch 1 is the offices': a count's write-back replaces its stock by the counted figures. In a chain each branch's
/// counters sell in their branch and its office counts it.
inline constexpr qint64 counterBranch = 2;
inline constexpr qint64 soldArticles[] = {30'000'001, 30'000'002, 30'000'003};

/// One line of what a workstation did, in the file that it leaves for the run.
namespace load {
inline constexpr char time[] = "time";
inline constexpr char receipt[] = "receipt";
inline constexpr char order[] = "order";
inline constexpr char count[] = "count";
/// Counts that the office removed, having checked them.
inline constexpr char countsRemoved[] = "counts removed";
inline constexpr char round[] = "round";
inline constexpr char locked[] = "locked";
inline constexpr char error[] = "error";
inline constexpr char memory[] = "memory";
inline constexpr char processor[] = "processor";
}  // namespace load
