#pragma once

#include <QSize>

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
