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

constexpr int rulerWidth = 44;
constexpr int headerHeight = 22;
constexpr int fullDayHeight = 16;
const QColor neutralFill(255, 251, 255);
const QColor neutralBorder(63, 125, 145);
const QColor roomGrey(226, 226, 226);
const QColor roomTimeLine(240, 240, 0);

/// The time column of the second day view's spare room column is built but never shown.
constexpr const char* spareColumn = "spareColumn";

QString twoDigits(int number) { return QString("%1").arg(number, 2, 10, QChar('0')); }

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
    if (!employee) continue;
    const QString name = ((*employee)[Employ::em_vorname] + ' ' + (*employee)[Employ::em_name]).trimmed();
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
    painter.fillRect(rect(), QBrush(QColor(222, 222, 222), Qt::DiagCrossPattern));
    QFrame::paintEvent(event);
  }
};

/// The area of cells and blocks; the view is built anew when its size changes.
class Canvas : public QWidget {
 public:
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
    if (!inEinerReihe_->isVisible()) return;
    host_.showthreemonth(day_);
    guarded([value] { oSettings.store(&Settings::ineinerzeile, value); });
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
    if (!day_.isValid()) return;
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
  setOptions(options_);
}

PlannerView::~PlannerView() = default;

QDate firstDayInWeek(QDate date) { return weekOf(date, weekRule()).from; }

PlannerOptions secondDayOptions(const Session& session, bool rooms) {
  const bool extended = oSettingSeek(&Settings::kalenderplus) > 0 && session.database().hasTable("teiltermin");
  return {.kind = PlannerKind::Day, .extended = extended, .rooms = rooms && extended, .secondDay = true};
}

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

void PlannerView::select(const QString& number) {
  selected_ = number;
  for (AppointmentBlock* block : blocksIn(*canvas_)) {
    block->showSelection(!number.isEmpty() && block->number() == number);
  }
}

void PlannerView::clear() {
  for (QWidget* child : canvas_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
  hidden_ = 0;
}

void PlannerView::showRowSpinner() {
  const int stored = int(oSettingSeek(&Settings::ineinerzeile));
  const QSignalBlocker quiet(inEinerReihe_);
  inEinerReihe_->setValue(stored > 0 ? stored : 5);
  inEinerReihe_->show();
}

void PlannerView::build(QDate day) {
  day_ = day.isValid() ? day : today();
  // Appointments that the calendar companion has brought since a refresh are taken in by the extended views.
  if (options_.extended || options_.rooms) guarded([this] { finishPendingRefresh(session_, host_.shownBranch()); });
  Selection selection{.period = shownPeriod(), .filter = host_.plannerFilter(), .opening = Opening::fromSettings()};
  selection.series = options_.extended || options_.kind == PlannerKind::Month;
  selection.removedDays = options_.extended;
  selection.openingTimes = options_.extended;
  selection.hideBreaks = options_.extended;
  read_.reset();
  entries_.clear();
  if (!workTime_) {
    Selection read = selection;
    if (options_.alsoRead) {
      read.period = {std::min(selection.period.from, options_.alsoRead->from),
                     std::max(selection.period.to, options_.alsoRead->to)};
    }
    read_.emplace(read, entriesIn(session_, read));
    entries_ = entriesOfDays(read_->second, selection.period);
  }
  if (options_.extended && options_.kind != PlannerKind::Day && !workTime_) {
    std::vector<Entry> vacation = vacationDays(session_, selection.period);
    entries_.insert(entries_.end(), vacation.begin(), vacation.end());
  }
  staff_.reset();
  layOut();
}

std::optional<std::vector<Entry>> PlannerView::entriesRead(const Selection& selection) const {
  if (!read_) return std::nullopt;
  const auto& [read, entries] = *read_;
  Selection same = selection;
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
  hours_.fromHour = std::max(0, hours_.fromHour - options_.extraHours);
  hours_.toHour = std::min(24, hours_.toHour + options_.extraHours);
  hours_.quarters = options_.quarters ? 4 : 2;
  // The extended day view's columns cover the opening, widened by the added hours, below a ruler of the whole day.
  if (dayView && options_.extended && opening.toHour > opening.fromHour) {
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
  for (QWidget* child : canvas_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->property(spareColumn).toBool()) child->show();
  }
}

std::optional<Row<Employ>> PlannerView::employee(const QString& code) const {
  if (!staff_) staff_ = staffBySortnum(session_);
  return employeeOfCode(*staff_, code);
}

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
    if (options_.secondDay && !options_.rooms) columns_.back().code = columns_.back().caption = "Sonstige";
    caption_->setText(longDayCaption(day_) + "    Woche: " + QString::number(weekNumber(day_)));
    days.assign(columns_.size(), day_);
  } else {
    columns_.clear();
    caption_->setText(weekCaption(day_));
    days = daysOf(shownPeriod());
  }
  return days;
}

