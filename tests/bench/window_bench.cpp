#include "bench/bench.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/money.h"
#include "frame/contracts/stock.h"

BENCH(start) {
  bench.measure("start to a usable main window", 1000, 5, [](int) {
    QProcess program;
    program.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=Bench.Start"});
    EXPECT_TRUE(program.waitForFinished() && program.exitCode() == 0) << program.readAll().toStdString();
  });
}

BENCH(opening) {
  const auto measure = [&](const QString& name, auto window, int budget) {
    bench.measure(
        name, budget, 7, [&](int) { EXPECT_TRUE(DoForm(window)); }, [&](int) { bench.closeWindows(); });
  };
  measure("open the customer desktop", windows::desktop, 150);
  measure("open the stock desk", windows::wHauptFormLager, 300);
  measure("open the invoice overview", windows::rechall, 300);
}

BENCH(dashboards) {
  const std::pair<QString, QString> lists[] = {{"orders", "cmdAuftrag"},         {"supplier orders", "cmdBestell"},
                                               {"notifications", "cmdBenach"},   {"birthdays", "cmdGeburt"},
                                               {"open items", "cmdOffenPosten"}, {"subscriptions", "cmdAbo"}};
  const Screen main = bench.open(windows::launcher);
  for (const auto& list : lists) {
    bench.measure(
        "open the dashboard list of " + list.first, 300, 7, [&](int) { bench.click(main, list.second); },
        [&](int) { main.click("cmdSuche"); });
  }
}
