#pragma once

#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/subscriptions/abomonth.h"
#include "desktop/orders/windows/block.h"

namespace desktop {

/// The repurchases of a contact-lens order; for some firms also the months in which its lenses are due.
class RepurchaseBlock : public Block {
 public:
  explicit RepurchaseBlock(Desktop& desk);

  void showOrder() override;

 private:
  QWidget* monthButtons();

  Cursor<Prtnachk> purchases_;
  Row<Abomonth> months_;
};

}  // namespace desktop
