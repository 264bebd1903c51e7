#pragma once

#include "contactlenses/orders/rules/order_lenses.h"
#include "desktop/orders/windows/block.h"

namespace desktop {

/// The right and the left lens of a contact-lens order.
class ContactLensBlock : public Block {
 public:
  explicit ContactLensBlock(Desktop& desk);

  /// Points out a price that differs from the catalogue's.
  void showOrder() override;

 private:
  QWidget* articles();
  QWidget* parameters();
  void offerMenu(Side side);
  void showDetails();

  std::array<TextBox*, 2> prices_{};
  /// What a deleted side held.
  contactlenses::KeptLenses kept_;
};

/// Gives the side's price line the texts of the lens's goods group, or after a question the standard ones; pending.
void takeLensGroup(Desktop& desk, Side side);

}  // namespace desktop
