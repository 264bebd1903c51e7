#pragma once

#include "frame/ui.h"

namespace launcher {

/// The twelve months by their numbers; it starts on the running one.
inline ComboBox* monthChoice(const QString& name) {
  Choices months;
  for (int month = 1; month <= 12; ++month) months.push_back({month, monthName(month)});
  return ui::comboInput(name, months)->withValue(today().month());
}

/// So many years, from the newest back.
inline Choices yearChoices(int newest, int count) {
  Choices years;
  for (int year = newest; year > newest - count; --year) years.push_back({year, QString::number(year)});
  return years;
}

}  // namespace launcher