void PlannerView::placeAbsenceMark(PlannerCell& cell, int number, std::pair<int, int> period,
                                   const Row<Arbeitsplan>& plan) {
  // The extended day view's staff columns know more kinds than the room and second day columns, whose others are
  // white.
  const bool extendedDay = !options_.secondDay && !options_.rooms;
  static const std::vector<std::pair<QString, QColor>> kinds{{"URLAUB", QColor(255, 255, 128)},
                                                             {"SCHULE", QColor(128, 128, 255)},
                                                             {"BILDUNG", QColor(128, 128, 255)},
                                                             {"KRANK", QColor(255, 128, 128)},
                                                             {"FEIERTAG", QColor(192, 192, 192)}};
  static const std::vector<std::pair<QString, QColor>> moreKinds{
      {"ZEITAUSGL", QColor(192, 192, 255)}, {"ARBEIT", QColor(202, 255, 202)}, {"AZ-OKAY", QColor(202, 255, 202)}};
  const QString kind = plan[Arbeitsplan::arbart].trimmed();
  const QString upper = kind.toUpper();
  const auto colourOfKind = [&upper](const std::vector<std::pair<QString, QColor>>& list) -> std::optional<QColor> {
    for (const auto& [start, colour] : list) {
      if (upper.startsWith(start)) return colour;
    }
    return std::nullopt;
  };
  const QColor colour = colourOfKind(kinds).value_or(
      extendedDay ? colourOfKind(moreKinds).value_or(QColor(212, 212, 212)) : QColor(Qt::white));
  const int columnWidth = cell.width();
  const int top = int(hours_.yOf(period.first));
  QRect place(columnWidth - 10, top, 10, std::max(1, int(hours_.yOf(period.second)) - top));
  const bool breakKind = QStringList{"FREI", "MITTAG", "PAUSE"}.contains(upper);
  const bool pause = breakKind && (extendedDay || !options_.rooms);
  if (extendedDay) {
    place = workPlanMark(columnWidth, hours_.yOf(period.first), hours_.yOf(period.second), upper.startsWith("ARBEIT"));
  } else if (pause) {
    // Breaks lie where the firm wants them: across the middle, as a narrow middle bar, or at the right edge.
    if (isFirm("QUISTEL")) {
      place.setLeft(columnWidth / 5);
      place.setWidth(columnWidth - 2 * (columnWidth / 5));
    } else if (isFirm("KESTRANOVA")) {
      place.setLeft(columnWidth / 2 - 15);
      place.setWidth(30);
    } else {
      place.setLeft(columnWidth - 15);
      place.setWidth(15);
    }
  } else if (!options_.rooms) {
    const int width = std::max(1, columnWidth / 10);
    place.setLeft(columnWidth - width);
    place.setWidth(width);
  }
  QFrame* mark = pause ? new HatchedMark(&cell) : new QFrame(&cell);
  mark->setObjectName("tsUrlaubShape" + QString::number(number));
  mark->setStyleSheet(pause ? QString("border:1px solid rgb(120,120,120);")
                            : QString("background:%1; border:1px solid rgb(120,120,120);").arg(colour.name()));
  mark->setToolTip(kind + "  " + plan[Arbeitsplan::incfil].trimmed());
  mark->setGeometry(place);
  if (extendedDay && !upper.startsWith("ARBEIT")) {
    auto* caption = new QLabel(upper, &cell);
    caption->setObjectName("tsUrlaubLabel" + QString::number(number));
    caption->setStyleSheet("font-size: 6pt; background: transparent;");
    caption->adjustSize();
    caption->move(place.left() + 3, place.top() + 3);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
}

QRect PlannerView::gridArea() const {
  const int top = headerHeight + fullDayHeight;
  return {rulerWidth, top, std::max(100, canvas_->width() - rulerWidth - 1),
          std::max(100, canvas_->height() - top - 1)};
}

QColor PlannerView::colourOf(const Entry& entry) const {
  if (options_.secondDay && options_.rooms) return Qt::white;
  if (options_.kind == PlannerKind::Day && options_.extended) {
    return statusColour(session_, entry.row[Termin::tstatus]).value_or(Qt::white);
  }
  if (options_.kindColours) {
    if (auto kind = kindColour(session_, entry.row[Termin::tart], false)) return kind->lighter(105);
  }
  if (auto employee = this->employee(entry.row[Termin::tkurz])) {
    if (auto colour = colourOfText((*employee)[Employ::em_colorgb])) return *colour;
  }
  return neutralFill;
}

void PlannerView::placeColumnHeader(int index, const QRect& area, const QString& caption, const QColor& colour,
                                    QDate day) {
  auto* header = new QLabel(caption, canvas_);
  header->setObjectName("lblDay" + twoDigits(index));
  header->setAlignment(Qt::AlignCenter);
  header->setAutoFillBackground(true);
  const QColor back = colour.isValid() ? colour
                                       : (day == day_ && options_.kind == PlannerKind::Week ? QColor(213, 227, 242)
                                                                                            : QColor(231, 238, 236));
  header->setStyleSheet(QString("background:%1; border:1px solid rgb(154,192,214);").arg(back.name()));
  header->setGeometry(area.left(), 0, area.width(), headerHeight);
  header->setToolTip(longDayCaption(day));
  struct Opener : QObject {
    PlannerView* view;
    QDate day;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::MouseButtonDblClick) view->headerDoubleClicked(day);
      return false;
    }
  };
  auto* opener = new Opener;
  opener->setParent(header);
  opener->view = this;
  opener->day = day;
  header->installEventFilter(opener);
}

