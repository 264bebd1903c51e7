/*
 * Keeps one day, week or month of the calendar on a canvas and redraws it on demand. build reads
 * the entries of the period and hands over to layOut, which deletes the canvas's widgets and makes
 * new ones; a resize runs layOut alone on the entries already read. While the canvas is hidden,
 * layOut only notes that it is pending, and showing the canvas catches up. The options decide
 * period, columns and colours, so setOptions must come before build. The arrows and the refresh
 * button do not touch day_ but ask the host to show a date.
 */
#include "calendar/planner/windows/planner_view.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "calendar/desk/rules/calendar_refresh.h"
#include "calendar/planner/rules/lookups.h"
#include "calendar/planner/rules/planner_geometry.h"
#include "calendar/planner/windows/planner_items.h"
#include "calendar/planner/windows/planner_look.h"
#include "core/clock.h"
#include "core/settings.h"
#include "core/variants.h"
#include "data/database.h"
#include "data/tables/calendar/arbeitsplan.h"
#include "data/tables/calendar/timeopen.h"
#include "frame/controls/menu.h"
#include "frame/message_box.h"
#include "frame/ui.h"

namespace calendar {
namespace {

using namespace plannerlook;

// Both ends count: 2 to 8 March gives seven days. A period that ends before it begins gives none.
std::vector<QDate> daysOf(Period period) {
  std::vector<QDate> days;
  for (QDate day = period.from; day <= period.to; day = day.addDays(1)) days.push_back(day);
  return days;
}

/// The vacation days of the work plan as full-day entries of their employees.
std::vector<Entry> vacationDays(const Session& session, Period period) {
  std::vector<Entry> days;
  if (!session.database().hasTable("arbeitsplan")) return days;
  for (const Row<Arbeitsplan>& plan :
       session.rows<Arbeitsplan>(Arbeitsplan::arbdat.within(period) && Arbeitsplan::arbart.is("URLAUB")).all()) {
    const auto employee = employeeOfCode(session, plan[Arbeitsplan::mitkurz]);
    // Plan rows whose code belongs to no employee are left out.
    if (!employee) continue;
    const QString name = ((*employee)[Employ::em_vorname] + ' ' + (*employee)[Employ::em_name]).trimmed();
    // Each plan row becomes its own one-day entry, so a vacation from 4 to 6 May gives three. The
    // id lets the menus and openAppointment refuse to edit it.
    Row<Termin> row({Termin::tkurz.to((*employee)[Employ::em_kurz]), Termin::ttitel.to("Urlaub " + name),
                     Termin::temploy.to(name), Termin::begindat.to(plan[Arbeitsplan::arbdat]),
                     Termin::enddat.to(plan[Arbeitsplan::arbdat]), Termin::fullday.to(true),
                     Termin::id.to("urlaubfromarbeitsplan")});
    days.push_back({.row = row, .day = plan[Arbeitsplan::arbdat], .fullday = true, .staff = {row[Termin::tkurz]}});
  }
  return days;
}

/// A break of the work plan, hatched with crosses.
class HatchedMark : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    // The crosses are filled in first, so that the border drawn by QFrame lies over them.
    painter.fillRect(rect(), QBrush(QColor(222, 222, 222), Qt::DiagCrossPattern));
    QFrame::paintEvent(event);
  }
};

/// The area of cells and blocks; the view is built anew when its size changes.
class Canvas : public QWidget {
 public:
  // The resize callback is called untested and must be set; the other two may stay empty.
  explicit Canvas(std::function<void()> resized) : resized_(std::move(resized)) {}

  /// A press on the canvas itself, beside the cells.
  std::function<void()> pressed;
  std::function<void()> shown;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && pressed) pressed();
    QWidget::mousePressEvent(event);
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    resized_();
  }
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    // After the events that the showing brings, among them the resizing to the final size.
    if (shown) QMetaObject::invokeMethod(this, shown, Qt::QueuedConnection);
  }

 private:
  std::function<void()> resized_;
};

}  // namespace

