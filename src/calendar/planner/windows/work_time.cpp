/*
 * Lays half-hour cells over the day columns of the week view and lets clicks and menus change one
 * employee's working plan through them. build reads the plan, paints the cells and computes the
 * week's hours; click and the day commands then change cells and hand the changes to the host's
 * plan, while the hours are kept as a running count of halves. The cells are Qt children of the
 * day cells, so the overlay holds only QPointers that turn null with them. Commands for a whole
 * day act on the column last clicked.
 */
#include "calendar/planner/windows/work_time.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "calendar/planner/windows/planner_items.h"
#include "calendar/planner/windows/planner_view.h"
#include "core/clock.h"
#include "core/colours.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "frame/access/access.h"
#include "frame/controls/menu.h"
#include "frame/dialogs/prompts.h"
#include "frame/message_box.h"

namespace calendar {
namespace {

const QColor freeColour(255, 255, 255);
const QColor noEmployeeColour(160, 200, 235);

// end counts minutes from midnight: 570 / 60 is 9 with a remainder of 30, which gives
// sphWork09_30, and 600 gives sphWork10_00. Any remainder other than 0 is written as 30, so ends
// must lie on half hours.
QString cellName(int end) {
  return QString("sphWork%1_%2").arg(end / 60, 2, 10, QChar('0')).arg(end % 60 == 0 ? "00" : "30");
}

}  // namespace

WorkCell::WorkCell(QDate day, int end, QWidget* parent) : QFrame(parent), day_(day), end_(end) {
  // restyle puts the object name into its style selector, so the name must be set before the first
  // restyle below.
  setObjectName(cellName(end));
  setProperty("dBlockDate", day);
  label_ = new QLabel(this);
  label_->setObjectName("lblText");
  // Presses on the text have to reach the frame, which holds the handlers.
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont font = label_->font();
  font.setPointSizeF(font.pointSizeF() * 0.8);
  label_->setFont(font);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 0, 2, 0);
  layout->addWidget(label_);
  restyle();
}

QString WorkCell::text() const { return label_->text(); }

void WorkCell::paint(bool marked, const QString& text, const QColor& colour, const QColor& textColour) {
  colour_ = colour;
  textColour_ = textColour;
  marked_ = marked;
  label_->setText(text);
  restyle();
}

void WorkCell::setMarked(bool marked) {
  marked_ = marked;
  restyle();
}

void WorkCell::setText(const QString& text) { label_->setText(text); }

void WorkCell::showPressed(bool pressed) {
  pressed_ = pressed;
  restyle();
}

// The whole sheet is built anew from the fields, so a setter that changes one of them must call
// this. The #name selector keeps background and border off the label, which is a QFrame too.
void WorkCell::restyle() {
  setStyleSheet(QString("QFrame#%1 { background:%2; border:%3px solid rgb(210,220,228); } QLabel { color:%4; }")
                    .arg(objectName(), (marked_ ? colour_ : freeColour).name())
                    .arg(pressed_ ? 2 : 0)
                    .arg(textColour_.name()));
}

void WorkCell::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    if (rightClicked) rightClicked(*this);
  } else if (event->button() == Qt::LeftButton && clicked) {
    clicked(*this);
  }
  // Accepting keeps the press from travelling on to the day cell beneath. Only the event is
  // touched after the handler, because a menu command can rebuild the view and its cells.
  event->accept();
}

WorkTimeOverlay::WorkTimeOverlay(PlannerView& view, WorkPlanHost& host, QLabel& weekHours, QComboBox& ansicht)
    : view_(view), host_(host), weekHours_(weekHours), ansicht_(ansicht) {
  refillKinds();
  // activated fires for a choice by the user and not for setCurrentIndex, so selecting an entry in
  // code causes no rebuild.
  QObject::connect(&ansicht_, &QComboBox::activated, &view_, [this] { view_.build(view_.shownDay()); });
}

void WorkTimeOverlay::refillKinds() {
  const QSignalBlocker quiet(&ansicht_);
  ansicht_.clear();
  ansicht_.addItems(workTimeKinds(view_.session()));
  // build reads index 0, and the -1 of an empty list, as all kinds together.
  ansicht_.setCurrentIndex(0);
}

QString WorkTimeOverlay::employeeCode() const {
  const auto employee = host_.planEmployee();
  return employee ? (*employee)[Employ::em_kurz].trimmed() : QString();
}

