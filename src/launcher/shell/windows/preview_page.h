#pragma once

#include "launcher/shell/windows/context.h"

namespace launcher {

/// The page "Vorschau": the greeting, the branch with its switch and the program's own buttons; or, while a customer
/// is chosen, that customer's orders.
QWidget* previewPage(Context& context);

}  // namespace launcher
