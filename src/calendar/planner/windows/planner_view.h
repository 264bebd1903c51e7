#pragma once

#include <QPointer>
#include <QWidget>

#include "calendar/planner/rules/grid.h"
#include "calendar/planner/rules/layout.h"
#include "calendar/planner/rules/planner_geometry.h"
#include "calendar/planner/windows/planner_host.h"
#include "calendar/planner/windows/planner_items.h"
#include "calendar/planner/windows/work_time.h"
#include "data/tables/calendar/arbeitsplan.h"
#include "data/tables/calendar/timeopen.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace calendar {

enum class PlannerKind { Week, Month, Day };

/// The bars of the day view's hour menu, in the order of `PlannerHost::custerweiterung`.
inline const QStringList extensionBars{"Standard Öffnungszeiten", "plus 1 Stunde",  "plus 2 Stunden",
                                       "plus 3 Stunden",          "plus 4 Stunden", "Einstellung speichern"};

/// How a planner view shows its period; the plain and the extended planner differ only in these.
struct PlannerOptions {
  PlannerKind kind = PlannerKind::Week;
  /// Series, removed days, second lines, staff strips, the time line and the opening on middle days.
  bool extended = false;
  /// Day view: one column for each room in place of the employees.
  bool rooms = false;
  /// Week view: the branch's opening periods hatched.
  bool showOpening = true;
  /// Hours added at both ends of the day.
  int extraHours = 0;
  /// A pointer snaps to quarters of an hour in place of halves.
  bool quarters = false;
  /// Blocks take the colour of the employee's kind ("POP") in place of the employee's ("EMP").
  bool kindColours = false;
  /// Only these employees get columns; empty for all of the branch.
  QStringList staff = {};
  /// Day view: the employees whose main branch is shown, and those who work or have appointments there that day.
  bool mainBranchStaff = false;
  /// Week view: the work-time mode, which shows and edits this host's employee plan in place of appointments.
  WorkPlanHost* workPlan = nullptr;
  /// The shown hours, first and last, in place of those of the settings.
  std::optional<std::pair<int, int>> hourRange = std::nullopt;
  /// Day view: the second day view. Its last column is "Sonstige", a status is written without stamp or question,
  /// rooms take their columns' colours from `colorrgb` and end in a spare column "-", their blocks are white with a
  /// plain strip, and the time line stands at the clock whatever day is shown.
  bool secondDay = false;
  /// Days next to the shown period whose appointments are read with it, for the host's list beside the view.
  std::optional<Period> alsoRead = std::nullopt;
};

/// The second day view's options: extended with `kalenderplus` above 0 and participants that can be stored, else
/// plain; rooms when the host shows them.
PlannerOptions secondDayOptions(const Session& session, bool rooms);

class PlannerCell;
class AppointmentBlock;

/// A week, month or day of appointments, built anew for each day that is shown. Cells, blocks and points are widgets
/// with the names `contDayBlock03`, `contTerm2`, `imgTerm1`, so that a person or a test can point at them.
class PlannerView : public QWidget {
 public:
  PlannerView(Session& session, PlannerHost& host, PlannerOptions options, QWidget* parent = nullptr);
  ~PlannerView() override;

  void setOptions(const PlannerOptions& options);
  const PlannerOptions& options() const { return options_; }
  /// Builds the period around the day (`dDate`).
  void build(QDate day);
  QDate shownDay() const { return day_; }
  Period shownPeriod() const;
  const std::vector<Entry>& entries() const { return entries_; }
  /// The appointments of a selection, taken from the rows read for the view when the selection differs from the
  /// view's only in a period within the one read; nothing else.
  std::optional<std::vector<Entry>> entriesRead(const Selection& selection) const;
  const std::vector<PlannerColumn>& columns() const { return columns_; }
  /// Appointments that lie outside the shown hours of their column.
  int hiddenCount() const { return hidden_; }

  /// The appointment whose blocks are selected; empty for none.
  QString selected() const { return selected_; }
  void select(const QString& number);

