#include "customers/record/rules/addresses.h"
#include "desktop/shell/windows/desktop.h"

// The address on a customer's documents follows his record whenever the desktop saves.

namespace desktop {

DESKTOP_PANEL(Place::CommandBar, 2, [](Desktop& desk) -> QWidget* {
  desk.aboutToSave.listen(&desk.window, [&desk] { customers::saveadress(desk.session, desk.stamm.row()); });
  return nullptr;
});

}  // namespace desktop
