#pragma once

#include <QColor>

#include "data/session.h"

// The annual planner's entries and the monthly overview of the staff's vacation.

namespace staff {

/// The year box holds two digits unless the window filled it with four.
inline qint64 storedYear(qint64 yearBox) { return yearBox < 100 ? yearBox + 2000 : yearBox; }

inline constexpr int overviewRows = 15;

/// One employee's vacation days in a month.
struct VacationBar {
  QString name;
  QColor colour;
  /// Days of the month, from 1.
  std::vector<int> days;
};

/// The first employees of the branch by sort number, each with the days of the month on which vacation is planned.
std::vector<VacationBar> vacationBars(const Session& session, qint64 branch, int year, int month);

}  // namespace staff
