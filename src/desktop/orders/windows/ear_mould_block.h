#pragma once

#include "data/tables/hearing/otofax.h"
#include "desktop/orders/windows/block.h"

namespace desktop {

/// The right and the left ear mould of a hearing-aid order. While there is an order at the laboratory, number, text,
/// tariff position and price are shown from that, on orange.
class EarMouldBlock : public Block {
 public:
  explicit EarMouldBlock(Desktop& desk);

  void showOrder() override;

 private:
  /// A box that shows a field of the order or of the laboratory order.
  struct SharedBox {
    TextBox* box;
    FieldInfo ofOrder, ofLaboratory;
  };

  TextBox* sharedBox(const FieldInfo& ofOrder, const FieldInfo& ofLaboratory);
  void offerMenu(Side side);
  void showDetails();

  /// On the shown order's laboratory order, else at the end: placed only when an order is shown.
  Cursor<Otofax> laboratory_;
  std::vector<SharedBox> shared_;
};

}  // namespace desktop
