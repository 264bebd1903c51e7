/*
 * Builds one grid of headings, three titles and three blocks of six weeks, which showMonths
 * afterwards fills again and again without making new widgets. A cell keeps just its index; its
 * date is worked out from firstOfMonth_ when it is clicked, so showMonths has to run before clicks
 * give valid dates. The arrows report -1 or 1 to the host and move nothing themselves.
 */
#include "calendar/planner/windows/three_months.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include "calendar/planner/rules/grid.h"
#include "core/dates.h"
#include "frame/ui.h"

namespace calendar {
namespace {

// Six weeks hold a month wherever it begins: 31 days starting on a Sunday take 6 + 31 = 37 of the
// 42 cells.
constexpr int rowsOfMonth = 6;

/// A text in its own colour and weight. A style sheet of each label's own would be polished anew, label by label,
/// whenever the calendar is put into its window, and the three months have some 150 of them.
class Caption : public QLabel {
 public:
  /// Without a colour, the text takes the palette's.
  explicit Caption(const QString& text = {}, const QColor& colour = {}, bool bold = false) : QLabel(text) {
    setAlignment(Qt::AlignCenter);
    setColour(colour);
    if (bold) {
      QFont font = this->font();
      font.setBold(true);
      setFont(font);
    }
  }

  void setColour(const QColor& colour) {
    // showMonths sets the colour of all 126 day cells each time, and those that keep theirs need
    // no repaint from here.
    if (colour == colour_) return;
    colour_ = colour;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The palette is read at each painting, so a text without its own colour follows a changed
    // palette.
    painter.setPen(colour_.isValid() ? colour_ : palette().color(foregroundRole()));
    painter.drawText(contentsRect(), int(alignment()), text());
  }

 private:
  QColor colour_;
};

/// The day cells hand their date to the host on a click and on a double click.
class DayCell : public Caption {
 public:
  std::function<void()> clicked;
  std::function<void()> doubleClicked;

 protected:
  // Acts on the press, with whichever button. Qt sends a press before a double click, so the host
  // gets clicked first and then doubleClicked for the same day.
  void mousePressEvent(QMouseEvent*) override {
    if (clicked) clicked();
  }
  void mouseDoubleClickEvent(QMouseEvent*) override {
    if (doubleClicked) doubleClicked();
  }
  /// The marking frame lies over the whole cell.
  void resizeEvent(QResizeEvent* event) override {
    Caption::resizeEvent(event);
    // showMonths makes the marking frame a child of the marked cell, perhaps before the layout has
    // given the cell its size, so the frame is fitted again here.
    for (QFrame* frame : findChildren<QFrame*>(Qt::FindDirectChildrenOnly)) frame->setGeometry(rect());
  }
};

}  // namespace

ThreeMonths::ThreeMonths(Host host, QWidget* parent) : QWidget(parent), host_(std::move(host)) {
  setObjectName("contmonthview");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(1);
  auto* prior = ui::iconButton("Tscommandbutton2", "chevron-left", "einen Monat zurück", [this] { host_.moved(-1); });
  auto* next = ui::iconButton("Tscommandbutton1", "chevron-right", "einen Monat weiter", [this] { host_.moved(1); });
  prior->setFocusPolicy(Qt::NoFocus);
  next->setFocusPolicy(Qt::NoFocus);
  grid->addWidget(prior, 0, 0);
  grid->addWidget(next, 0, 7);
  const QStringList headings{"MO", "DI", "MI", "DO", "FR", "SA", "SO"};
  for (int column = 0; column < 7; ++column) {
    auto* heading = new Caption(headings[column], QColor(63, 125, 145), true);
    heading->setObjectName(QString("Tslabel%1").arg(130 + column));
    grid->addWidget(heading, 1, column + 1);
  }
  int row = 2;
  for (int month = 0; month < 3; ++month) {
    auto* title = new Caption(QString("Monat %1").arg(month + 1), {}, true);
    title->setObjectName(QString("Tslabel%1").arg(month + 1));
    titles_ << title;
    grid->addWidget(title, row++, 0, 1, 8);
    for (int week = 0; week < rowsOfMonth; ++week, ++row) {
      auto* number = new Caption({}, QColor(120, 120, 120));
      number->setObjectName(QString("Tslabel%1").arg(137 + month * rowsOfMonth + week));
      weeks_ << number;
      grid->addWidget(number, row, 0);
      for (int column = 0; column < 7; ++column) {
        auto* cell = new DayCell;
        // The numbers in the names do not overlap: titles have 1 to 3, day cells 4 to 129,
        // headings 130 to 136 and week numbers 137 to 154.
        cell->setObjectName(QString("Tslabel%1").arg(4 + (month * rowsOfMonth + week) * 7 + column));
        cell->setMinimumWidth(26);
        const int index = int(days_.size());
        cell->clicked = [this, index] { host_.clicked(firstDayShown(index)); };
        cell->doubleClicked = [this, index] { host_.doubleClicked(firstDayShown(index)); };
        days_ << cell;
        grid->addWidget(cell, row, column + 1);
      }
    }
  }
  frame_ = new QFrame(this);
  frame_->setObjectName("Tsshape1");
  frame_->setStyleSheet("QFrame#Tsshape1 { border: 3px solid rgb(0,98,172); background: transparent; }");
  frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
  frame_->hide();
}

// With firstOfMonth_ at 1 January 2024, index 50 is place 8 in block 1. 1 February is a Thursday,
// its week's Monday is 29 January, and 8 days on is 6 February.
QDate ThreeMonths::firstDayShown(int index) const {
  const int month = index / (rowsOfMonth * 7);
  const QDate first = firstOfMonth_.addMonths(month);
  const QDate monday = first.addDays(1 - first.dayOfWeek());
  return monday.addDays(index % (rowsOfMonth * 7));
}

void ThreeMonths::showMonths(QDate around, QDate marked) {
  marked_ = marked;
  firstOfMonth_ = firstOfMonth(around).addMonths(-1);
  // Hidden first, so that no frame remains when the marked day lies outside the three months.
  frame_->hide();
  for (int month = 0; month < 3; ++month) {
    const QDate first = firstOfMonth_.addMonths(month);
    titles_[month]->setText(monthName(first.month()) + ' ' + QString::number(first.year()));
    for (int week = 0; week < rowsOfMonth; ++week) {
      const int base = (month * rowsOfMonth + week) * 7;
      const QDate monday = firstDayShown(base);
      weeks_[month * rowsOfMonth + week]->setText(QString::number(mondayWeekNumber(monday)));
      for (int column = 0; column < 7; ++column) {
        const QDate date = monday.addDays(column);
        auto* cell = static_cast<DayCell*>(days_[base + column]);
        cell->setText(QString::number(date.day()));
        const bool own = date.month() == first.month();
        cell->setColour(own ? (column >= 5 ? QColor(160, 60, 60) : QColor()) : QColor(190, 190, 190));
        // Days at a month's edge can appear in two blocks; the frame goes to the one in the day's
        // own month.
        if (own && date == marked) {
          frame_->setParent(cell);
          frame_->setGeometry(cell->rect());
          // Qt hides a widget when its parent changes, so the frame must be shown after the move.
          frame_->show();
        }
      }
    }
  }
}

}  // namespace calendar
