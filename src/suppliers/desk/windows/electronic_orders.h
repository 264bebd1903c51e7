#pragma once

#include "suppliers/desk/windows/desk_view.h"

namespace suppliers {

/// An order that the DFÜ page offers for the lines of the supplier tab.
struct DeskAction {
  QString name;
  QString caption;
  QString toolTip;
  std::function<void(DeskView&)> run;
};

/// The electronic orders for the shown supplier, or for "Alle"; each supplier's channel adds its entry here.
std::vector<DeskAction> electronicOrders(const DeskView& view);

}  // namespace suppliers