PlannerView::PlannerView(Session& session, PlannerHost& host, PlannerOptions options, QWidget* parent)
    : QWidget(parent), session_(session), host_(host), options_(std::move(options)) {
  caption_ = new QLabel(this);
  caption_->setObjectName("lblWoche");
  caption_->setAlignment(Qt::AlignCenter);
  QFont font = caption_->font();
  font.setBold(true);
  caption_->setFont(font);
  auto* prior = ui::iconButton("cmdPrior", "chevron-left", PRIORTERMIN_LOC, [this] { step(-1); });
  auto* next = ui::iconButton("cmdNext", "chevron-right", NEXTTERMIN_LOC, [this] { step(1); });
  // Without focus the buttons leave the keyboard where it was when they are clicked.
  prior->setFocusPolicy(Qt::NoFocus);
  next->setFocusPolicy(Qt::NoFocus);
  refresh_ = ui::iconButton("cmdrefresh", "arrow-clockwise", "Refresh (Daten neu einlesen)",
                            [this] { host_.showthreemonth(day_); });
  refresh_->setFocusPolicy(Qt::NoFocus);
  inEinerReihe_ = new QSpinBox;
  inEinerReihe_->setObjectName("spi_in_einer_reihe");
  inEinerReihe_->setRange(1, 10);
  inEinerReihe_->setToolTip("Termine in einer Reihe");
  inEinerReihe_->hide();
  QObject::connect(inEinerReihe_, &QSpinBox::valueChanged, this, [this](int value) {
    // Changes made while the spinner is hidden must neither redraw nor be stored.
    if (!inEinerReihe_->isVisible()) return;
    host_.showthreemonth(day_);
    guarded([value] { oSettings.store(&Settings::ineinerzeile, value); });
    // layOut hides the spinner whenever it runs, so it is brought back here.
    showRowSpinner();
  });
  weekHours_ = new QLabel;
  weekHours_->setObjectName("lblWeekHours");
  weekHours_->hide();
  // No host shows the overlay list, so its first entry lays every kind over the plan.
  ansicht_ = new QComboBox(this);
  ansicht_->setObjectName("comboAnsicht");
  ansicht_->hide();
  auto* top = new QHBoxLayout;
  top->addWidget(prior);
  top->addWidget(caption_, 1);
  top->addWidget(weekHours_);
  top->addWidget(inEinerReihe_);
  top->addWidget(refresh_);
  top->addWidget(next);
  auto* canvas = new Canvas([this] {
    // Resizes that arrive before the first build have no day to lay out.
    if (!day_.isValid()) return;
    // isHidden asks whether the spinner itself was hidden, not whether a parent is. The answer is
    // taken before layOut, which hides the spinner.
    const bool spinner = !inEinerReihe_->isHidden();
    // The same rows, laid out anew.
    layOut();
    inEinerReihe_->setVisible(spinner);
  });
  canvas->pressed = [this] {
    if (options_.workPlan) options_.workPlan->backgroundPressed();
  };
  canvas->shown = [this] {
    if (layoutPending_) layOut();
  };
  canvas_ = canvas;
  canvas_->setObjectName("sphKalender");
  canvas_->setMinimumSize(560, 360);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(top);
  layout->addWidget(canvas_, 1);
  // Comes last because setOptions uses the refresh button, the hours label and the overlay list
  // made above.
  setOptions(options_);
}

PlannerView::~PlannerView() = default;

PlannerOptions secondDayOptions(const Session& session, bool rooms) {
  // Rooms need the extended calendar too: with the setting on but no table "teiltermin", asking
  // for rooms gives a plain staff view.
  const bool extended = oSettingSeek(&Settings::kalenderplus) > 0 && session.database().hasTable("teiltermin");
  return {.kind = PlannerKind::Day, .extended = extended, .rooms = rooms && extended, .secondDay = true};
}

// Only takes the options over; nothing is redrawn until build runs. The work-time overlay lives
// just in a week with a work plan. While it exists, build reads no appointments and double clicks
// on cells do nothing.
void PlannerView::setOptions(const PlannerOptions& options) {
  options_ = options;
  refresh_->setVisible(!options_.secondDay);
  if (!options_.workPlan || options_.kind != PlannerKind::Week) {
    workTime_.reset();
    weekHours_->hide();
  } else if (!workTime_) {
    workTime_ = std::make_unique<WorkTimeOverlay>(*this, *options_.workPlan, *weekHours_, *ansicht_);
  }
}

