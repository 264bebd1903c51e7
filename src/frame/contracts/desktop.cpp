/*
 * Looks the desktop up by window name on each call, keeping no pointer.
 */
#include "frame/contracts/desktop.h"

#include "frame/form.h"

CustomerDesktop* oDesktop() { return dynamic_cast<CustomerDesktop*>(findWindow(windows::desktop.name)); }

bool showOnDesktop(qint64 kd_nr, OrderRef order) {
  const bool wasOpen = oDesktop();
  showDesk(windows::desktop, {kd_nr, order});
  CustomerDesktop* shown = oDesktop();
  if (!shown) return false;
  if (wasOpen) return shown->Seek(kd_nr, order);
  // A newly opened desktop got the arguments itself; only the outcome is compared, and lf_nr 0
  // accepts any order.
  return shown->shownCustomer() == kd_nr && (order.lf_nr == 0 || shown->shownOrder().lf_nr == order.lf_nr);
}
