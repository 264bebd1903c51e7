#pragma once

#include "contactlenses/orders/rules/care_products.h"
#include "desktop/orders/windows/block.h"

namespace desktop {

/// The care products of a contact-lens order.
class CareBlock : public Block {
 public:
  explicit CareBlock(Desktop& desk);

  /// The order gets its care record when it is first looked at.
  void showOrder() override;

 private:
  std::vector<ui::Item> slotLine(int number);
  void rightclickforall(const contactlenses::CareSlot& slot);

  Cursor<Clpflege> care_;
  Button* records_ = nullptr;
};

}  // namespace desktop