void PlannerView::buildTimeGrid(const std::vector<QDate>& days) {
  const QRect area = gridArea();
  const int count = int(days.size());
  hours_.hourHeight = double(area.height()) / std::max(1, hours_.hours());
  const bool dayView = options_.kind == PlannerKind::Day;

  auto* dayLabel = new QLabel("DAY", canvas_);
  dayLabel->setObjectName("lblDay");
  dayLabel->setGeometry(4, headerHeight, rulerWidth - 6, fullDayHeight);
  if (dayView) {
    dayLabel->setCursor(Qt::PointingHandCursor);
    dayLabel->setToolTip("Stunden vor und nach der Öffnungszeit zeigen");
    ui::onClick(dayLabel, [this] {
      Menu bars;
      for (int bar = 1; bar <= int(extensionBars.size()); ++bar) {
        bars.push_back({extensionBars[bar - 1], [this, bar] { host_.custerweiterung(bar); }});
      }
      popup(bars);
    });
  }
  for (int hour = 0; hour < hours_.hours(); ++hour) {
    auto* caption = new QLabel(twoDigits(hours_.fromHour + hour) + ":00", canvas_);
    caption->setObjectName("lblHourName" + twoDigits(hour));
    caption->setGeometry(3, area.top() + int(hour * hours_.hourHeight) + 3, rulerWidth - 4, 14);
  }
  const Opening opening = Opening::fromSettings();
  std::vector<PlannerCell*> cells;
  std::vector<PlannerCell*> strips;
  const std::vector<Span> spans = gridSpans(area.left(), area.width(), count);
  Span rows{0, area.height()};
  if (hours_.topMinute >= 0) {
    rows = openColumn(area.height(), hours_.hourHeight, hours_.fromHour * 60, hours_.hours(), hours_.top(),
                      hours_.bottom());
  }
  // The week's opening periods, of all its days at once.
  const Rows<Timeopen> openTimes = options_.showOpening && !dayView
                                       ? session_.rows<Timeopen>(Timeopen::filiale == host_.shownBranch()).all()
                                       : Rows<Timeopen>{};
  for (int index = 0; index < count; ++index) {
    const int left = spans[std::size_t(index)].start;
    const QRect header(left, area.top(), spans[std::size_t(index)].length, area.height());
    const QRect column(left, area.top() + rows.start, header.width(), rows.length);
    const QDate day = days[std::size_t(index)];
    const QString code = dayView ? columns_[std::size_t(index)].code : QString();
    const QColor colour = dayView ? colourOfText(columns_[std::size_t(index)].colour).value_or(QColor()) : QColor();
    placeColumnHeader(index, header, dayView ? columns_[std::size_t(index)].caption : dayCaption(day),
                      options_.rooms ? colour : QColor(), day);
    auto* strip = new PlannerCell(*this, day, code, true, canvas_);
    strip->setObjectName("contDayFullBlock" + twoDigits(index));
    strip->setGeometry(left, headerHeight, column.width(), fullDayHeight + 1);
    auto* cell = new PlannerCell(*this, day, code, false, canvas_);
    cell->setObjectName("contDayBlock" + twoDigits(index));
    cell->setGeometry(column);
    const bool secondRooms = options_.rooms && options_.secondDay;
    if (secondRooms) {
      cell->setBackground(colour.isValid() ? colour : roomGrey);
      cell->setProperty(spareColumn, columns_[std::size_t(index)].general);
    } else if (options_.rooms && colour.isValid()) {
      cell->setBackground(colour.lighter(115));
    }
    PlannerCell::Marks marks;
    for (const Row<Timeopen>& period : openTimes) {
      if (int(period[Timeopen::o_day]) != day.dayOfWeek()) continue;
      marks.hatched.emplace_back(minutesOf(period[Timeopen::o_begintim]).value_or(0),
                                 minutesOf(period[Timeopen::o_endtim]).value_or(0));
    }
    if (dayView && session_.database().hasTable("arbeitsplan") && !code.isEmpty()) {
      int mark = 0;
      for (const Row<Arbeitsplan>& plan :
           session_.rows<Arbeitsplan>(Arbeitsplan::mitkurz.is(code) && Arbeitsplan::arbdat == day).all()) {
        const std::pair<int, int> period(minutesOf(plan[Arbeitsplan::arbbeginn]).value_or(0),
                                         minutesOf(plan[Arbeitsplan::arbende]).value_or(24 * 60));
        if (options_.rooms || options_.secondDay || options_.extended) {
          placeAbsenceMark(*cell, ++mark, period, plan);
        } else {
          marks.absent.push_back(period);
        }
      }
    }
    if (dayView && options_.extraHours > 0) {
      marks.bars = {opening.fromHour * 60 + opening.fromMinute, opening.toHour * 60 + opening.toMinute};
    }
    marks.timeLine = (options_.extended && day == today()) || (dayView && options_.secondDay);
    if (secondRooms) marks.timeLineColour = roomTimeLine;
    marks.timeDot = dayView && options_.secondDay && !options_.rooms && index == 0;
    cell->setMarks(std::move(marks));
    cells.push_back(cell);
    strips.push_back(strip);
  }
  std::vector<Entry> laid;
  std::vector<int> columnIndex;
  for (const Entry& entry : entries_) {
    if (!dayView) {
      laid.push_back(entry);
      columnIndex.push_back(int(std::find(days.begin(), days.end(), entry.day) - days.begin()));
      continue;
    }
    for (int index : options_.rooms ? roomsOf(entry) : columnsOf(entry, columns_)) {
      Entry copy = entry;
      copy.staff.prepend(columns_[std::size_t(index)].code);
      copy.staff.removeDuplicates();
      laid.push_back(std::move(copy));
      columnIndex.push_back(index);
    }
  }
  const auto columnOfLaid = [&](const Entry& entry) { return columnIndex[std::size_t(&entry - laid.data())]; };
  if (options_.secondDay && dayView) {
    alternateOverlaps(laid, columnOfLaid);
  } else {
    layOutOverlaps(laid, columnOfLaid);
  }
  std::map<std::pair<QDate, int>, int> points;
  // The extended day view's columns begin at the opening less the added hours, the week at its first hour before they
  // were added; what begins earlier is a point.
  const int pointsBefore = hours_.topMinute >= 0 ? hours_.top() : (hours_.fromHour + options_.extraHours) * 60;
  for (std::size_t at = 0; at < laid.size(); ++at) {
    const Entry& entry = laid[at];
    const int index = columnIndex[at];
    if (index < 0 || index >= count) continue;
    if (entry.fullday || (options_.extended && entry.from < pointsBefore && entry.firstDay())) {
      const int n = ++points[{entry.day, index}];
      auto* point = new AppointmentBlock(*this, entry, AppointmentBlock::Look::Point, colourOf(entry), neutralBorder,
                                         strips[std::size_t(index)]);
      point->setObjectName("imgTerm" + QString::number(n));
      point->move(fullDayPoint(n));
      point->show();
      continue;
    }
    placeTimed(*cells[std::size_t(index)], entry);
  }
  if (options_.extended) markColumnsWithBlocks(cells);
  if (workTime_) workTime_->build(cells);
  if (hidden_ > 0) {
    auto* note = new QLabel(
        QString("Es wurden %1 Termin nicht angezeigt, da diese ausserhalb der Öffnungszeiten liegen!").arg(hidden_),
        canvas_);
    note->setObjectName("lblNichtAngezeigt");
    note->setStyleSheet("color: rgb(180,0,0);");
    auto* widen = new QPushButton("Anzeige erweitern", canvas_);
    widen->setObjectName("cmdAnzeigeErweitern");
    connect(widen, &QPushButton::clicked, this, [this] {
      options_.extraHours = std::min(options_.extraHours + 2, 12);
      build(day_);
    });
    note->adjustSize();
    widen->adjustSize();
    note->move(rulerWidth + 4, canvas_->height() - widen->height() - 2);
    widen->move(note->x() + note->width() + 8, canvas_->height() - widen->height() - 2);
    note->raise();
    widen->raise();
  }
}

