#pragma once

#include "data/tables/frame/employ.h"
#include "frame/controls/grid.h"
#include "frame/ui.h"
#include "staff/worktime/rules/accounts.h"

namespace staff {

/// The hours and the vacation account of the cursor's employee, with their lists. The start values can be changed
/// where the employee's record is kept; elsewhere the panel only shows.
class AccountsPanel : public QWidget {
 public:
  enum class Starts { Editable, Shown };

  /// `save` runs before a list is printed.
  AccountsPanel(Session& session, const Cursor<Employ>& employee, Starts starts, std::function<void()> save = {});

  /// `stdverwaltung` and `urlverwaltung` at once.
  void recompute();

 private:
  QWidget* hoursSide(bool editable);
  QWidget* vacationSide(bool editable);
  TextBox* start(const FieldInfo& field, const QString& name, bool editable);
  void print(const Cursor<AccountWeek>& weeks, const QString& printtype);

  Session& session_;
  Cursor<Employ> employee_;
  std::function<void()> save_;
  Cursor<AccountWeek> hours_ = workingList<AccountWeek>();
  Cursor<AccountWeek> vacation_ = workingList<AccountWeek>();
  Grid* hoursGrid_ = nullptr;
  Grid* vacationGrid_ = nullptr;
};

}  // namespace staff
