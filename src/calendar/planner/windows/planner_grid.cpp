/*
 * Fills the canvas of a planner view with headers, cells and appointment blocks. For the day and
 * week, buildTimeGrid fixes the height of an hour, lays out the columns and only then places the
 * entries, because each block becomes a child of its column's cell or strip. One column index ties
 * days, cells and strips together, and columns_ in the day view. The column markers and the note
 * on hidden entries depend on what was placed and come after it. buildMonth is a path of its own,
 * with a cell for each day.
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

// The cells and blocks of the day, week and month views.

namespace calendar {

using namespace plannerlook;

// A valid colour wins; without one the selected day stands out in the week only. A label has no
// signal for a double click, so a filter object catches it and passes the day on.
void PlannerView::placeColumnHeader(int index, const QRect& place, const QString& caption, const QColor& colour,
                                    QDate day) {
  auto* header = new QLabel(caption, canvas_);
  header->setObjectName("lblDay" + twoDigits(index));
  header->setAlignment(Qt::AlignCenter);
  header->setAutoFillBackground(true);
  const QColor back = colour.isValid() ? colour
                                       : (day == day_ && options_.kind == PlannerKind::Week ? QColor(213, 227, 242)
                                                                                            : QColor(231, 238, 236));
  header->setStyleSheet(QString("background:%1; border:1px solid rgb(154,192,214);").arg(back.name()));
  header->setGeometry(place);
  header->setToolTip(longDayCaption(day));
  struct Opener : QObject {
    PlannerView* view;
    QDate day;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::MouseButtonDblClick) view->headerDoubleClicked(day);
      return false;
    }
  };
  // As a child of the header the filter is deleted with it.
  auto* opener = new Opener;
  opener->setParent(header);
  opener->view = this;
  opener->day = day;
  header->installEventFilter(opener);
}

void PlannerView::buildTimeGrid(const std::vector<QDate>& days) {
  const QRect area = gridArea();
  // Ruler, cells and blocks all turn minutes into pixels with this height, so it is set before
  // anything is placed.
  hours_.hourHeight = hourHeight(area.height(), hours_.hours(), options_.kind == PlannerKind::Day ? 1 : 2);
  placeRuler(area);
  const GridColumns columns = buildColumns(days, area);
  placeEntries(days, columns);
  if (options_.extended) markColumnsWithBlocks(columns.cells);
  if (workTime_) workTime_->build(columns.cells);
  if (hidden_ > 0) noteHidden();
}

void PlannerView::placeRuler(const QRect& area) {
  const bool dayView = options_.kind == PlannerKind::Day;
  auto* dayLabel = new QLabel("DAY", canvas_);
  dayLabel->setObjectName("lblDay");
  dayLabel->setGeometry(4, headerHeight, rulerWidth - 6, fullDayHeight);
  if (dayView) {
    dayLabel->setCursor(Qt::PointingHandCursor);
    dayLabel->setToolTip("Stunden vor und nach der Öffnungszeit zeigen");
    ui::onClick(dayLabel, [this] {
      Menu bars;
      // Bars count from 1, as custerweiterung expects, while extensionBars counts from 0. The
      // number is captured by value, since the loop is over when an item is chosen.
      for (int bar = 1; bar <= int(extensionBars.size()); ++bar) {
        bars.push_back({extensionBars[bar - 1], [this, bar] { host_.custerweiterung(bar); }});
      }
      popup(bars);
    });
  }
  for (int hour = 0; hour < hours_.hours(); ++hour) {
    auto* caption = new QLabel(twoDigits(hours_.fromHour + hour) + ":00", canvas_);
    caption->setObjectName("lblHourName" + twoDigits(hour));
    caption->setGeometry(3, hourCaptionTop(area, hours_.hourHeight, hour), rulerWidth - 4, 14);
  }
}

// Makes a header, a strip for whole-day entries and a timed cell for each column. Cells and strips
// are returned in the same order, so that placeEntries reaches both with one index. In the day
// view the index also reads columns_, which must be at least as long as days.
PlannerView::GridColumns PlannerView::buildColumns(const std::vector<QDate>& days, const QRect& area) {
  const int count = int(days.size());
  const bool dayView = options_.kind == PlannerKind::Day;
  GridColumns built;
  Span rows{0, area.height()};
  // Without a topMinute the cells take the whole height; with one, their start and length follow
  // from hours_.top() and hours_.bottom().
  if (hours_.topMinute >= 0) {
    rows = openColumn(area.height(), hours_.hourHeight, hours_.fromHour * 60, hours_.hours(), hours_.top(),
                      hours_.bottom());
  }
  // The week's opening periods, of all its days at once.
  const Rows<Timeopen> openTimes = options_.showOpening && !dayView
                                       ? session_.rows<Timeopen>(Timeopen::filiale == host_.shownBranch()).all()
                                       : Rows<Timeopen>{};
  const Opening opening = Opening::fromSettings();
  const std::vector<ColumnFrame> frames = columnFrames(area, count, headerHeight, fullDayHeight, rows);
  for (int index = 0; index < count; ++index) {
    const ColumnFrame& frame = frames[std::size_t(index)];
    const QDate day = days[std::size_t(index)];
    const QString code = dayView ? columns_[std::size_t(index)].code : QString();
    const QColor colour = dayView ? colourOfText(columns_[std::size_t(index)].colour).value_or(QColor()) : QColor();
    placeColumnHeader(index, frame.header, dayView ? columns_[std::size_t(index)].caption : dayCaption(day),
                      options_.rooms ? colour : QColor(), day);
    auto* strip = new PlannerCell(*this, day, code, true, canvas_);
    strip->setObjectName("contDayFullBlock" + twoDigits(index));
    strip->setGeometry(frame.strip);
    auto* cell = new PlannerCell(*this, day, code, false, canvas_);
    cell->setObjectName("contDayBlock" + twoDigits(index));
    cell->setGeometry(frame.cell);
    const bool secondRooms = options_.rooms && options_.secondDay;
    if (secondRooms) {
      cell->setBackground(colour.isValid() ? colour : roomGrey);
      cell->setProperty(spareColumn, columns_[std::size_t(index)].general);
    } else if (options_.rooms && colour.isValid()) {
      cell->setBackground(colour.lighter(115));
    }
    PlannerCell::Marks marks = columnMarks(index, day, code, *cell, openTimes);
    // Opening and closing are given in minutes since midnight: 8:30 becomes 8 * 60 + 30 = 510.
    if (dayView && options_.extraHours > 0) {
      marks.bars = {opening.fromHour * 60 + opening.fromMinute, opening.toHour * 60 + opening.toMinute};
    }
    cell->setMarks(std::move(marks));
    built.cells.push_back(cell);
    built.strips.push_back(strip);
  }
  return built;
}

// Collects what the cell paints behind and over its hour lines. openTimes is empty in the day
// view, so only other views get hatching, while absences are read just for day columns with a
// code.
PlannerCell::Marks PlannerView::columnMarks(int index, QDate day, const QString& code, PlannerCell& cell,
                                            const Rows<Timeopen>& openTimes) {
  const bool dayView = options_.kind == PlannerKind::Day;
  const bool secondRooms = options_.rooms && options_.secondDay;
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
      // A missing begin counts as 0 and a missing end as 1440, so a plan without times covers the
      // whole day.
      const std::pair<int, int> period(minutesOf(plan[Arbeitsplan::arbbeginn]).value_or(0),
                                       minutesOf(plan[Arbeitsplan::arbende]).value_or(24 * 60));
      if (options_.rooms || options_.secondDay || options_.extended) {
        placeAbsenceMark(cell, ++mark, period, plan);
      } else {
        marks.absent.push_back(period);
      }
    }
  }
  marks.timeLine = (options_.extended && day == today()) || (dayView && options_.secondDay);
  if (secondRooms) marks.timeLineColour = roomTimeLine;
  marks.timeDot = dayView && options_.secondDay && !options_.rooms && index == 0;
  return marks;
}

// Works on copies in laid, with the column of each at the same position in columnIndex. The layout
// step runs before the blocks are made, because placeTimed reads place and places from the copies.
void PlannerView::placeEntries(const std::vector<QDate>& days, const GridColumns& columns) {
  const int count = int(days.size());
  const bool dayView = options_.kind == PlannerKind::Day;
  std::vector<Entry> laid;
  std::vector<int> columnIndex;
  for (const Entry& entry : entries_) {
    if (!dayView) {
      laid.push_back(entry);
      // A day that is not among days yields days.size(), which equals count, and the range check
      // in the last loop drops the entry.
      columnIndex.push_back(int(std::find(days.begin(), days.end(), entry.day) - days.begin()));
      continue;
    }
    for (int index : options_.rooms ? roomsOf(entry) : columnsOf(entry, columns_)) {
      Entry copy = entry;
      // The column's code moves to the front, where placeTimed looks for the employee whose colour
      // the strip takes. In column B, staff A, B becomes B, A, B and then B, A, as
      // removeDuplicates keeps the first of equal codes.
      copy.staff.prepend(columns_[std::size_t(index)].code);
      copy.staff.removeDuplicates();
      laid.push_back(std::move(copy));
      columnIndex.push_back(index);
    }
  }
  // Finds an entry's column by its address. This holds only for references into laid itself, not
  // for copies, and only while laid does not grow.
  const auto columnOfLaid = [&](const Entry& entry) { return columnIndex[std::size_t(&entry - laid.data())]; };
  if (!dayView) {
    weekOverlaps(laid, days.front());
  } else if (dayBlocks() == DayBlocks::Extended) {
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
    // With a first hour of 6 and 2 added hours the limit is 480, so in the extended week an entry
    // from 7:30, minute 450, becomes a point. The later days of a longer appointment are exempt:
    // their part begins early although the appointment does not.
    if (entry.fullday || (options_.extended && entry.from < pointsBefore && entry.firstDay())) {
      // A new key starts at 0 and is raised before use, so points count from 1 for each day and
      // column. The number also sets the place in the strip.
      const int n = ++points[{entry.day, index}];
      auto* point = new AppointmentBlock(*this, entry, AppointmentBlock::Look::Point, colourOf(entry), neutralBorder,
                                         columns.strips[std::size_t(index)]);
      point->setObjectName("imgTerm" + QString::number(n));
      point->move(fullDayPoint(n));
      point->show();
      continue;
    }
    placeTimed(*columns.cells[std::size_t(index)], entry);
  }
}

void PlannerView::noteHidden() {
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
  // The positions below use width and height, so both widgets are fitted to their text first.
  note->adjustSize();
  widen->adjustSize();
  note->move(rulerWidth + 4, canvas_->height() - widen->height() - 2);
  widen->move(note->x() + note->width() + 8, canvas_->height() - widen->height() - 2);
  note->raise();
  widen->raise();
}

// Puts a button into the header of each column whose cell holds a block. Points lie in the strip,
// so a column with nothing but points gets none.
void PlannerView::markColumnsWithBlocks(const std::vector<PlannerCell*>& cells) {
  for (std::size_t index = 0; index < cells.size(); ++index) {
    const std::vector<AppointmentBlock*> blocks = blocksIn(*cells[index]);
    if (blocks.empty()) continue;
    auto* button = new QPushButton("I", canvas_);
    const bool dayView = options_.kind == PlannerKind::Day;
    button->setObjectName("contEmp" + (dayView ? columns_[index].code.trimmed().left(3) : twoDigits(int(index))));
    // The order of child widgets follows their stacking, so this is the topmost block.
    const Entry& last = blocks.back()->entry();
    button->setToolTip("Termine für: " + (dayView ? last.row[Termin::temploy].trimmed() : longDayCaption(last.day)));
    button->setFocusPolicy(Qt::NoFocus);
    // The marker is narrower than a button's padding.
    button->setStyleSheet("QPushButton { padding: 0; }");
    // Cells and buttons share the canvas as parent, so the cell's geometry serves as it is: a
    // right edge at 200 puts the button at 184 to 197.
    button->setGeometry(cells[index]->geometry().right() - 16, 3, 14, headerHeight - 6);
  }
}

// Upper and lower case count as equal. Columns with an empty code are skipped, because an
// appointment without a room would match them. Two columns with the same code both receive the
// entry.
QList<int> PlannerView::roomsOf(const Entry& entry) const {
  QList<int> found;
  for (int index = 0; index < int(columns_.size()); ++index) {
    if (columns_[std::size_t(index)].code.isEmpty()) continue;
    if (columns_[std::size_t(index)].code.compare(entry.row[Termin::tort].trimmed(), Qt::CaseInsensitive) == 0)
      found << index;
  }
  return found;
}

// The second day takes Extended even with rooms, while an extended room view takes Rooms.
// placeEntries and placeTimed both ask here, so overlaps are laid out and drawn by the same
// scheme.
DayBlocks PlannerView::dayBlocks() const {
  if (options_.secondDay || (options_.extended && !options_.rooms)) return DayBlocks::Extended;
  return options_.rooms ? DayBlocks::Rooms : DayBlocks::Plain;
}

void PlannerView::placeTimed(PlannerCell& cell, const Entry& entry) {
  // The limits are exclusive: with a top of 480, an entry from 420 to 480 is left out and one from
  // 420 to 481 is shown. Only the day view counts what it leaves out, for noteHidden.
  if (entry.to <= hours_.top() || entry.from >= hours_.bottom()) {
    if (options_.kind == PlannerKind::Day) ++hidden_;
    return;
  }
  const bool week = options_.kind == PlannerKind::Week;
  const Span band = blockBand(hours_.yOf(entry.from), hours_.yOf(entry.to), week ? 20 : 10, week && options_.extended);
  const DayBlocks look = dayBlocks();
  const Span across = week ? sideBySide(cell.width(), entry.place, entry.places)
                           : dayBlockAcross(look, cell.width(), entry.place, entry.places);
  const bool alternating = !week && look == DayBlocks::Extended;
  // Of two overlapping extended blocks the left one is grey, and the right one lies over it.
  const QColor fill = alternating && entry.places == 2 && entry.place == 1 ? QColor(228, 228, 228) : colourOf(entry);
  QColor strip = neutralBorder;
  // The first staff code names the employee, or tkurz when the list is empty. If no employee is
  // found, the strip stays neutral.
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
  // The block is already a child of the cell and is counted here, so the first one becomes
  // contTerm1.
  const int number = int(blocksIn(cell).size());
  block->setObjectName("contTerm" + QString::number(number));
  block->setGeometry(across.start, band.start, across.length, band.length);
  // A block is made unselected.
  if (block->number() == selected_) block->showSelection(true);
  // An enclosing block does not count as overlapping; the shorter ones within it stay in sight above it.
  if (alternating && entry.places == 1) block->lower();
  block->show();
}

void PlannerView::buildMonth() {
  const Period page = monthPage(day_);
  // Left edge plus width gives the canvas width less 1, and the height likewise ends one pixel
  // short. The space left of the area holds the week numbers.
  const QRect area(rulerWidth - 16, headerHeight, canvas_->width() - rulerWidth + 15,
                   canvas_->height() - headerHeight - 1);
  // Both ends count: a distance of 34 days makes 35 days and 5 rows. The page has to consist of
  // whole weeks, or its last days would have no row.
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
    // The page must start on a Monday to fit the headers: index 9 then lies in row 1 and column 2,
    // a Wednesday.
    const Span& row = rows[std::size_t(index / 7)];
    const Span& column = columns[std::size_t(index % 7)];
    if (index % 7 == 0) {
      auto* week = new QLabel(QString::number(mondayWeekNumber(day)), canvas_);
      week->setObjectName("lblWeek" + twoDigits(index / 7));
      week->setAlignment(Qt::AlignCenter);
      week->setStyleSheet("color: rgb(63,125,145);");
      week->setGeometry(0, row.start, area.left() - 2, 18);
    }
    auto* cell = new PlannerCell(*this, day, {}, false, canvas_);
    cell->setObjectName("contDayBlock" + twoDigits(index));
    cell->setGeometry(column.start, row.start, column.length, row.length);
    cell->setBackground(day.month() == day_.month() ? Qt::white : QColor(232, 232, 232));
    cell->setDayNumber(QString::number(day.day()));
    std::vector<const Entry*> ofDay;
    for (const Entry& entry : entries_) {
      if (entry.day == day) ofDay.push_back(&entry);
    }
    const MonthCell shown = monthCell(cell->size(), int(ofDay.size()), options_.extended);
    for (std::size_t n = 0; n < ofDay.size(); ++n) {
      const Entry& entry = *ofDay[n];
      const QColor fill = colourOf(entry);
      // With places for 3 lines and 4 points, 9 entries give 0 to 2 as lines and 3 to 6 as points,
      // while 7 and 8 get no widget.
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

}  // namespace calendar