void WorkTimeOverlay::build(const std::vector<PlannerCell*>& days) {
  const HourGrid& hours = view_.hours();
  const std::vector<int> ends = halfHourEnds(hours.fromHour, hours.toHour);
  allKinds_ = ansicht_.currentIndex() <= 0;
  const QStringList kinds = allKinds_ ? workTimeKinds(view_.session()) : QStringList{ansicht_.currentText()};
  const auto employee = host_.planEmployee();
  // A negative colour number falls back to noEmployeeColour, while a negative text colour is
  // raised to 0.
  const QColor colour =
      employee && (*employee)[Employ::em_color] >= 0 ? colourOfNumber((*employee)[Employ::em_color]) : noEmployeeColour;
  const QColor textColour = employee ? colourOfNumber(std::max<qint64>(0, (*employee)[Employ::em_text])) : Qt::black;
  // Dropping the old pointers deletes no cell; the cells belong to their day cells.
  cells_.assign(days.size(), {});
  std::vector<DayPlan> plans;
  for (std::size_t index = 0; index < days.size(); ++index) {
    PlannerCell& day = *days[index];
    // Without an employee the plan is empty: the cells are still made, but stay white and without
    // text.
    const DayPlan plan = employee ? dayPlan(host_.workPlan(), day.day(), employeeCode(), kinds, ends) : DayPlan{};
    for (int end : ends) {
      auto* cell = new WorkCell(day.day(), end, &day);
      const int top = int(hours.yOf(end - 30));
      // The next cell starts at int(yOf(end)), so the added pixel makes neighbours overlap by one.
      // The last half hour gets none and ends at the grid's end.
      const int bottom = int(hours.yOf(end)) + (end == hours.toHour * 60 ? 0 : 1);
      cell->setGeometry(1, top, day.width() - 2, std::max(1, bottom - top));
      const auto half = plan.find(end);
      const bool marked = half != plan.end() && half->second.marked;
      cell->paint(marked, marked ? half->second.kinds.join(',') : QString(), colour, textColour);
      cell->clicked = [this](WorkCell& clicked) { click(clicked); };
      cell->rightClicked = [this](WorkCell& clicked) { menu(clicked); };
      // A child added to a parent that is already visible stays hidden until it is shown.
      cell->show();
      cells_[index].push_back(cell);
    }
    plans.push_back(plan);
  }
  // Held in halves so that a click can count by 1: 38.5 hours are 77.
  halves_ = 2 * weekHours(view_.session(), plans);
  showHours();
}

void WorkTimeOverlay::showHours() {
  weekHours_.setText((allKinds_ ? "Arbeitsstunden: " : "Stunden: ") +
                     formatNumber(Decimal::fromDouble(halves_ / 2, 2), 2));
  weekHours_.show();
}

// A column outside the week gives an empty list, and cells destroyed meanwhile are left out.
std::vector<WorkCell*> WorkTimeOverlay::cellsOf(int day) const {
  std::vector<WorkCell*> cells;
  if (day < 0 || day >= int(cells_.size())) return cells;
  for (const QPointer<WorkCell>& cell : cells_[std::size_t(day)]) {
    if (cell) cells.push_back(cell);
  }
  return cells;
}

bool WorkTimeOverlay::mayChange(QDate day) {
  if (day >= today() || host_.workblockaccess()) return true;
  if (granted("zeiterfass")) {
    host_.grantWorkblockaccess();
    return true;
  }
  waitwindow("Sie sind nicht berechtigt die Zeiterfassungsdaten zu ändern!");
  return false;
}

// Passes the cell's mark as it is now, so a caller that changes the mark must do so first. The
// qualified name is needed because this member hides the free function.
void WorkTimeOverlay::addtimework(const WorkCell& cell, const QString& kind, int origin) {
  calendar::addtimework(host_.workPlan(), cell.day(), employeeCode(), cell.end(), cell.marked(), kind, origin);
}

