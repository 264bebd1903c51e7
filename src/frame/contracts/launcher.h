#pragma once

#include "frame/window_name.h"

namespace windows {

/// The queue of SMS for customers who have bought spectacles.
inline constexpr WindowName<> messages{"messages"};

}  // namespace windows

/// The main window as other areas see it. It is opened as `windows::launcher`.
class MainWindow {
 public:
  virtual ~MainWindow() = default;

  /// The branch with which the workstation started; `oSettings.ShopNumber` is the one it works for now.
  virtual int gnStammFiliale() const = 0;
  /// Runs the entry of the main menu with this key; false when there is none.
  virtual bool openprog(const QString& key) = 0;

  /// The invoice overview opens when the user next comes back to the main window.
  bool lrechall = false;
  /// The page of the stock desk that the menu last asked for.
  int nlagerpage = 1;
};

/// Null while the main window is not open, as in most tests.
MainWindow* oLauncher();
