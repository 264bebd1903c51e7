#pragma once

#include "frame/controls/choices.h"

namespace ui {

/// A pick from the open list takes the focus to the window's control of that name. Stepping through the entries of the
/// closed box does not.
ComboBox* jumpingTo(const QString& next, ComboBox* combo);

}  // namespace ui
