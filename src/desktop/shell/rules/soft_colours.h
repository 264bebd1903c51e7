#pragma once

#include <QColor>

namespace desktop {

/// A signal colour as a background that suits the theme: the same hue, but pale. Greys stay as they are.
QColor softened(const QColor& colour);
/// The background of a button whose order stands on the list of active orders, or whose data are filled in.
QColor activeColour();

}  // namespace desktop
