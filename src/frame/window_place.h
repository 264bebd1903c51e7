#pragma once

#include <QSize>

class Form;

// The size and position of a window on this workstation, kept in `windowset`.

/// A window that has no stored place yet gets the standard size in the middle of the screen, and is maximized on a
/// screen that is narrower.
void takeStoredPlace(Form& window, QSize standardSize = {1440, 900});
void storePlace(Form& window);
