#pragma once

#include <QDate>

#include "calendar/planner/rules/shown_rows.h"

namespace calendar {

/// What a planner view needs of the desk or window that shows it. Every host answers all of it.
class PlannerHost {
 public:
  virtual ~PlannerHost() = default;

  /// The branch whose employees and opening are shown; 0 for all branches (`lnFiliale`).
  virtual int shownBranch() const = 0;
  /// The branch and staff conditions of the shown appointments, private ones included or not.
  virtual PlannerFilter plannerFilter() const = 0;
  /// False while one of the host's panels is open: then no menu of the planner opens.
  virtual bool checkraumaktiv() const = 0;
  /// Makes a day the selected one and rebuilds the active page.
  virtual void showthreemonth(QDate day) = 0;
  /// Shows a day on the host's day page.
  virtual void showDayPage(QDate day) = 0;
  /// True while the view is rebuilt: the host holds back its screen updates (`LockScreen`).
  virtual void lockScreen(bool locked) = 0;
  /// The day view's opening and closing time as "09:00" (`nfromopen`, `ntoopen`).
  virtual void shownOpening(const QString& from, const QString& to) = 0;
  /// The hours added to the day view: bar 1 none, 2 to 5 one to four hours, 6 stores the choice.
  virtual void custerweiterung(int bar) = 0;
};

}  // namespace calendar