Period PlannerView::shownPeriod() const {
  switch (options_.kind) {
    case PlannerKind::Week: return weekOf(day_);
    case PlannerKind::Month: return monthPage(day_);
    case PlannerKind::Day: break;
  }
  return {day_, day_};
}

// Every block with the number is marked, so an appointment standing on several days lights up on
// each. An empty number unmarks all.
void PlannerView::select(const QString& number) {
  selected_ = number;
  for (AppointmentBlock* block : blocksIn(*canvas_)) {
    block->showSelection(!number.isEmpty() && block->number() == number);
  }
}

void PlannerView::clear() {
  // Only direct children are listed, because deleting a cell also deletes the blocks in it; a
  // recursive list would hold pointers to widgets already gone.
  for (QWidget* child : canvas_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
  hidden_ = 0;
}

void PlannerView::showRowSpinner() {
  // Nothing stored, or zero, shows as 5, and the range caps a stored 12 at 10. The blocker keeps
  // setValue from starting the handler that redraws and stores.
  const int stored = int(oSettingSeek(&Settings::ineinerzeile));
  const QSignalBlocker quiet(inEinerReihe_);
  inEinerReihe_->setValue(stored > 0 ? stored : 5);
  inEinerReihe_->show();
}

void PlannerView::build(QDate day) {
  // An invalid date falls back to today, so after build the resize handler has a day to work with.
  day_ = day.isValid() ? day : today();
  // Appointments that the calendar companion has brought since a refresh are taken in by the extended views.
  if (options_.extended || options_.rooms) guarded([this] { finishPendingRefresh(session_, host_.shownBranch()); });
  // These fields also serve as the key by which entriesRead decides whether the entries fit
  // another request, so whatever changes the query belongs in here.
  Selection selection{.period = shownPeriod(), .filter = host_.plannerFilter(), .opening = Opening::fromSettings()};
  selection.series = options_.extended || options_.kind == PlannerKind::Month;
  selection.removedDays = options_.extended;
  selection.openingTimes = options_.extended;
  selection.hideBreaks = options_.extended;
  // Emptied before reading, so a failed query leaves no entries of the former period behind.
  read_.reset();
  entries_.clear();
  if (!workTime_) {
    Selection read = selection;
    if (options_.alsoRead) {
      // Widens the query to one span over both periods, including a gap between them: showing 9 to
      // 15 March and also reading 1 to 3 March queries 1 to 15. entries_ still gets the shown days
      // only.
      read.period = {std::min(selection.period.from, options_.alsoRead->from),
                     std::max(selection.period.to, options_.alsoRead->to)};
    }
    read_.emplace(read, entriesIn(session_, read));
    entries_ = entriesOfDays(read_->second, selection.period);
  }
  if (options_.extended && options_.kind != PlannerKind::Day && !workTime_) {
    std::vector<Entry> vacation = vacationDays(session_, selection.period);
    // Vacations join entries_ but not read_, so entriesRead does not return them.
    entries_.insert(entries_.end(), vacation.begin(), vacation.end());
  }
  // Drops the staff list and the lookups kept by employee(). A mere resize keeps them, so changed
  // staff data appears with the next build.
  staff_.reset();
  employees_.clear();
  layOut();
}

// Answers a request from the entries already read, if they cover it. After reading 1 to 31 March,
// 9 to 15 March is served, while 30 March to 5 April gives nullopt. Nullopt means the caller must
// query for itself; an empty list means that nothing stands on those days.
std::optional<std::vector<Entry>> PlannerView::entriesRead(const Selection& selection) const {
  if (!read_) return std::nullopt;
  const auto& [read, entries] = *read_;
  Selection same = selection;
  // Takes over the read period so that the comparison covers all the other criteria; the period is
  // tested separately, as it need only lie within.
  same.period = read.period;
  if (!(same == read) || selection.period.from < read.period.from || selection.period.to > read.period.to)
    return std::nullopt;
  return entriesOfDays(entries, selection.period);
}

void PlannerView::layOut() {
  inEinerReihe_->hide();
  // A hidden canvas has not got its size yet: it is laid out once it is shown.
  layoutPending_ = !canvas_->isVisible();
  if (layoutPending_) return;
  // Releases the host's screen lock on every way out, also when a query below throws.
  struct Lock {
    PlannerHost& host;
    explicit Lock(PlannerHost& host) : host(host) { host.lockScreen(true); }
    ~Lock() { host.lockScreen(false); }
  } lock(host_);
  clear();
  const bool dayView = options_.kind == PlannerKind::Day;
  const Opening opening = Opening::fromSettings();
  hours_ = HourGrid::fromSettings(0);
  if (options_.hourRange) std::tie(hours_.fromHour, hours_.toHour) = *options_.hourRange;
  // The added hours widen whichever range was chosen, within the day: 7 to 19 with 6 added gives 1
  // to 24.
  hours_.fromHour = std::max(0, hours_.fromHour - options_.extraHours);
  hours_.toHour = std::min(24, hours_.toHour + options_.extraHours);
  hours_.quarters = options_.quarters ? 4 : 2;
  // The extended day view's columns cover the opening, widened by the added hours, below a ruler of the whole day.
  if (dayView && options_.extended && opening.toHour > opening.fromHour) {
    // In minutes after midnight: an opening from 8:30 to 18:00 with one added hour gives 450 to
    // 1140, which is 7:30 to 19:00.
    hours_.topMinute = std::max(0, opening.fromHour * 60 + opening.fromMinute - options_.extraHours * 60);
    hours_.bottomMinute = std::min(24 * 60, opening.toHour * 60 + opening.toMinute + options_.extraHours * 60);
  }

  if (dayView) {
    host_.shownOpening(QString("%1:%2").arg(opening.fromHour - options_.extraHours).arg(opening.fromMinute),
                       QString("%1:%2").arg(opening.toHour + options_.extraHours).arg(opening.toMinute));
  }
  if (options_.kind == PlannerKind::Month) {
    caption_->setText(monthName(day_.month()) + ' ' + QString::number(day_.year()));
    buildMonth();
  } else {
    buildTimeGrid(daysShown());
  }
  // Qt leaves widgets hidden that are added to a parent already visible, so they are shown here,
  // their children with them. Those with the spare column's property stay hidden.
  for (QWidget* child : canvas_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->property(spareColumn).toBool()) child->show();
  }
}

