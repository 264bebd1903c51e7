#pragma once

#include "suppliers/desk/windows/desk_view.h"

namespace suppliers {

/// An order that the DFÜ page offers for the lines of the supplier tab.
struct DeskAction {
  QString name;
  QString caption;
  QString toolTip;
  /// Empty when the channel is not set up: the button is shown, but cannot be pressed.
  std::function<void(DeskView&)> run;
  /// The order folder of the channel, shown beside the button.
  QString path;
};

/// Asks about lines without power; false when the user does not want to order them.
bool orderstamp(DeskView& view, const Condition& lines);
/// The order files that the shown supplier's ordering program takes up, one action for each file.
std::vector<DeskAction> orderFileActions(const DeskView& view);

/// The electronic orders for the shown supplier, or for "Alle"; each supplier's channel adds its entry here.
std::vector<DeskAction> electronicOrders(const DeskView& view);
/// Reads the makers' order message types and the delivery-glass folder from YolMain.ini, and writes the default
/// "ORDER" where a message type is missing.
void loadOrderDefaults();

}  // namespace suppliers
