#pragma once

#include <QTabBar>

#include "data/tables/insurers/ka_ab.h"
#include "desktop/orders/windows/block.h"

namespace desktop {

/// The order's claims against insurers, one tab for each. The desktop's cursor `ka_ab` stands on the shown one.
class ClaimBlock : public Block {
 public:
  explicit ClaimBlock(Desktop& desk);

  void showOrder() override;

 private:
  void showClaim();
  /// The prescription date typed on a hearing-aid order goes to its claims.
  void carryPrescriptionDate();

  Cursor<KaAb> claim_;
  QTabBar* tabs_ = new QTabBar;
};

}  // namespace desktop
