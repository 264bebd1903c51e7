#include "bench/bench.h"
#include "data/database.h"
#include "data/engine/connection.h"
#include "data/engine/schema.h"
#include "data/tables/customers/stamm.h"
#include "driver/grid_driver.h"
#include "frame/contracts/messaging.h"
#include "messaging/mailmerge/rules/mailing_fields.h"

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

void chooseMailMergeCustomers(const Screen& filter) {
  filter.choose("lstFilialen", "Alle Filialen");
  const GridDriver grid = filter.grid("grdMailling");
  grid.type("Feld", "Postleitzahl").type("Vergleich", "größer gleich").type("Vergleich mit", "4000");
  grid.click(">>");
  grid.type("Logisch", "UND").type("Feld", "Postleitzahl").type("Vergleich", "kleiner gleich");
  grid.type("Vergleich mit", "4499");
  grid.click(">>");
  grid.type("Logisch", "UND").type("Feld", "Letzter Besuch").type("Vergleich", "größer gleich");
  grid.type("Vergleich mit", today().addYears(-2).toString("dd.MM.yyyy"));
}

BENCH(mailmerge) {
  // The field update first: it gives each customer the day of the last visit that the selection asks for. As in a shop
  // that runs it now and then, the run before has brought every customer up to date, and since then one in a hundred
  // has had an order.
  messaging::updateMailingFields(bench.session);
  Database& database = bench.session.database();
  database.connection().write("UPDATE " + database.schema().layoutOf(tableOf<Stamm>())->name +
                              " SET brvon = brvon + 1 WHERE kd_nr % 100 = 0");
  inFilter(bench, [&](Screen filter) {
    bench.measure("the field update over all customers, one in a hundred changed", 5000, 1, [&](int) {
      bench.user.willAnswer("Ja");
      bench.click(filter, "cmdAllsum");
    });
  });
  inFilter(bench, [&](Screen filter) {
    chooseMailMergeCustomers(filter);
    bench.measure("a mail-merge selection over all customers with two criteria", 2000, 3,
                  [&](int) { bench.click(filter, "cmdFilterSet"); });
    EXPECT_THAT(filter.text("lblInfo1"), HasText("Ergebnisse"));
    std::cout << filter.text("lblInfo1").toStdString() << '\n';
  });
}
