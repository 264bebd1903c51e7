#pragma once

#include "desktop/orders/windows/block.h"

namespace desktop {

/// The right and the left hearing aid of an order.
class DeviceBlock : public Block {
 public:
  explicit DeviceBlock(Desktop& desk);

 private:
  Value takeNumber(Side side, const QString& typed);
  void chooseDevice(Side side);
  void hgpop(Side side);
  /// Reads the order again after a rule has stored into it; what was typed here stays pending.
  void rereadOrder();
  void showDetails();
};

}  // namespace desktop
