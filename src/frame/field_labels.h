#pragma once

#include "frame/controls/button.h"

// Captions, tool tips and the side on which a label stands can be changed by the shop, in the table `formlabel`.

/// Labels the controls named "txt…", "combo…", "spi…", "edt…" and "lst…" of a window or panel from its rows, and
/// appends the rows that are missing. Call it once, after the content is built. The label of "txtName" is "LBLNAME".
///
/// A label on the left takes the caption's place in `ui::fields`; on another side it is put next to its control. A row
/// that places no label, or has no tool tip, leaves what the code has written.
void formlabelset(QWidget& owner);

/// `formlabelset` for a panel named "cont…". Unless its row in `forms` has `showempty` above 0, the panel is tidied
/// while the user works elsewhere: labels marked `hideme`, labels of filled lists and empty labelled lists are hidden,
/// and `lostFocus` runs after that; when the panel gets the input back, they are shown again.
void ContainerInit(QWidget& container, std::function<void()> lostFocus = {});

/// Shows a control's tool tip as a floating hint while the pointer is on it, where its row's `sideupdown` says.
void tooltiplabel(QWidget& window);

namespace ui {
/// The place of a control's label in a table: `{ui::labelFor(name), name}`. It holds whatever side the row names.
Label* labelFor(QWidget* control, const QString& caption = {});
}  // namespace ui
