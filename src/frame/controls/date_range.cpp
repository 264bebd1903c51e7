/*
 * Lets the user set a from/to period by hand or pick a named one, and lists the billing periods. A
 * choice in MonthYearRange runs setdate, which turns entry and year into a Period and writes it
 * into the DateRange it was given. The entries are stored as numbers, so rangeNames and the Entry
 * enum must stay in step.
 */
#include "frame/controls/date_range.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "frame/dialogs/prompts.h"

namespace {

constexpr int yearsBack = 15;

QStringList rangeNames() {
  // Numbered from 1 in this order: the three fixed entries are 1 to 3, the quarters 4 to 7 and the
  // months 8 to 19.
  QStringList names = {"heute", "Monat bis heute", "ganzes Jahr"};
  for (int quarter = 1; quarter <= 4; ++quarter) names << QString("%1. Quartal").arg(quarter);
  for (int month = 1; month <= 12; ++month) names << monthName(month);
  return names;
}

Choices years() {
  Choices choices;
  // Runs from next year downwards; in 2024 it would list 2025 to 2009.
  for (int year = today().year() + 1; year >= today().year() - yearsBack; --year) {
    choices.push_back({year, QString::number(year)});
  }
  return choices;
}

}  // namespace

DateRange::DateRange(Period period)
    : from_(ui::withCalendar(ui::dateInput("txtDateFrom", period.from))),
      to_(ui::withCalendar(ui::dateInput("txtDateTo", period.to))) {
  setObjectName("contrDaterange");
  ui::fill(this, ui::row({"von", from_, "bis", to_}));
}

void DateRange::setdate(Period period) {
  from_->setValue(period.from);
  to_->setValue(period.to);
}

DateRange* DateRange::onChange(const std::function<void()>& handler) {
  from_->onChange(handler);
  to_->onChange(handler);
  return this;
}

MonthYearRange::MonthYearRange(DateRange* dates)
    : dates_(dates),
      entry_(ui::comboInput("comboRange", numberedChoices(rangeNames()))->withValue(int(month(today().month())))),
      year_(ui::comboInput("comboYear", years())->withValue(today().year())) {
  setObjectName("contrMonthYearRange");
  // Shows all 19 entries without scrolling, one more than the 18 that ComboBox allows by default.
  entry_->setMaxVisibleItems(entry_->count());
  year_->enabledWhen([this] { return entry_->value().toInt() >= int(Entry::Year); });
  // Registered ahead of handlers added from outside, which expect the dates to be set.
  // Construction alone leaves the DateRange untouched.
  onChange([this] { setdate(); });
  ui::fill(this, ui::row({entry_, year_}, 4));
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

MonthYearRange* MonthYearRange::SetMonth(Entry entry) {
  entry_->setValue(int(entry));
  year_->setValue(today().year());
  setdate();
  return this;
}

MonthYearRange* MonthYearRange::onChange(const std::function<void()>& handler) {
  entry_->onChange(handler);
  year_->onChange(handler);
  return this;
}

Period MonthYearRange::period() const {
  const auto entry = Entry(entry_->value().toInt());
  const int year = int(year_->value().toInt());
  if (entry == Entry::Today) return {today(), today()};
  if (entry == Entry::MonthToToday) return {firstOfMonth(today()), today()};
  if (entry == Entry::Year) return Period::year(year);
  // Must come before the quarter formula, which takes whatever is left for a quarter. March is
  // entry 10, and 10 - 8 + 1 gives month 3.
  if (entry >= Entry::January) return Period::monthOf({year, int(entry) - int(Entry::January) + 1, 1});
  // The second quarter is entry 5: 3 * (5 - 4) + 1 gives April, and two months on the period ends
  // on 30 June.
  const QDate start(year, 3 * (int(entry) - int(Entry::FirstQuarter)) + 1, 1);
  return {start, lastOfMonth(start.addMonths(2))};
}

void MonthYearRange::setdate() { dates_->setdate(period()); }

Choices billingPeriods() {
  Choices choices;
  for (int month = 1; month <= 12; ++month) choices.push_back({billingPeriodCode(month), shopMonthName(month)});
  for (int quarter = 1; quarter <= 4; ++quarter) {
    // The quarter fills both places, so 3 gives "23_3 QUARTAL".
    choices.push_back({QString("2%1_%1 QUARTAL").arg(quarter), QString("%1. Quartal").arg(quarter)});
  }
  choices.push_back({"25_1 HALBJAHR", "1. Halbjahr"});
  choices.push_back({"26_2 HALBJAHR", "2. Halbjahr"});
  return choices;
}

namespace ui {

TextBox* withCalendar(TextBox* dateBox) {
  return dateBox->withPicker("Datum im Kalender wählen", [dateBox] {
    // Without a picked date the box keeps its value.
    if (const auto picked = datepicker(dateBox->value().toDate())) dateBox->enter(*picked);
  });
}

ComboBox* tscombomonth(const QString& name, int month) {
  const Choices periods = billingPeriods();
  // Relies on the twelve months standing first in the list; 13 would select the first quarter.
  return comboInput(name, periods)->withValue(periods.at(month - 1).value);
}

}  // namespace ui
