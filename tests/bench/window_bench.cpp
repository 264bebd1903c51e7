#include "bench/bench.h"
#include "bench/bench_shop.h"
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
  const auto measure = [&](const QString& name, auto window, int budget, const auto& arguments) {
    bench.measure(
        name, budget, 7, [&](int) { EXPECT_TRUE(DoForm(window, arguments)); }, [&](int) { bench.closeWindows(); });
  };
  // The same customer on both shops: which one the desktop shows otherwise depends on what was measured before.
  measure("open the customer desktop", windows::desktop, 150, windows::DesktopArguments{benchCustomer(1)});
  measure("open the stock desk", windows::wHauptFormLager, 300, windows::StockArguments{});
  measure("open the invoice overview", windows::rechall, 300, windows::InvoiceOverviewArguments{});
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
