#pragma once

class Form;

namespace desktop {

// The size and position of a window on this workstation, kept in `windowset`.

/// A window that has no stored place yet gets 1440 × 900 pixels, or the whole of a smaller screen.
void takeStoredPlace(Form& window);
void storePlace(Form& window);

}  // namespace desktop
