#pragma once

#include <QSize>
#include <optional>

#include "data/row.h"
#include "data/tables/desktop/windowset.h"

class Form;

/// What the title bar of a window, which the window manager adds, takes of the screen's height.
constexpr int titleBarHeight = 32;

/// The size at which a window opens: its designed size, but no larger than the room that the screen leaves beside its
/// task bar, with the title bar, and no smaller than its content needs.
QSize openingSize(QSize design, QSize smallest, QSize room);

// The size and position of a window on this workstation, kept in `windowset`.

/// A window that has no stored place yet gets the standard size in the middle of the screen, and is maximized on a
/// screen that is narrower.
void takeStoredPlace(Form& window, QSize standardSize = {1440, 900});
void storePlace(Form& window);

/// The same for a window that keeps its place while it is open: the row is read once, when it opens, and written only
/// when the place has changed.
class StoredPlace {
 public:
  explicit StoredPlace(Form& window) : window_(window) {}
  void take(QSize standardSize = {1440, 900});
  void store();

 private:
  Form& window_;
  /// Empty until it is read; then empty inside while this workstation has no place stored for the window.
  std::optional<std::optional<Row<Windowset>>> row_;
};
