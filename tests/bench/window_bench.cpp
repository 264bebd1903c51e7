#include "bench/bench.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/stock.h"

BENCH(opening) {
  const auto measure = [&](const QString& name, int budgetMs, const QString& window) {
    bench.measure(
        name, budgetMs, 7, [&](int) { EXPECT_TRUE(DoForm(window)); }, [&](int) { bench.closeWindows(); });
  };
  measure("open the main window", 1000, "launcher");
  measure("open the customer desktop", 300, "desktop");
  measure("open the stock desk", 300, "wHauptFormLager");
}

BENCH(browsing) {
  const Screen desktop = bench.open(windows::desktop);
  bench.measure("show the next customer with orders", 50, 41, [&](int) { desktop.click("cmdNext"); });
}