// Looks each code up once per build. Unknown codes are kept as empty results too, so they are not
// searched for again for every block.
std::optional<Row<Employ>> PlannerView::employee(const QString& code) const {
  if (!staff_) staff_ = staffBySortnum(session_);
  auto found = employees_.find(code);
  if (found == employees_.end()) found = employees_.insert(code, employeeOfCode(*staff_, code));
  return *found;
}

// Besides returning the days it sets columns_ and the caption. In a day view the same date stands
// once per column, so days and columns_ match by index; in a week columns_ is empty and each day
// is its own column.
std::vector<QDate> PlannerView::daysShown() {
  std::vector<QDate> days;
  if (options_.kind == PlannerKind::Day) {
    if (options_.rooms) {
      columns_ = roomColumns(session_, options_.secondDay);
      if (options_.secondDay) columns_.push_back({.caption = "-", .general = true});
    } else if (options_.mainBranchStaff) {
      columns_ = mainBranchColumns(session_, host_.shownBranch(), day_);
    } else {
      columns_ = staffColumns(session_, host_.shownBranch(), options_.staff);
    }
    // The last staff column gets "Sonstige" as its code as well as its caption, so the second day
    // view must match by that word. Rooms have their "-" column instead.
    if (options_.secondDay && !options_.rooms) columns_.back().code = columns_.back().caption = "Sonstige";
    // Only the second day view counts its week from the shop's first day.
    const int week = options_.secondDay ? weekNumber(day_) : mondayWeekNumber(day_);
    caption_->setText(longDayCaption(day_) + "    Woche: " + QString::number(week));
    days.assign(columns_.size(), day_);
  } else {
    columns_.clear();
    caption_->setText(weekCaption(day_));
    days = daysOf(shownPeriod());
  }
  return days;
}

