#include "bench/bench.h"
#include "driver/grid_driver.h"
#include "frame/contracts/messaging.h"

namespace {

/// Works in the filter window of the mail merge.
void inFilter(Bench& bench, const std::function<void(Screen)>& work) {
  bench.user.inDialog("wFiltermail", [&](Screen filter) {
    work(filter);
    filter.close();
  });
  DoFormRetVal(windows::filtermail);
}

}  // namespace

BENCH(mailmerge) {
  // The field update first: it gives each customer the day of the last visit that the selection asks for.
  inFilter(bench, [&](Screen filter) {
    bench.measure("the field update over all customers", 5000, 1, [&](int) {
      bench.user.willAnswer("Ja");
      bench.click(filter, "cmdAllsum");
    });
  });
  inFilter(bench, [&](Screen filter) {
    filter.choose("lstFilialen", "Alle Filialen");
    const GridDriver grid = filter.grid("grdMailling");
    grid.type("Feld", "Postleitzahl").type("Vergleich", "größer gleich").type("Vergleich mit", "4000");
    grid.click(">>");
    grid.type("Logisch", "UND").type("Feld", "Postleitzahl").type("Vergleich", "kleiner gleich");
    grid.type("Vergleich mit", "4499");
    grid.click(">>");
    grid.type("Logisch", "UND").type("Feld", "Letzter Besuch").type("Vergleich", "größer gleich");
    grid.type("Vergleich mit", today().addYears(-2).toString("dd.MM.yyyy"));
    bench.measure("a mail-merge selection over all customers with two criteria", 2000, 3,
                  [&](int) { bench.click(filter, "cmdFilterSet"); });
    EXPECT_THAT(filter.text("lblInfo1"), HasText("Ergebnisse"));
    std::cout << filter.text("lblInfo1").toStdString() << '\n';
  });
}
