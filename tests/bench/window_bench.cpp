/*
 * Times how long the program takes to start, how long its windows take to open and how long the
 * launcher's lists take to appear, each against a budget handed to `bench.measure`. The work to be
 * timed goes in as one callback; tidying up, where needed, goes in as a second one, apart from the
 * timed work. Windows that wait for an answer have no second callback and stop the clock
 * themselves from inside the dialog.
 */
#include "bench/bench.h"
#include "bench/bench_shop.h"
#include "frame/contracts/customers.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/insurers.h"
#include "frame/contracts/messaging.h"
#include "frame/contracts/money.h"
#include "frame/contracts/stock.h"
#include "frame/contracts/suppliers.h"

// Each run starts this same executable again, filtered to the single test Bench.Start, so the time
// covers the whole life of the child process, its exit included. `waitForFinished` gives up after
// 30 seconds by default; a timeout or a non-zero exit code fails with the child's output.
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
  // A window that waits for its answer is timed until it is shown, and then closed.
  const auto measureDialog = [&](const QString& name, auto window, int budget, const auto& arguments) {
    // The handler must be handed over before `DoForm`, which does not return until the dialog is
    // closed. It stops the clock first, so that closing is not counted.
    bench.measure(name, budget, 7, [&](int) {
      bench.user.inDialog(window.name, [&](Screen dialog) {
        bench.stopClock();
        dialog.close();
      });
      DoForm(window, arguments);
    });
  };
  // The same customer on both shops: which one the desktop shows otherwise depends on what was measured before.
  measure("open the customer desktop", windows::desktop, 150, windows::DesktopArguments{benchCustomer(1)});
  measure("open the register", windows::dIzaraZiDuviz, 16, NoArguments{});
  measure("open the cash book", windows::deskkabu, 100, NoArguments{});
  measureDialog("open the closing", windows::losung, 100, windows::ClosingArguments{});
  measureDialog("open the customer search", windows::findcustomer, 100, windows::SearchArguments{});
  measure("open the stock desk", windows::wHauptFormLager, 300, windows::StockArguments{});
  measure("open the stock count", windows::inventurneu, 300, windows::StockArguments{StockKind::Merchandise});
  measure("open the invoice overview", windows::rechall, 300, windows::InvoiceOverviewArguments{});
  measureDialog("open the claims billing", windows::abrechkk, 300, windows::BillingArguments{});
  measure("open the claims statistics", windows::statkk, 300, NoArguments{});
  measureDialog("open the order desk for frames", windows::allfax, 300, windows::OrderDeskArguments{});
  measure("open the SMS desk", windows::desksms, 100, NoArguments{});
  measureDialog("open the mail merge's filter", windows::filtermail, 300, NoArguments{});
}

BENCH(dashboards) {
  const std::pair<QString, QString> lists[] = {{"orders", "cmdAuftrag"},         {"supplier orders", "cmdBestell"},
                                               {"notifications", "cmdBenach"},   {"birthdays", "cmdGeburt"},
                                               {"open items", "cmdOffenPosten"}, {"subscriptions", "cmdAbo"}};
  const Screen main = bench.open(windows::launcher);
  // The pair "orders", "cmdAuftrag" is reported as "open the dashboard list of orders" and clicks
  // cmdAuftrag; the launcher stays open for all the lists.
  for (const auto& list : lists) {
    bench.measure(
        "open the dashboard list of " + list.first, 300, 7, [&](int) { bench.click(main, list.second); },
        [&](int) { main.click("cmdSuche"); });
  }
}
