#pragma once

#include <QFrame>
#include <QPointer>

#include "calendar/planner/rules/work_plan.h"
#include "data/tables/frame/employ.h"

class QComboBox;
class QLabel;

namespace calendar {

class PlannerView;
class PlannerCell;

/// What the week view's work-time mode needs of the window that edits an employee's plan.
class WorkPlanHost {
 public:
  virtual ~WorkPlanHost() = default;
  /// The employee whose plan is shown; nothing for none.
  virtual std::optional<Row<Employ>> planEmployee() const = 0;
  /// The plan; its changes stay pending until the host saves.
  virtual Cursor<Timework> workPlan() const = 0;
  /// True once the right to change past days was granted in this window (`workblockaccess`).
  virtual bool workblockaccess() const = 0;
  virtual void grantWorkblockaccess() = 0;
  /// A week template was stored: the host reads its list again.
  virtual void timeplansChanged() = 0;
  /// The view's background was clicked, beside the cells.
  virtual void backgroundPressed() {}
};

/// One half hour of the plan (`workblock`), named `sphWork09_30` for the half hour that ends at 09:30. White is free;
/// the employee's colour is worked or taken, and `lblText` names the kinds that take it.
class WorkCell : public QFrame {
 public:
  WorkCell(QDate day, int end, QWidget* parent);

  QDate day() const { return day_; }
  int end() const { return end_; }
  bool marked() const { return marked_; }
  QString text() const;
  void paint(bool marked, const QString& text, const QColor& colour, const QColor& textColour);
  void setMarked(bool marked);
  void setText(const QString& text);
  void showPressed(bool pressed);

  std::function<void(WorkCell&)> clicked;
  std::function<void(WorkCell&)> rightClicked;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void restyle();

  QDate day_;
  int end_;
  bool marked_ = false;
  QColor colour_;
  QColor textColour_;
  bool pressed_ = false;
  QLabel* label_;
};

/// The week view's work-time mode: the half-hour cells of the shown employee over the day cells, their clicks and
/// menus, and the week's hours.
class WorkTimeOverlay {
 public:
  WorkTimeOverlay(PlannerView& view, WorkPlanHost& host, QLabel& weekHours, QComboBox& ansicht);

  /// Fills `comboAnsicht` anew and selects its first entry.
  void refillKinds();
  /// Places the cells over the day cells of the week, painted from the plan.
  void build(const std::vector<PlannerCell*>& days);

  /// A click on a cell (`Click`): past days need the right once; `toggle` false only selects the day.
  bool click(WorkCell& cell, bool toggle = true);
  void menu(WorkCell& cell);
  /// Marks (`mark`) or frees the current day; with a kind, marks its marked cells as that kind.
  void daydemark(bool mark, const QString& kind = {});
  /// Stores the shown week as a template after asking its name.
  bool saveAsTemplate();
  /// The employee's code, or empty.
  QString employeeCode() const;

 private:
  std::vector<WorkCell*> cellsOf(int day) const;
  bool mayChange(QDate day);
  void addtimework(const WorkCell& cell, const QString& kind, int origin);
  void showHours();
  std::vector<DayPlan> shownWeek() const;

  PlannerView& view_;
  WorkPlanHost& host_;
  QLabel& weekHours_;
  QComboBox& ansicht_;
  std::vector<std::vector<QPointer<WorkCell>>> cells_;
  int currentDay_ = 0;
  double halves_ = 0;
  bool allKinds_ = true;
};

}  // namespace calendar
