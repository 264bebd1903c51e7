#pragma once

#include <any>
#include <vector>

#include "data/value.h"

namespace launcher {

/// A window and its values as a menu entry names them: `'tagsicht', 2`.
struct WindowCall {
  static WindowCall parse(const QString& text);

  int number(size_t position, int fallback) const;
  /// The values as the arguments of the window's contract; empty for its defaults.
  std::any arguments() const;

  QString name;
  std::vector<Value> values;
};

}  // namespace launcher
