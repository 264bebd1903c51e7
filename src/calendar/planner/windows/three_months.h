#pragma once

#include <QDate>
#include <QWidget>
#include <functional>

class QFrame;
class QLabel;

namespace calendar {

/// Three months around a day (`contmonthview`): day cells by week with week numbers, one row of weekday headings, a
/// frame on the day and arrows that move a month. What a click does is the host's.
class ThreeMonths : public QWidget {
 public:
  struct Host {
    std::function<void(QDate)> clicked;  // `afterclickfromthree`
    std::function<void(QDate)> doubleClicked;  // `afterdblfromthree`
    std::function<void(int months)> moved;  // `showothermonth`
  };

  ThreeMonths(Host host, QWidget* parent = nullptr);

  /// Shows the month of the day between the one before and the one after, with the frame on the marked day.
  void showMonths(QDate around, QDate marked);
  QDate marked() const { return marked_; }
  /// The first day of each of the three months.
  QDate month(int index) const { return firstOfMonth_.addMonths(index); }

 private:
  /// The date of a day cell by its place: each month's block begins on the Monday of its first week.
  QDate firstDayShown(int index) const;

  Host host_;
  QDate marked_;
  QDate firstOfMonth_;
  QList<QLabel*> titles_;
  QList<QLabel*> days_;
  QList<QLabel*> weeks_;
  QFrame* frame_;
};

}  // namespace calendar
