#pragma once

#include <QTabBar>

#include "desktop/orders/windows/block.h"
#include "hearing/audiograms/rules/measured_actions.h"

class QScrollArea;

namespace hearing {
class AudiogramView;
}

namespace desktop {

/// A hearing measurement of the customer.
using AudiogramAction = hearing::MeasuredAction;

/// Reads a customer's measurements from the ZIZO 4 database. The ZIZO 4 link sets it; while it is unset there are
/// none. Without the link the measurements come from the shop's own ZIZO tables.
std::function<std::vector<AudiogramAction>(qint64 kd_nr)>& audiogramSource();

/// The customer's hearing measurements, one tab for each, the newest first, and the audiograms of the chosen one.
class AudiogramBlock : public Block {
 public:
  explicit AudiogramBlock(Desktop& desk);

  void showOrder() override;
  int count() const { return int(actions_.size()); }

 protected:
  bool event(QEvent* event) override;

 private:
  QString description() const;
  void showChosen();

  std::vector<AudiogramAction> actions_;
  QString fault_;
  QTabBar* tabs_ = new QTabBar;
  hearing::AudiogramView* view_;
  QScrollArea* area_ = new QScrollArea;
};

}  // namespace desktop