// Needs the cell at its final width and hours_ already set, since the place is worked out in the
// cell's pixels. The number only makes the object names distinct.
void PlannerView::placeAbsenceMark(PlannerCell& cell, int number, std::pair<int, int> period,
                                   const Row<Arbeitsplan>& plan) {
  const PlanColumn column = options_.rooms       ? PlanColumn::Room
                            : options_.secondDay ? PlanColumn::Staff
                                                 : PlanColumn::ExtendedStaff;
  // Where breaks stand depends on the shop's variant; without a special one they go to the right
  // edge.
  const BreakPlace breaks = isFirm("QUISTEL")      ? BreakPlace::Across
                            : isFirm("KESTRANOVA") ? BreakPlace::MiddleBar
                                                   : BreakPlace::RightEdge;
  const QString kind = plan[Arbeitsplan::arbart].trimmed();
  const PlanMark shown =
      planMark(column, breaks, kind, cell.width(), hours_.yOf(period.first), hours_.yOf(period.second));
  QFrame* mark = shown.hatched ? new HatchedMark(&cell) : new QFrame(&cell);
  mark->setObjectName("tsUrlaubShape" + QString::number(number));
  // The hatched kind gets a border only, as its filling comes from its own paintEvent.
  mark->setStyleSheet(shown.hatched
                          ? QString("border:1px solid rgb(120,120,120);")
                          : QString("background:%1; border:1px solid rgb(120,120,120);").arg(shown.colour.name()));
  mark->setToolTip(kind + "  " + plan[Arbeitsplan::incfil].trimmed());
  mark->setGeometry(shown.place);
  if (!shown.caption.isEmpty()) {
    // The caption belongs to the cell, not the mark, so a narrow mark does not cut it off. Mouse
    // events pass through it.
    auto* caption = new QLabel(shown.caption, &cell);
    caption->setObjectName("tsUrlaubLabel" + QString::number(number));
    caption->setStyleSheet("font-size: 6pt; background: transparent;");
    caption->adjustSize();
    caption->move(shown.place.left() + 3, shown.place.top() + 3);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
}

// Leaves 44 pixels for the ruler and 22 + 16 = 38 above for header and full-day strip.
QRect PlannerView::gridArea() const { return timeGrid(canvas_->size(), rulerWidth, headerHeight + fullDayHeight); }

// The first matching rule wins. Rooms in the second day view are white, and an extended day view
// goes by status alone, white when it has no colour. Otherwise the kind comes first if switched
// on, then the employee, then the neutral fill.
QColor PlannerView::colourOf(const Entry& entry) const {
  if (options_.secondDay && options_.rooms) return Qt::white;
  if (options_.kind == PlannerKind::Day && options_.extended) {
    return statusColour(session_, entry.row[Termin::tstatus]).value_or(Qt::white);
  }
  if (options_.kindColours) {
    if (auto kind = kindColour(session_, entry.row[Termin::tart], false)) return kind->lighter(105);
  }
  if (auto employee = this->employee(entry.row[Termin::tkurz])) {
    // A colour text that cannot be read falls through to the neutral fill.
    if (auto colour = colourOfText((*employee)[Employ::em_colorgb])) return *colour;
  }
  return neutralFill;
}

void PlannerView::step(int direction) {
  QDate day;
  switch (options_.kind) {
    // Back lands on the last day of the week before, forward on the first of the next: from 16 to
    // 22 March, that is the 15th or the 23rd.
    case PlannerKind::Week: day = direction < 0 ? weekOf(day_).from.addDays(-1) : weekOf(day_).from.addDays(7); break;
    // Going from the first avoids short months: 31 January plus a month would be cut to the end of
    // February.
    case PlannerKind::Month: day = firstOfMonth(day_).addMonths(direction); break;
    case PlannerKind::Day: day = day_.addDays(direction); break;
  }
  host_.showthreemonth(day);
}

// Opens the day's page from a week only; in other views the double click does nothing.
void PlannerView::headerDoubleClicked(QDate day) {
  if (options_.kind == PlannerKind::Week) host_.showDayPage(day);
}

}  // namespace calendar
