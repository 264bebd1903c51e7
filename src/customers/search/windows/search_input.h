#pragma once

#include "frame/controls/text_box.h"

namespace customers {

/// A box for a search text, whose first letter becomes a capital.
TextBox* searchInput(const QString& name);

}  // namespace customers
