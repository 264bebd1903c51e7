#pragma once

#include "frame/controls/date_range.h"
#include "frame/controls/grid.h"
#include "staff/worktime/rules/time_clock.h"

class QTimer;

namespace staff {

/// The six clock buttons over the day's records of one employee. On the employee window's page the host chooses the
/// employee and the grid leaves errands out; as a panel of its own it is given one, lists errands too and asks in
/// message boxes.
class TimeClockPanel : public QWidget {
 public:
  enum class Mode { Page, Panel };

  TimeClockPanel(Session& session, Mode mode);

  /// An empty code means that nobody is chosen.
  void setEmployee(const Clocker& clocker);
  const Clocker& employee() const { return clocker_; }
  bool hasEmployee() const { return !clocker_.code.isEmpty(); }
  /// The days of the working-time statement.
  Period statementDays() const { return dates_->period(); }
  /// The place of the page's further button.
  void addButton(QWidget* button);

 private:
  QWidget* buttons();
  Grid* records();
  void run(ClockAction action);
  void askErrandReason(Row<Zeiterfass> errand);
  void tell(const QString& text) const;
  void filterset();

  Session& session_;
  Mode mode_;
  Clocker clocker_;
  Cursor<Zeiterfass> records_;
  Grid* grid_ = nullptr;
  DateRange* dates_ = nullptr;
  QWidget* extra_ = nullptr;
  QTimer* timer_ = nullptr;
};

}  // namespace staff
