#include "bench/bench.h"
#include "bench/second_half_shop.h"
#include "core/files.h"
#include "core/settings.h"
#include "data/tables/stock/inventur.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/staff.h"
#include "frame/contracts/stock.h"
#include "frame/contracts/subscriptions.h"
#include "frame/contracts/suppliers.h"
#include "reports/document.h"

// The counter's actions of the second half: counts, the order desk, subscriptions, labels, working time and devices.

namespace {

/// Gives the printers back that served before it; as a first base, it is made before them and goes after them.
struct PrintersBefore {
  Printers& before = Printers::current();
  ~PrintersBefore() { Printers::setCurrent(&before); }
};

/// Lays each printout out as a PDF, for as long as it lives.
class PdfPrinters : PrintersBefore, public TestPrinters {
 protected:
  bool send(const Document& document, const PrintOptions&) override { return !document.pdf().isEmpty(); }
};

/// The time of an action with the painting that follows it.
double timed(const std::function<void()>& action) {
  settle();
  QElapsedTimer timer;
  timer.start();
  action();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> times) {
  std::ranges::sort(times);
  return times[times.size() / 2];
}

}  // namespace

// The desk counts a branch's frames on hand by the branch's index of them, which skips the pieces sold and returned.
BENCH(stockDesk) {
  const Screen desk = bench.open(windows::wHauptFormLager, {StockKind::Frames});
  const QString own = desk.text("comboFiliale");
  bench.measure(
      "show the frames on hand of a branch in the stock desk", 100, 7, [&](int) { desk.choose("comboFiliale", own); },
      [&](int) { desk.choose("comboFiliale", "Alle Filialen"); });
  EXPECT_THAT(desk.text("lblSumme").toStdString(), testing::EndsWith(" Artikel"));
}

// An order's frame search lists the branch's frames on hand by supplier, read in that order by the index of them
// and stopped after the rows it shows.
BENCH(frameSearch) {
  bench.measure("open the frame search of an order", 300, 7, [&](int) {
    bench.user.inDialog("wFassung", [&](Screen search) {
      bench.stopClock();
      search.close();
    });
    DoFormRetVal(windows::fassung, {.table = "lager"});
  });
}

BENCH(stock_count) {
  std::vector<double> begun, closed;
  for (int round = 0; round < 3; ++round) {
    // The window goes when it has closed a count.
    const Screen window = bench.open(windows::inventurneu, {StockKind::Merchandise});
    begun.push_back(timed([&] { window.click("cmdNeueInventur"); }));
    bench.user.willAnswer("Ja");
    bench.user.willAnswer("Ja");
    closed.push_back(timed([&] { window.click("cmdOpenInventur"); }));
    EXPECT_THAT(bench.user.told(), HasText("Inventur wurde abgeschlossen!"));
  }
  bench.note("begin a count of 50,000 articles", median(begun), 5000);
  bench.note("close a count of 50,000 articles with write-back", median(closed), 10000);
}

BENCH(supplier_desk) {
  bench.measure("open the supplier order desk", 300, 7, [&](int) {
    bench.user.inDialog("dfufax", [&](Screen desk) {
      bench.stopClock();
      EXPECT_THAT(desk.text("lblAnzBest"), HasText("Bestellungen:"));
      desk.close();
    });
    DoForm(windows::dfufax);
  });
}

// The desk's page of delivered lines reads the branch's history in the order it was sent, by the index of it, and stops
// after the lines it shows.
BENCH(supplier_desk_delivered) {
  bench.user.inDialog("dfufax", [&](Screen desk) {
    bench.measure(
        "show the delivered lines in the supplier order desk", 300, 7, [&](int) { desk.page("Geliefert"); },
        [&](int) { desk.page("DFÜ"); });
    EXPECT_THAT(desk.text("lblAnzBest"), HasText("Bestellungen:"));
    desk.close();
  });
  DoForm(windows::dfufax);
}

// One supplier's delivered lines are a part of the branch's history: sought by the index of branch and supplier in the
// order they were sent, not picked among all of the branch's.
BENCH(supplier_desk_delivered_of_one) {
  bench.user.inDialog("dfufax", [&](Screen desk) {
    desk.page("Geliefert");
    bench.measure(
        "show one supplier's delivered lines in the supplier order desk", 300, 7, [&](int) { desk.page("Alpenglas"); },
        [&](int) { desk.page("Alle"); });
    EXPECT_THAT(desk.text("lblAnzBest"), HasText("Bestellungen:"));
    desk.close();
  });
  DoForm(windows::dfufax);
}

BENCH(subscription_debits) {
  const Screen main = bench.open(windows::launcher);
  main.click("cmdAbo");
  const Screen list = main.within("pageAbo");
  list.click("cmdCashback");
  bench.measure(
      "the list of debits due this month", 300, 7, [&](int) { bench.click(list, "cmdCashback1"); },
      [&](int) { bench.user.willAnswer("Drucken"); });
  bench.closeWindows();

  const Screen package = bench.open(windows::abogoodsql, {.abo_nr = benchPackage(1), .kd_nr = benchCustomer(1)});
  const QStringList terms = {"vierteljährlich", "monatlich"};
  bench.measure("rebuild a package's debit schedule", 100, 11,
                [&](int round) { package.choose("comboZahlBed", terms[round % 2]); });
}

BENCH(labels) {
  const PdfPrinters pdf;
  const Screen window = bench.open(windows::etiketten, {StockKind::Merchandise});
  bench.measure(
      "print 1,000 labels to PDF", 10000, 3, [&](int) { bench.click(window, "cmdDruck"); },
      [&](int) {
        bench.user.willAnswer("Drucken");
        bench.user.willAnswer("Nein");
      });
}

BENCH(working_time) {
  const Screen window = bench.open(windows::employee);
  window.page("Zeiterfassung");
  window.choose("Combo1", "Zeit01 Eva");
  const QDate month = today().addMonths(-1);
  window.type("txtDateFrom", formatDate(QDate(month.year(), month.month(), 1)));
  window.type("txtDateTo", formatDate(QDate(month.year(), month.month(), month.daysInMonth())));
  bench.measure(
      "a working-time statement of one employee for a month", 200, 7,
      [&](int) { bench.click(window, "AZ-Aufzeichnung drucken"); }, [&](int) { bench.user.willAnswer("Drucken"); });
}

BENCH(device_import) {
  std::tie(oSettings.AutoSystem, oSettings.AutoPath) = std::pair("AUTO 2", benchAutorefractorFile());
  const Screen desktop = bench.open(windows::desktop, {benchCustomer(1)});
  desktop.click("cmdaufedit");
  bench.measure(
      "an autorefractor file, from the click to the values shown", 300, 7,
      [&](int) { bench.click(desktop, "cmdorder"); },
      [&](int) {
        writeFileWhole(benchAutorefractorFile(), benchAutorefractorReading());
        bench.user.willChoose({"Autorefraktometer einlesen"});
        bench.user.inDialog("dptpreview", [&](Screen preview) {
          bench.stopClock();
          EXPECT_EQ(preview.text("TxtR_sph"), "-1,25");
          preview.click("übernehmen");
        });
      });
  desktop.click("cmdaufedit");
}

/// Runs after all others, by its name.
BENCH(z_memory) { bench.note("memory: highest over the whole run (MB)", megabytes("VmHWM"), 250); }
