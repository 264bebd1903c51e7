#include "desktop/protocols/windows/fittings.h"

#include "data/procedures/workstations.h"
#include "frame/contracts/contactlenses.h"
#include "frame/message_box.h"
#include "frame/windows.h"

namespace desktop {

bool openFittings(Session& session, const windows::CustomerOrder& shown) {
  if (const LockResult lock = takeLock(session, Lock::LensProtocols, shown.kd_nr); !lock)
    return refuse(lock.refusal), false;
  guarded([&] { DoForm(windows::prtanpas, shown); });
  releaseLock(session, Lock::LensProtocols);
  return true;
}

}  // namespace desktop
