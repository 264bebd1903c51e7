#pragma once

class QWidget;

namespace ui {

/// Shows the new look of a control whose style sheet rules read its properties: at once if it is shown, else when it
/// is shown. Polishing a control again costs about as much as drawing it, and a hidden one need not look right yet.
void restyleWhenShown(QWidget* widget);

}  // namespace ui