  // What the cells, blocks and points ask for.
  void cellMenu(const PlannerCell& cell, int minutes);
  /// The day view begins a new appointment there, as its menu's "Neuer Termin" does; the week and month views show the
  /// day.
  void cellDoubleClicked(const PlannerCell& cell, int minutes);
  void blockMenu(const AppointmentBlock& block);
  void offerMove(const QString& number, QDate day);
  void headerDoubleClicked(QDate day);
  void openAppointment(const Entry& entry);

  /// Shows the spinner "Termine in einer Reihe" with the stored value; each build hides it again.
  void showRowSpinner();

  const HourGrid& hours() const { return hours_; }
  Session& session() const { return session_; }
  PlannerHost& host() const { return host_; }

 private:
  /// Places the cells and blocks of the rows read last, as the view's size and options are now.
  void layOut();
  void clear();
  /// The employee of a code, among those read once for each build.
  std::optional<Row<Employ>> employee(const QString& code) const;
  /// The date of each column; the columns of the day view are found on the way.
  std::vector<QDate> daysShown();
  /// The cells of a day or week grid and the full-day strips above them, a pair for each column.
  struct GridColumns {
    std::vector<PlannerCell*> cells;
    std::vector<PlannerCell*> strips;
  };
  void buildTimeGrid(const std::vector<QDate>& days);
  void placeRuler(const QRect& area);
  GridColumns buildColumns(const std::vector<QDate>& days, const QRect& area);
  /// The opening periods, work-plan entries and time line of a column.
  PlannerCell::Marks columnMarks(int index, QDate day, const QString& code, PlannerCell& cell,
                                 const Rows<Timeopen>& openTimes);
  void placeEntries(const std::vector<QDate>& days, const GridColumns& columns);
  /// Says how many appointments lie outside the hours shown, with a button that widens them.
  void noteHidden();
  void buildMonth();
  void placeTimed(PlannerCell& cell, const Entry& entry);
  /// How the day view's columns lay their timed blocks across.
  DayBlocks dayBlocks() const;
  QList<int> roomsOf(const Entry& entry) const;
  /// A work-plan entry of the column's room or employee as a narrow mark at the column's right edge, coloured by its
  /// kind; in the second day view's staff columns a tenth of the column wide, and a break hatched where the firm puts
  /// it.
  void placeAbsenceMark(PlannerCell& cell, int number, std::pair<int, int> period, const Row<Arbeitsplan>& plan);
  void markColumnsWithBlocks(const std::vector<PlannerCell*>& cells);
  /// Whether the host lets the menus open and appointments be begun; where not, the user is told why.
  bool mayChangeAppointments() const;
  void placeColumnHeader(int index, const QRect& place, const QString& caption, const QColor& colour, QDate day);
  QRect gridArea() const;
  QColor colourOf(const Entry& entry) const;
  void step(int direction);
  /// A new appointment in a day column: of its employee, or in its room. Where no employee of the branch stands in
  /// the calendar, the user is told once that it gets none, and how an employee comes into the calendar.
  void newAppointment(QDate day, int minutes, const QString& column);
  void chooseStatus(const QString& number, const QString& status);

  Session& session_;
  PlannerHost& host_;
  PlannerOptions options_;
  QDate day_;
  HourGrid hours_;
  std::vector<Entry> entries_;
  /// The selection read last and what it gave, the days of `PlannerOptions::alsoRead` included.
  std::optional<std::pair<Selection, std::vector<Entry>>> read_;
  /// The employees, read once for each build, and those found by each code asked for since.
  mutable std::optional<Rows<Employ>> staff_;
  mutable QHash<QString, std::optional<Row<Employ>>> employees_;
  std::vector<PlannerColumn> columns_;
  int hidden_ = 0;
  /// That no employee of the branch stands in the calendar has been said.
  bool toldNoStaff_ = false;
  bool layoutPending_ = false;
  QString selected_;
  QLabel* caption_;
  QSpinBox* inEinerReihe_;
  QLabel* weekHours_;
  QComboBox* ansicht_;
  std::unique_ptr<WorkTimeOverlay> workTime_;
  QWidget* canvas_;
  QWidget* refresh_;
};

}  // namespace calendar
