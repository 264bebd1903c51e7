#pragma once

#include "desktop/orders/windows/block.h"

namespace desktop {

/// The memo of an order with its marker. A contact-lens order also has an internal and an external text for each lens.
class MemoBlock : public Block {
 public:
  MemoBlock(Desktop& desk, OrderKind kind);

 private:
  enum class Texts { General = 1, Internal, External };

  Texts texts() const { return Texts(switch_->value().toInt()); }
  void aftercheck();
  void showFilledTexts();
  void addDate();
  void openMemoWindow();

  Cursor<OrderHead> order_;
  OptionGroup* switch_;
  MemoBox* memo_;
  MemoBox* leftMemo_;
};

}  // namespace desktop
