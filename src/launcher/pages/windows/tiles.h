#pragma once

#include "frame/ui.h"
#include "frame/windows.h"

// The pages of the main window are cards of tiles.

namespace launcher {

using Action = std::function<void()>;

/// A wide button with an icon and, below its caption, perhaps a few words on what it is for.
Button* tile(const QString& name, const QString& caption, const QString& icon, Action action, const QString& note = {});
/// Null, which a grid or card leaves out, unless the condition holds.
QWidget* onlyIf(bool condition, QWidget* tile);
QWidget* tileGrid(const std::vector<QWidget*>& tiles, int columns);
/// Null without any tile.
QWidget* tileCard(const QString& title, const std::vector<QWidget*>& tiles, int columns = 1);

/// Opens the window, or brings it to the front.
Action opening(const QString& window);
template <class A, class R>
Action opening(WindowName<A, R> window, std::type_identity_t<A> arguments = {}) {
  return [window, arguments] { showDesk(window, arguments); };
}

/// The maker's own installation, or the firm that tries new things with it.
bool isPilotInstallation();

}  // namespace launcher
