#pragma once

#include "frame/controls/text_box.h"

namespace customers {

/// A box for a search text, whose first letter becomes a capital while `capitalises` holds: always without it.
TextBox* searchInput(const QString& name, std::function<bool()> capitalises = {});

}  // namespace customers
