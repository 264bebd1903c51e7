#pragma once

#include "frame/controls/button.h"
#include "frame/controls/grid_column.h"
#include "frame/controls/text_box.h"
#include "reports/report_data.h"

class Grid;

// Purchase prices are for those who hold the right "bonitat": where it is free, or in superuser mode. A list would
// otherwise ask it every time it is shown, so it asks nobody, and leaves the prices out for everybody else: its
// columns, its sums, its boxes and its printouts. Where they are left out, the window offers the sign-in
// (`purchasePricesSignIn`): whoever holds the right signs in there, and that window, and every list, box and printout
// made while it is open, shows them until it closes. A supplier's invoice counts among them: it is what the shop paid
// for its goods.

bool showsPurchasePrices();
/// Whether the widget's window shows them: decided when this is asked, and changed by a sign-in there; cheap enough
/// for what a window keeps true at each refresh (`ui::track`, `showing`).
std::function<bool()> purchasePricesShownAt(const QWidget* widget);
/// A purchase price of a stock, a label queue, a count, a delivery note, a supplier's catalogue or a supplier's
/// document, the net and the written-down one included, or the purchase and inventory value of a count's summary.
bool isPurchasePrice(const FieldInfo& field);
/// The columns without those of purchase prices, unless they are shown.
std::vector<GridColumn> guardingPurchasePrices(std::vector<GridColumn> columns);
/// A list given all its columns: those of purchase prices only while they are shown, and again once someone signs in
/// for them in its window.
Grid* guardingPurchasePrices(Grid* grid);

/// Lets a box of a purchase price, or a row of controls that begins with one, show only while the prices are shown,
/// since nobody should type a price that he cannot see; its caption in `ui::fields` goes with it.
void showsOnlyWithPurchasePrices(QWidget* widget);
template <class Widget>
Widget* guardingPurchasePrice(Widget* widget) {
  showsOnlyWithPurchasePrices(widget);
  return widget;
}

/// "Einkaufspreise anzeigen", seen only while the prices are left out: asks for the right, and a sign-in that is
/// granted shows them in this window until it closes; `shown` then brings them into what the window made without
/// them, such as the columns of a list that it fills anew for each stock.
Button* purchasePricesSignIn(std::function<void()> shown = {});
/// Before storing a new purchase price that its window leaves out: one that is not `entered` (0,00) was typed by
/// nobody and would stand for a price that nobody knows, so the user is offered the sign-in to enter it, and nothing
/// is stored yet. True when it may be stored: it is shown, or it came from elsewhere. `what` says what is missing:
/// "Der Einkaufspreis dieser Fassung ist nicht erfasst."
bool mayStorePurchasePrice(QWidget& window, bool entered, const QString& what);

/// The name of a printout's data by which its layout prints the columns of purchase prices: `<column caption="EK"
/// field="ek" when="einkaufspreise">`.
inline constexpr const char* purchasePricesShown = "einkaufspreise";
/// The data of a printout that tells its layout whether purchase prices are printed.
ReportData guardingPurchasePrices(ReportData data);
/// The same with the rows of a stock, a count or a label queue under "rows": unless purchase prices are shown, each
/// has them empty, so that a shop's own layout without `when` prints nothing in their place either.
ReportData guardingPurchasePrices(ReportData data, const std::vector<Record>& rows);
