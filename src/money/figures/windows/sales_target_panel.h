#pragma once

#include <QDoubleSpinBox>

#include "data/tables/frame/filialen.h"
#include "frame/ui.h"
#include "money/figures/rules/sales_target.h"

namespace money {

/// What the analysis window has chosen and computed.
struct Analysis {
  /// On the chosen branch, whose target stays pending there; on no record for all branches.
  Cursor<Filialen> branch;
  QDate month = firstOfMonth(today()).addMonths(-1);
  TargetSpan span = TargetSpan::Month;
  /// Of the period, or for a year those up to today.
  int workingDays = 0;
  SalesTarget target = {};
  SalesFigures figures = {};
};

/// This month and the twelve before it by their first days, each with the same month one year earlier.
Choices analysisMonths();

/// Shows the figures of an analysis, also per working day, and edits the sales target.
class SalesTargetPanel : public QWidget {
 public:
  /// `monthchange` computes the figures again.
  SalesTargetPanel(Analysis& analysis, std::function<void()> monthchange);

 private:
  QWidget* figures();
  QWidget* target();
  QString targetCaption() const;
  QString percentCaption() const;
  void changed(const Assignment& ofBranch);

  Analysis& analysis_;
  std::function<void()> monthchange_;
};

}  // namespace money
