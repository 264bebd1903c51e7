#pragma once

#include <QDateTime>
#include <QTabBar>

#include "desktop/orders/windows/block.h"

namespace desktop {

/// A hearing measurement in the ZIZO database.
struct AudiogramAction {
  QDateTime createdate;
  QString description;
  qint64 actionid = 0;
  int DataFmtCodeStd = 0;
};

/// Reads a customer's measurements. The ZIZO link sets it; while it is unset there are none.
std::function<std::vector<AudiogramAction>(qint64 kd_nr)>& audiogramSource();

/// The customer's hearing measurements, one tab for each, the newest first.
class AudiogramBlock : public Block {
 public:
  explicit AudiogramBlock(Desktop& desk);

  void showOrder() override;
  int count() const { return int(actions_.size()); }

 private:
  QString description() const;

  std::vector<AudiogramAction> actions_;
  QTabBar* tabs_ = new QTabBar;
};

}  // namespace desktop