// The employee and the date are tested first, so a refused click leaves the current day as it was.
bool WorkTimeOverlay::click(WorkCell& cell, bool toggle) {
  if (employeeCode().isEmpty() || !mayChange(cell.day())) return false;
  for (std::size_t index = 0; index < cells_.size(); ++index) {
    const auto& day = cells_[index];
    if (std::find(day.begin(), day.end(), &cell) != day.end()) currentDay_ = int(index);
  }
  if (!toggle) return true;
  const QString text = cell.text();
  // A free cell becomes marked, a marked cell without text becomes free, and a marked cell with
  // text stays marked and loses only its kinds. The running hours move only in the cases without
  // text.
  cell.setMarked(!(cell.marked() && text.isEmpty()));
  if (text.isEmpty()) {
    halves_ += cell.marked() ? 1 : -1;
    showHours();
  }
  // A cell that shows several kinds gives each of them back.
  guarded([&] {
    if (text.isEmpty()) return addtimework(cell, {}, 1);
    for (const QString& kind : text.split(',', Qt::SkipEmptyParts)) addtimework(cell, kind, 1);
  });
  cell.setText({});
  return true;
}

void WorkTimeOverlay::daydemark(bool mark, const QString& kind) {
  for (WorkCell* cell : cellsOf(currentDay_)) {
    if (!kind.isEmpty()) {
      if (cell->text().isEmpty()) guarded([&] { addtimework(*cell, kind, 0); });
      continue;
    }
    if (mark && !cell->text().isEmpty()) continue;
    // click toggles, so the cell is first put into the opposite state. This counts a half hour
    // even for a cell that already had the wanted state; the rebuild at the end computes the hours
    // afresh.
    cell->setMarked(!mark);
    if (!click(*cell)) return;
  }
  // With a kind the rebuild is left to the caller, as the day entries in menu do it.
  if (kind.isEmpty()) view_.build(view_.shownDay());
}

std::vector<DayPlan> WorkTimeOverlay::shownWeek() const {
  std::vector<DayPlan> week;
  for (int day = 0; day < int(cells_.size()); ++day) {
    DayPlan plan;
    // Only the mark is taken over, not the kinds, so a half hour taken by an absence enters the
    // template like a worked one.
    for (WorkCell* cell : cellsOf(day)) plan[cell->end()].marked = cell->marked();
    week.push_back(plan);
  }
  return week;
}

bool WorkTimeOverlay::saveAsTemplate() {
  const QString name = getkabu("Name(Bezeichnung) zum Wochenplan eingeben").trimmed();
  if (name.isEmpty()) {
    warn(NONAME_LOC);
    return false;
  }
  if (hasTimeplan(view_.session(), name) &&
      !confirm(QString("Einen Wochenplan \"%1\" gibt es schon. Soll er ersetzt werden?").arg(name), YOL_LOC,
               Answer::No))
    return false;
  const bool stored = guarded([&] { savetimeplan(view_.session(), name, view_.shownPeriod().from, shownWeek()); });
  if (stored) host_.timeplansChanged();
  return stored;
}

void WorkTimeOverlay::menu(WorkCell& cell) {
  // Without toggling, click still checks the right and makes this column the current day, on which
  // the day commands below rely.
  if (!click(cell, false)) return;
  cell.showPressed(true);
  // A command may rebuild the view and destroy the cell. The QPointer then turns null, and the
  // entries work with copies of day and end instead of the cell.
  const QPointer<WorkCell> pressed(&cell);
  const bool free = cell.marked() && cell.text().isEmpty();
  const QDate day = cell.day();
  const int end = cell.end();
  Menu asCell;
  Menu asDay;
  for (const QString& kind : absenceKinds(view_.session())) {
    asCell.push_back({kind,
                      [this, day, end, kind] {
                        guarded(
                            [&] { calendar::addtimework(host_.workPlan(), day, employeeCode(), end, true, kind, 0); });
                        view_.build(view_.shownDay());
                      },
                      free});
    asDay.push_back({kind, [this, kind] {
                       daydemark(false, kind);
                       view_.build(view_.shownDay());
                     }});
  }
  MenuEntry cellEntry = submenu(ZELLMARKAS_LOC, asCell);
  cellEntry.enabled = free;
  popup({{TIMEPLANSAVEAS_LOC, [this] { saveAsTemplate(); }, true, false, "save"},
         {},
         {TODAYTERMIN_LOC, [this] { view_.host().showthreemonth(today()); }},
         {},
         {DAYPLANMARK_LOC, [this] { daydemark(true); }, true, false, "check2-all"},
         {DAYPLANDEMARK_LOC, [this] { daydemark(false); }, true, false, "x-square"},
         {},
         cellEntry,
         {},
         submenu(DAYPLANMARKAS_LOC, asDay)});
  if (pressed) pressed->showPressed(false);
}

}  // namespace calendar