void PlannerView::markColumnsWithBlocks(const std::vector<PlannerCell*>& cells) {
  for (std::size_t index = 0; index < cells.size(); ++index) {
    const std::vector<AppointmentBlock*> blocks = blocksIn(*cells[index]);
    if (blocks.empty()) continue;
    auto* button = new QPushButton("I", canvas_);
    const bool dayView = options_.kind == PlannerKind::Day;
    button->setObjectName("contEmp" + (dayView ? columns_[index].code.trimmed().left(3) : twoDigits(int(index))));
    const Entry& last = blocks.back()->entry();
    button->setToolTip("Termine für: " + (dayView ? last.row[Termin::temploy].trimmed() : longDayCaption(last.day)));
    button->setFocusPolicy(Qt::NoFocus);
    // The marker is narrower than a button's padding.
    button->setStyleSheet("QPushButton { padding: 0; }");
    button->setGeometry(cells[index]->geometry().right() - 16, 3, 14, headerHeight - 6);
  }
}

QList<int> PlannerView::roomsOf(const Entry& entry) const {
  QList<int> found;
  for (int index = 0; index < int(columns_.size()); ++index) {
    if (columns_[std::size_t(index)].code.isEmpty()) continue;
    if (columns_[std::size_t(index)].code.compare(entry.row[Termin::tort].trimmed(), Qt::CaseInsensitive) == 0)
      found << index;
  }
  return found;
}

