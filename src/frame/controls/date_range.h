#pragma once

#include "frame/ui.h"

/// A from/to pair of date boxes, `txtDateFrom` and `txtDateTo`.
class DateRange : public Chained<DateRange, QWidget> {
 public:
  explicit DateRange(Period period = {});

  QDate GetDateFrom() const { return from_->value().toDate(); }
  QDate GetDateTo() const { return to_->value().toDate(); }
  Period period() const { return {GetDateFrom(), GetDateTo()}; }
  void setdate(Period period);
  /// Runs after the user has changed either date.
  DateRange* onChange(const std::function<void()>& handler);
  /// Enter in the second box.
  DateRange* onEnter(std::function<void()> handler) { return to_->onEnter(std::move(handler)), this; }

 private:
  TextBox* from_;
  TextBox* to_;
};

/// Offers today, this month so far, and the whole, the quarters and the months of a year, and puts the chosen period
/// into a DateRange.
class MonthYearRange : public Chained<MonthYearRange, QWidget> {
 public:
  enum class Entry { Today = 1, MonthToToday, Year, FirstQuarter, January = 8 };
  static Entry month(int month) { return Entry(int(Entry::January) + month - 1); }

  explicit MonthYearRange(DateRange* dates);

  /// Chooses an entry, in the running year, and sets the dates.
  MonthYearRange* SetMonth(Entry entry);
  /// Runs after the user has chosen and the dates are set.
  MonthYearRange* onChange(const std::function<void()>& handler);
  Period period() const;

 private:
  void setdate();

  DateRange* dates_;
  ComboBox* entry_;
  ComboBox* year_;
};

/// The periods of insurer billing with their stored codes: "01_JÄNNER" to "12_DEZEMBER", then quarters and half years.
Choices billingPeriods();

namespace ui {
/// A date box with a calendar behind its small button.
TextBox* withCalendar(TextBox* dateBox);
/// A choice of the billing periods, which starts on a month from 1 to 12.
ComboBox* tscombomonth(const QString& name, int month = today().month());
}  // namespace ui
