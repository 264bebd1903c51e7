#include "desktop/shell/windows/desktop.h"

namespace desktop {
namespace {

/// Begins the order edit mode, and ends it by saving.
QWidget* makeEditButton(Desktop& desk) {
  Button* button = ui::button("cmdaufedit", {}, [&desk] { desk.editing.toggleOrderEdit(); })->primary();
  ui::track(button, [button, &desk] {
    button->withIcon(desk.editsOrder() ? "check-lg" : "pencil");
    button->tip(desk.editsOrder() ? "Auftrag speichern" : "Auftrag bearbeiten");
  });
  return button->enabledWhen([&desk] { return bool(desk.order()); });
}

}  // namespace

DESKTOP_PANEL(Place::OrderButtons, -10, makeEditButton);

}  // namespace desktop
