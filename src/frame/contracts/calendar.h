#pragma once

#include <QWidget>
#include <functional>

#include "data/cursor.h"
#include "data/tables/frame/employ.h"
#include "data/tables/staff/timework.h"
#include "frame/contracts/orders.h"
#include "frame/window_name.h"

/// The windows of the appointment planner.
namespace windows {

/// The opening hours.
inline constexpr WindowName<> timeopen{"timeopen"};

/// A customer's appointments.
inline constexpr WindowName<CustomerOrder> custterm{"custterm"};

struct FreeTimeArguments {
  QDate from = {};
  qint64 kd_nr = 0;
  QString caller = {};
};
/// Searches the room planner for a free time. True when an appointment was made.
inline constexpr WindowName<FreeTimeArguments, bool> terminsuchen{"terminsuchen"};
inline constexpr WindowName<> raumtermine{"raumtermine"};
inline constexpr WindowName<> wartezimmer{"wartezimmer"};

/// The appointment desk: month, week and day pages, the branch's staff and the tasks. It exists once.
inline constexpr WindowName<> deskkalender{"deskkalender"};

/// The extended appointment desk: month, week and day pages with staff groups and rooms. It exists once.
inline constexpr WindowName<> deskkalender_plus_month{"deskkalender_plus_month"};

struct AppointmentArguments {
  /// An existing appointment; empty for a new one.
  QString termin_nr = {};
  QDate day = {};
  /// The start of a new one in minutes after midnight; -1 for none.
  int minutes = -1;
  QString employee = {};
  /// A new appointment of this customer, and of this order.
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  /// The day view shows rooms: the clicked column is a room, whose name becomes the place.
  bool rooms = false;
  QString room = {};
};
/// The appointment editors, plain and with participants and series.
inline constexpr WindowName<AppointmentArguments> termin{"termin"};
inline constexpr WindowName<AppointmentArguments> terminics{"terminics"};

struct DeleteAppointmentArguments {
  QString termin_nr;
  QDate shown;
  /// The day of the series that was chosen.
  QDate occurrence;
};
/// Deletes, moves or copies an appointment or one day of its series.
inline constexpr WindowName<DeleteAppointmentArguments> termindelete{"termindelete"};

struct TaskArguments {
  /// 0 for a new task.
  qint64 task_nr = 0;
};
/// Makes or changes a task beside the calendar.
inline constexpr WindowName<TaskArguments> tasks{"tasks"};
/// Prints or shows the appointments of a day, a week or a month.
inline constexpr WindowName<> reportkalender{"reportkalender"};

}  // namespace windows

/// What the employee window gives its page "Dienstplan".
class WorkPlanPageHost {
 public:
  virtual ~WorkPlanPageHost() = default;
  /// The employees under the window's branch choice; the current record is the employee whose plan is shown.
  virtual Cursor<Employ> planEmployees() const = 0;
  /// The plan, pending in the window's session until it saves.
  virtual Cursor<Timework> planRecords() const = 0;
  /// The branch chosen in the window; 0 for all.
  virtual int planBranch() const = 0;
  /// The shown hours, from `combo2`.
  virtual std::pair<int, int> planHours() const = 0;
};

/// The page "Dienstplan": the planner's week view on the employee's plan, with the week templates, the print and the
/// e-mail. The planner provides it, so that the employee window needs none of the planner's windows.
class WorkPlanPage : public QWidget {
 public:
  using QWidget::QWidget;
  /// Builds the week of the current employee anew, over the host's hours.
  virtual void rebuild() = 0;
  /// True once the right to change past days was granted on the page; the window's statement then asks it no more.
  virtual bool workblockaccess() const = 0;
};

/// Made by the planner; null where no area provides the page.
WorkPlanPage* makeWorkPlanPage(Session& session, WorkPlanPageHost& host);
bool provideWorkPlanPage(std::function<WorkPlanPage*(Session&, WorkPlanPageHost&)> make);