void PlannerView::placeTimed(PlannerCell& cell, const Entry& entry) {
  if (entry.to <= hours_.top() || entry.from >= hours_.bottom()) {
    if (options_.kind == PlannerKind::Day) ++hidden_;
    return;
  }
  const bool week = options_.kind == PlannerKind::Week;
  const Span band = blockBand(hours_.yOf(entry.from), hours_.yOf(entry.to), week ? 20 : 10, week && options_.extended);
  // A lone block of an employee's day column leaves a third of it free, so that the column can still be pointed at.
  const bool second = options_.secondDay && options_.kind == PlannerKind::Day;
  const bool narrow = options_.kind == PlannerKind::Day && (options_.extended || second) &&
                      (!options_.rooms || second) && entry.places == 1;
  int width = narrow ? int(0.65 * cell.width()) : (cell.width() - 2) / std::max(1, entry.places);
  int left = narrow ? 2 : 1 + (entry.place - 1) * width;
  if (week) {
    const Span across = sideBySide(cell.width(), entry.place, entry.places);
    left = across.start;
    width = across.length;
  }
  QColor fill = colourOf(entry);
  if (second && entry.places == 2) {
    // Overlapping blocks of the second day view lie left in grey and right in turn, each 0.65 of the column wide.
    width = int(0.65 * cell.width()) < 5 ? 20 : int(0.65 * cell.width());
    left = entry.place == 1 ? 1 : 1 + cell.width() / 2;
    if (entry.place == 1) fill = QColor(228, 228, 228);
  }
  QColor strip = neutralBorder;
  if (auto employee = this->employee(entry.staff.value(0, entry.row[Termin::tkurz]))) {
    strip = colourOfText((*employee)[Employ::em_colorgb]).value_or(neutralBorder).darker(125);
  }
  if (options_.secondDay && options_.rooms) {
    strip = neutralBorder;
  } else if (options_.kindColours) {
    strip =
        kindColour(session_, entry.row[Termin::tart], options_.kind == PlannerKind::Day).value_or(strip).darker(115);
  }
  auto* block = new AppointmentBlock(*this, entry, AppointmentBlock::Look::Block, fill, strip, &cell);
  const int number = int(blocksIn(cell).size());
  block->setObjectName("contTerm" + QString::number(number));
  block->setGeometry(left, band.start, width, band.length);
  block->showSelection(block->number() == selected_);
  // An enclosing block does not count as overlapping; the shorter ones within it stay in sight above it.
  if (second && entry.places == 1) block->lower();
  block->show();
}

