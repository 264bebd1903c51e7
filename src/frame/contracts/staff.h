#pragma once

#include "frame/contracts/orders.h"
#include "frame/window_name.h"

/// The windows about employees.
namespace windows {

struct StaffSuccessArguments {
  /// An employee's short code; "GENERAL" for all of them.
  QString em_kurz = "GENERAL";
};
/// What the employees have sold.
inline constexpr WindowName<StaffSuccessArguments> mitarbeiterauswertung{"mitarbeiterauswertung"};

/// The employees' master data.
inline constexpr WindowName<> employee{"employee"};
/// All employees at a glance.
inline constexpr WindowName<> employ_usicht{"employ_usicht"};
/// Passwords and rights. It asks for its right itself.
inline constexpr WindowName<> passwortneu{"passwortneu"};

struct MemoTextArguments {
  QString prompt = "Text";
  QString text = {};
};
/// Answers the edited text, however it is closed.
inline constexpr WindowName<MemoTextArguments, QString> memotext{"memotext"};

struct TimeClockArguments {
  /// The employee, whom the caller has identified.
  QString em_kurz = {};
};
/// The time clock.
inline constexpr WindowName<TimeClockArguments> zeiterfass{"zeiterfass"};

struct WorkingHoursArguments {
  /// Empty: the user picks one of the branch.
  QString em_kurz = {};
};
/// An employee's hours and vacation accounts, to look at and print. Exists once.
inline constexpr WindowName<WorkingHoursArguments> arbeitszeit{"arbeitszeit"};

/// The shop's dated entries of the year, and the staff's vacation by month.
inline constexpr WindowName<> jahresplaner{"jahresplaner"};

/// The commission points of an order, with its kind's sheet.
inline constexpr WindowName<CustomerOrder> provision{"provision"};

/// The working hours of the fitting rooms.
inline constexpr WindowName<> raumzuteilung{"raumzuteilung"};

}  // namespace windows
