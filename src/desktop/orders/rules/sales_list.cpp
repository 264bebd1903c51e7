/*
 * Assembles the data of the printed sales list, one row for each order of the period. Spectacle
 * orders have their prices in a table of their own, which is read in one query beforehand; the
 * other kinds carry them in the order itself.
 */
#include "desktop/orders/rules/sales_list.h"

#include "accounts/prices/rules/order_totals.h"
#include "core/clock.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/order_head.h"

namespace desktop {
namespace {

std::map<qint64, Row<Aufpreis>> spectaclePrices(const Session& session, const Period& period) {
  std::map<qint64, Row<Aufpreis>> prices;
  for (const auto& row : session.sql<Aufpreis>(
           "SELECT p.* FROM {auftrag} a JOIN {aufpreis} p ON p.lf_nr = a.lf_nr WHERE a.datum >= ? AND a.datum <= ?",
           {period.from, period.to})) {
    // `emplace` keeps the first price row if an order has several.
    prices.emplace(row[Aufpreis::lf_nr], row);
  }
  return prices;
}

}  // namespace

// On 15 March 2026, 40 days back is 3 February, so the period starts on 1 February.
Period recentSalesPeriod() { return {firstOfMonth(today().addDays(-40)), today()}; }

SalesList salesList(const Session& session, OrderKind kind, const Period& period) {
  const bool isSpectacles = kind == OrderKind::Spectacles;
  std::vector<SortKey> order{OrderHead::filiale, OrderHead::datum};
  // Put in front of branch and date, so that spectacle orders are grouped by it first.
  if (isSpectacles) order.insert(order.begin(), OrderHead::reklamatio);
  auto prices = isSpectacles ? spectaclePrices(session, period) : std::map<qint64, Row<Aufpreis>>();

  std::vector<ReportData> rows;
  for (const auto& head :
       session.rows<OrderHead>(orderTable(kind), OrderHead::datum.within(period)).orderBy(order).all()) {
    // An order without prices gets a blank row from the map and so stays in the list.
    const Record charges = isSpectacles ? Record(prices[head[OrderHead::lf_nr]]) : Record(head);
    rows.push_back(ReportData(charges).add(head).set("goods", accounts::orderTotals(kind, charges).goods));
  }
  // Indexed by the kind minus 1, so the titles follow the sequence of `OrderKind`.
  const char* titles[] = {"Brillenverkauf", "Kontaktlinsenverkauf", "Hörgeräteverkauf"};
  const ReportData texts{{"title", titles[int(kind) - 1]},
                         {"subtitle", "vom " + formatDate(period.from) + " bis " + formatDate(period.to)}};
  return {10524 + int(kind), rows.empty(), ReportData(texts).set("rows", rows)};
}

}  // namespace desktop
