#pragma once

#include "frame/controls/grid_column.h"
#include "frame/controls/text_box.h"
#include "reports/report_data.h"

// Purchase prices are for those who hold the right "bonitat": where it is free, or in superuser mode. A list would
// otherwise ask it every time it is shown, so it asks nothing, and leaves the prices out for everybody else: its
// columns, its sums, its boxes and its printouts.

bool showsPurchasePrices();
/// A purchase price of a stock, a label queue, a count, a delivery note or a supplier's catalogue, the net and the
/// written-down one included, or the purchase and inventory value of a count's summary.
bool isPurchasePrice(const FieldInfo& field);
/// The columns without those of purchase prices, unless they are shown.
std::vector<GridColumn> guardingPurchasePrices(std::vector<GridColumn> columns);
/// A box of a purchase price, made only for those who may see it, since nobody should type a price that he cannot
/// see; nothing for everybody else, which leaves out its line of `ui::fields` with its caption.
template <class Make>
TextBox* guardingPurchasePrice(Make make) {
  return showsPurchasePrices() ? make() : nullptr;
}

/// The name of a printout's data by which its layout prints the columns of purchase prices: `<column caption="EK"
/// field="ek" when="einkaufspreise">`.
inline constexpr const char* purchasePricesShown = "einkaufspreise";
/// The data of a printout that tells its layout whether purchase prices are printed.
ReportData guardingPurchasePrices(ReportData data);
/// The same with the rows of a stock, a count or a label queue under "rows": unless purchase prices are shown, each
/// has them empty, so that a shop's own layout without `when` prints nothing in their place either.
ReportData guardingPurchasePrices(ReportData data, const std::vector<Record>& rows);
