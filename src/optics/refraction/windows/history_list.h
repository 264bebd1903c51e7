#pragma once

#include "core/lens_power.h"
#include "frame/controls/grid.h"
#include "optics/refraction/rules/history.h"

namespace optics {

/// `contrefliste`: a customer's refractions, the newest first. It never changes their values.
class HistoryList : public Grid {
 public:
  explicit HistoryList(Session& host);

  /// Stores the host's pending refraction entries, as far as that works, and lists the customer's.
  void showrefrakliste(qint64 kd_nr, std::optional<CylinderNotation> notation = shopNotation());
  qint64 fnrefliste() const { return lines_.count(); }
  /// Of the chosen line; empty without one.
  QString refday_nr() const { return lines_[Currefliste::refday_nr]; }
  void choose(const QString& refday_nr);

 private:
  Session& host_;
  Cursor<Currefliste> lines_ = workingList<Currefliste>();
};

}  // namespace optics
