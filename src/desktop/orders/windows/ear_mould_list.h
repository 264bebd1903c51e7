#pragma once

#include "data/tables/hearing/otofax.h"
#include "desktop/orders/windows/block.h"

namespace desktop {

/// The laboratory orders of the shown hearing-aid order, or of the customer.
class EarMouldList : public Block {
 public:
  explicit EarMouldList(Desktop& desk);

  void showOrder() override;

 private:
  void view();
  void change();
  void remove();
  void custpopotoplastik();

  Cursor<Otofax> orders_;
  CheckBox* ofCustomer_ = ui::checkInput("chkauftragorall", "Auftragsdaten");
};

}  // namespace desktop
