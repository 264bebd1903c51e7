#pragma once

#include "frame/ui.h"
#include "staff/worktime/rules/year_planner.h"

namespace staff {

/// Up to fifteen employees with a bar each over the days of a month, the vacation days filled in their colours. It is
/// moved by dragging its names or its background; the bars do not start a drag.
class VacationOverview : public QWidget {
 public:
  VacationOverview();

  void showBars(const std::vector<VacationBar>& bars, int daysInMonth);
  const std::vector<VacationBar>& bars() const { return bars_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRect barArea(int row) const;

  std::vector<VacationBar> bars_;
  int days_ = 31;
  QPoint grab_;
  bool dragging_ = false;
};

/// The month whose vacation the overview shows; starts on the current month.
ComboBox* vacationMonthChooser(std::function<void()> seturlaub);

}  // namespace staff
