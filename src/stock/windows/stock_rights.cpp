/*
 * Allows a stock through either of two doors: the open desk already showing it, or the user's
 * right for its page.
 */
#include "stock/windows/stock_rights.h"

#include "core/settings.h"
#include "frame/access/access.h"
#include "frame/contracts/stock.h"
#include "frame/form.h"

namespace stock {

bool mayShowStock(StockKind kind) {
  const auto* desk = dynamic_cast<const StockDesk*>(findWindow(windows::wHauptFormLager.name));
  return (desk && desk->flstartlager() == kind) || granted(oSettings.oLager.aPwKurz(int(kind)));
}

}  // namespace stock
