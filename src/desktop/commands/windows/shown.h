#pragma once

#include "desktop/shell/windows/desktop.h"
#include "frame/contracts/orders.h"

// Small things that all buttons and menus of the desktop need.

namespace desktop {

inline constexpr int buttonSpacing = 4;

inline windows::CustomerOrder shown(const Desktop& desk) { return {desk.kd_nr(), desk.order()}; }

inline bool showsOpticalOrder(const Desktop& desk) {
  return desk.kind() == OrderKind::Spectacles || desk.kind() == OrderKind::ContactLenses;
}

/// The shown customer, with the order only when it is for spectacles or contact lenses.
inline windows::CustomerOrder shownOptical(const Desktop& desk) {
  return {desk.kd_nr(), showsOpticalOrder(desk) ? desk.order() : OrderRef()};
}

/// Where the input goes after a command, since typing there changes nothing by itself.
inline void focusBirthDate(const Desktop& desk) {
  if (auto* box = desk.window.findChild<QWidget*>("txtgebdat")) box->setFocus();
}

/// A button that needs a customer.
inline Button* customerButton(Desktop& desk, const QString& name, const QString& caption, const QString& toolTip,
                              void (*action)(Desktop&)) {
  return ui::button(name, caption, [&desk, action] { action(desk); })->tip(toolTip)->enabledWhen([&desk] {
    return desk.kd_nr() != 0;
  });
}

/// The action of a button that only saves and opens a window for what is shown.
template <const auto& window>
void openForShown(Desktop& desk) {
  if (desk.editing.checkexit()) desk.opener.oappdoform(window, {desk.kd_nr(), desk.order()});
}

}  // namespace desktop
