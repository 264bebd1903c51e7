#pragma once

#include <QPixmap>
#include <QWidget>
#include <optional>

#include "calendar/planner/rules/shown_rows.h"

namespace calendar {

class PlannerView;

/// A day, or a day's column of one employee or room, on which blocks stand; the full-day strip is one too. It paints
/// its own lines and border, so it is a plain widget: a frame would be measured by the style sheet as it is made.
class PlannerCell : public QWidget {
 public:
  struct Marks {
    std::vector<std::pair<int, int>> hatched;  // opening periods, minutes after midnight
    std::vector<std::pair<int, int>> absent;  // work-plan marks
    std::vector<int> bars;  // blue bars at opening and closing
    bool timeLine = false;  // the present moment
    QColor timeLineColour = Qt::red;
    bool timeDot = false;  // a dot at the line's left end
  };

  PlannerCell(PlannerView& view, QDate day, QString column, bool fullDay, QWidget* parent);

  QDate day() const { return day_; }
  const QString& column() const { return column_; }
  bool isFullDay() const { return fullDay_; }
  void setMarks(Marks marks);
  void setBackground(const QColor& colour);
  /// The month view's number of the day, at the top right.
  void setDayNumber(const QString& number);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  /// The time under a point of the cell; none for a full-day strip and in the month.
  int minutesAt(const QPoint& point) const;

  PlannerView& view_;
  QDate day_;
  QString column_;
  bool fullDay_;
  Marks marks_;
  QColor background_ = Qt::white;
  QString dayNumber_;
};

/// An appointment on one of its days: time, title, colour bar and the customer's picture, within a frame in the text
/// colour; a full-day one or one that finds no room is a small point.
class AppointmentBlock : public QWidget {
 public:
  enum class Look { Block, Point, Line };
  AppointmentBlock(PlannerView& view, Entry entry, Look look, const QColor& fill, const QColor& strip, QWidget* parent);

  const Entry& entry() const { return entry_; }
  QString number() const { return entry_.row[Termin::termin_nr]; }
  void showSelection(bool selected);

  /// What a block shows of its texts: the begin time, the title and the second line, each as far as it fits, and
  /// whether the customer's picture stands at the right; none for a point.
  struct Caption {
    QString time;
    QString title;
    QString second;
    bool picture = false;
    bool operator==(const Caption&) const = default;
  };
  std::optional<Caption> caption() const;
  const QColor& strip() const { return strip_; }
  /// The frame's width in pixels: 2 when selected, else 1; none for a point.
  int lineWidth() const { return frameWidth_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  /// Moving a pressed block and letting it go over another day offers to move the appointment there.
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  /// Paints the colour bar and the texts itself: a block of labels would be polished by the style sheet label by
  /// label, and a week of all staff has hundreds of blocks.
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont captionFont() const;
  QRect textArea() const;
  int headHeight(int lineHeight) const;
  void takeColours(const QColor& fill, const QColor& strip);

  PlannerView& view_;
  Entry entry_;
  Look look_;
  QPoint pressed_;
  bool moving_ = false;
  QColor strip_;
  QPixmap picture_;
  /// The texts keep clear of the frame.
  int frameWidth_ = 0;
};

/// The blocks and points within a cell or view.
std::vector<AppointmentBlock*> blocksIn(const QWidget& parent);

/// A block's tooltip: title, the text where `withText`, kind, begin and end, each date with its time ("17.03.2026
/// 09:30"); empty without a title (and text). A vacation of the work plan has its title and kind.
QString describe(const Entry& entry, bool withText);

}  // namespace calendar
