#pragma once

#include "frame/window_name.h"

namespace money {

struct ReceiptListArguments {
  /// What the chosen receipt is wanted for; heads the window and names its button.
  QString purpose = "Nachdruck";
};
/// Finds a stored receipt of the branch by its day or number, and answers the number.
inline constexpr WindowName<ReceiptListArguments, QString> bonliste{"bonliste"};

}  // namespace money
