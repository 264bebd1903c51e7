#pragma once

#include <QWidget>

#include "contactlenses/subscriptions/windows/package_view.h"

class Button;
class Grid;

namespace contactlenses {

/// The positions of a package with its totals, deductions and rest (`contabobrowser1`).
class PositionsPanel : public QWidget {
 public:
  PositionsPanel(PackageView& view, std::function<void(bool wide)> widened);

  bool isWide() const { return wide_; }
  void setWide(bool wide);
  /// What the grid's menu offers: add, remove, move to the next or the previous package.
  void gridpop(int entry);

 private:
  QWidget* amounts();
  void openMemo();
  void movePosition(int step);

  PackageView& view_;
  std::function<void(bool)> widened_;
  Grid* grid_ = nullptr;
  Button* edit_ = nullptr;
  Button* expand_ = nullptr;
  bool editing_ = false;
  bool wide_ = false;
};

}  // namespace contactlenses