void PlannerView::buildMonth() {
  const Period page = monthPage(day_);
  const QRect area(rulerWidth - 16, headerHeight, canvas_->width() - rulerWidth + 15,
                   canvas_->height() - headerHeight - 1);
  const int weeks = int(page.from.daysTo(page.to) + 1) / 7;
  const std::vector<Span> columns = gridSpans(area.left(), area.width(), 7);
  const std::vector<Span> rows = gridSpans(area.top(), area.height(), weeks);
  static const QStringList names{"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
  for (int column = 0; column < 7; ++column) {
    auto* header = new QLabel(names[column], canvas_);
    header->setObjectName("lblDay" + twoDigits(column));
    header->setAlignment(Qt::AlignCenter);
    header->setStyleSheet("background: rgb(231,238,236); border:1px solid rgb(154,192,214);");
    header->setGeometry(columns[std::size_t(column)].start, 0, columns[std::size_t(column)].length, headerHeight);
  }
  int index = 0;
  for (QDate day = page.from; day <= page.to; day = day.addDays(1), ++index) {
    const Span& row = rows[std::size_t(index / 7)];
    const Span& column = columns[std::size_t(index % 7)];
    if (index % 7 == 0) {
      auto* week = new QLabel(QString::number(weekNumber(day)), canvas_);
      week->setObjectName("lblWeek" + twoDigits(index / 7));
      week->setAlignment(Qt::AlignCenter);
      week->setStyleSheet("color: rgb(63,125,145);");
      week->setGeometry(0, row.start, area.left() - 2, 18);
    }
    auto* cell = new PlannerCell(*this, day, {}, false, canvas_);
    cell->setObjectName("contDayBlock" + twoDigits(index));
    cell->setGeometry(column.start, row.start, column.length, row.length);
    cell->setBackground(day.month() == day_.month() ? Qt::white : QColor(232, 232, 232));
    auto* number = new QLabel(QString::number(day.day()), cell);
    number->setObjectName("lblDayNum");
    number->setGeometry(column.length - 25, 1, 20, 15);
    number->setAlignment(Qt::AlignRight);
    std::vector<const Entry*> ofDay;
    for (const Entry& entry : entries_) {
      if (entry.day == day) ofDay.push_back(&entry);
    }
    const MonthCell shown = monthCell(cell->size(), int(ofDay.size()), options_.extended);
    for (std::size_t n = 0; n < ofDay.size(); ++n) {
      const Entry& entry = *ofDay[n];
      const QColor fill = colourOf(entry);
      if (n < shown.blocks.size()) {
        auto* block = new AppointmentBlock(*this, entry, AppointmentBlock::Look::Line, fill, neutralBorder, cell);
        block->setObjectName("contTerm" + QString::number(n + 1));
        block->setGeometry(shown.blocks[n]);
        block->show();
      } else if (n - shown.blocks.size() < shown.points.size()) {
        const std::size_t point = n - shown.blocks.size();
        auto* mark = new AppointmentBlock(*this, entry, AppointmentBlock::Look::Point, fill, neutralBorder, cell);
        mark->setObjectName("imgTerm" + QString::number(point + 1));
        mark->move(shown.points[point]);
        mark->show();
      }
    }
  }
}

void PlannerView::step(int direction) {
  QDate day;
  switch (options_.kind) {
    case PlannerKind::Week: day = direction < 0 ? weekOf(day_).from.addDays(-1) : weekOf(day_).from.addDays(7); break;
    case PlannerKind::Month: day = firstOfMonth(day_).addMonths(direction); break;
    case PlannerKind::Day: day = day_.addDays(direction); break;
  }
  host_.showthreemonth(day);
}

void PlannerView::headerDoubleClicked(QDate day) {
  if (options_.kind == PlannerKind::Week) host_.showDayPage(day);
}

}  // namespace calendar
