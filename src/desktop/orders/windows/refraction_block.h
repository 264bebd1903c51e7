#pragma once

#include "desktop/orders/windows/block.h"

namespace desktop {

/// The two refractions and the corneal measurements of a contact-lens order.
class RefractionBlock : public Block {
 public:
  explicit RefractionBlock(Desktop& desk);

  /// Marks the prism button of an order that has prisms.
  void showOrder() override;

 private:
  QWidget* refraction(Pair pair);
  QWidget* cornea();
  void prismenpop();

  Button* prisms_ = nullptr;
};

}  // namespace desktop
