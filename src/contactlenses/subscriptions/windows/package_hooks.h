#pragma once

#include <QString>
#include <functional>

#include "data/value.h"

namespace contactlenses {

/// What the panels of the subscription window ask of the window itself.
struct PackageHooks {
  /// Stores the pending changes; false when that failed and has been said.
  std::function<bool()> save;
  /// Opens a side panel in the panel window: 1 options, 2 contact data, 3 delivery, 4 payment, 5 lens values.
  std::function<void(int panel)> openPanel;
  /// The customer's packages have changed: the pages are built anew, on that package.
  std::function<void(qint64 abo_nr)> rebuildPages;
  std::function<void()> close;
};

}  // namespace contactlenses
