#pragma once

#include "desktop/orders/windows/block.h"

namespace desktop {

/// One pair of a spectacle order: its prescription, its frame and its lenses.
class PairBlock : public Block {
 public:
  PairBlock(Desktop& desk, Pair pair);

  void showOrder() override;

 private:
  QString numbered(const QString& name) const { return name + QString::number(int(pair_)); }
  QWidget* overview();
  QWidget* prescription();
  QWidget* goods();
  TextBox* frameBox();

  void takeKindOfGlasses();
  void offerFrameMenu();
  void chooseFrame(const TablePtr& stock);
  /// Reads the order again after a rule has stored into it; what was typed here stays pending.
  void rereadOrder();
  void startglaser();

  Pair pair_;
  Button* title_ = nullptr;
  Label* lensStatus_ = ui::label({}, Label::Look::Strong);
  Label* lensDate_ = ui::label({}, Label::Look::Note);
};

}  // namespace desktop
