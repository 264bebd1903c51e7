/*
 * Opens the fitting window for a customer while holding the lens protocol lock on that customer.
 * The lock is taken first, the window runs inside guarded, and the lock is released afterwards; a
 * refused lock is reported and ends the call before anything opens.
 */
#include "desktop/protocols/windows/fittings.h"

#include "data/procedures/workstations.h"
#include "frame/contracts/contactlenses.h"
#include "frame/message_box.h"
#include "frame/windows.h"

namespace desktop {

bool openFittings(Session& session, const windows::CustomerOrder& shown, const QString& anpas_nr) {
  if (const LockResult lock = takeLock(session, Lock::LensProtocols, shown.kd_nr); !lock)
    return refuse(lock.refusal), false;
  // The window takes lens and spectacle orders in separate fields, so the number goes to the
  // matching one and the other gets 0. Lens order 10002 gives lf_nr 10002 and spectacleOrder 0.
  const auto orderOf = [&](OrderKind kind) { return shown.order.kind == kind ? shown.order.lf_nr : 0; };
  guarded([&] {
    DoForm(windows::prtanpas, {.kd_nr = shown.kd_nr,
                               .lf_nr = orderOf(OrderKind::ContactLenses),
                               .spectacleOrder = orderOf(OrderKind::Spectacles),
                               .anpas_nr = anpas_nr});
  });
  // Reached only after the lock was granted, so a lock held elsewhere is not touched.
  releaseLock(session, Lock::LensProtocols);
  return true;
}

}  // namespace desktop
