#pragma once

#include "desktop/orders/windows/block.h"

namespace desktop {

/// The head of an order of any kind: who prescribed and sold, the kind of business and the free texts.
class HeadBlock : public Block {
 public:
  HeadBlock(Desktop& desk, const QString& name, OrderKind kind);

  /// Where the typing of an order begins.
  QWidget* firstField() const { return prescriber_; }

 private:
  void setdoctor();

  Cursor<OrderHead> order_;
  ComboBox* prescriber_ = nullptr;
};

}  // namespace desktop
