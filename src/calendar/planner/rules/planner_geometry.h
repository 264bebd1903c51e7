#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

namespace calendar {

/// A stretch of pixels along one axis: a column's left edge and width, or a block's top and height.
struct Span {
  int start = 0;
  int length = 0;
  bool operator==(const Span&) const = default;
};

/// The columns (or rows) of a grid over `length` pixels from `start`: each but the last `length / count + 1` long and
/// one pixel over the next, so that neighbours share their border; the last reaches to the area's end, and a single one
/// is as long as the area.
std::vector<Span> gridSpans(int start, int length, int count);

/// Pixels per hour of a time grid `gridHeight` high over `hours` hours, rounded half up to `decimals` places: the day
/// views take one, the week two.
double hourHeight(int gridHeight, int hours, int decimals);

/// The time grid of a day or week view in its day area: right of the ruler and below the head, which is the row of
/// captions and the full-day row, down to the area's bottom and to a pixel short of its right edge; at least 100 by
/// 100.
QRect timeGrid(QSize dayArea, int rulerWidth, int headHeight);

/// A column of a time grid: its caption in the row of captions at the top, its full-day strip below that, a pixel
/// higher than its row so that it meets the cell, and its cell of hours.
struct ColumnFrame {
  QRect header;
  QRect strip;
  QRect cell;
  bool operator==(const ColumnFrame&) const = default;
};
/// The grid's columns side by side as `gridSpans` lays them, each cell over the `rows` of the grid's height.
std::vector<ColumnFrame> columnFrames(const QRect& grid, int count, int headerHeight, int fullDayHeight, Span rows);

/// The top of an hour's caption on the ruler, the hours counted from the grid's first.
int hourCaptionTop(const QRect& grid, double hourHeight, int hour);

/// Across its cell a timed block stands alone from 1 over the whole width, or as one of `places` equal parts: width
/// W / places, left 1 + (place - 1) × width. A part that comes out 0 wide takes the whole width.
Span sideBySide(int cellWidth, int place, int places);

/// How a day view lays its timed blocks across their column.
enum class DayBlocks {
  /// Alone the column's width from 1; side by side in equal parts, the first at 1 and the others at the part times
  /// their place less one, so that a pair lies at 1 and at half the width.
  Plain,
  /// Rooms: alone the column's width from 2; side by side as plain ones.
  Rooms,
  /// The extended staff columns: alone 0.65 of the width from 2, so that the column can still be pointed at;
  /// overlapping ones 0.65 of it (20 when that is below 5) at 1 on the left or at 1 + half the width on the right.
  Extended,
};
Span dayBlockAcross(DayBlocks look, int cellWidth, int place, int places);

/// Down its cell a timed block runs from a pixel below its begin's height. The plain views draw it to the line of its
/// end, at least `minimum` high; the extended week ends it a pixel above, once the two heights lie 5 pixels apart.
Span blockBand(double beginY, double endY, int minimum, bool aboveEnd);

/// The place of the n-th point (from 1) in a full-day strip.
QPoint fullDayPoint(int n);

/// What a month cell shows of its appointments, in their order: the first as blocks, the rest as points (plain) or
/// not at all (extended).
struct MonthCell {
  std::vector<QRect> blocks;
  std::vector<QPoint> points;
};
/// The plain month puts the n-th appointment in a block at 21 × n while (height − 20) / n, rounded, stays at least 20,
/// and from then on every one in a point at 20, 30, ... The extended month takes height / 20, rounded, blocks at 20 ×
/// n.
MonthCell monthCell(QSize cell, int appointments, bool extended);

/// The time column of the extended day view within the grid below the head: from the opening less the added hours to
/// the closing plus them, on a ruler that begins at `rulerFromMinute`. Both are `gridHeight` − the hours outside it.
Span openColumn(int gridHeight, double hourHeight, int rulerFromMinute, int rulerHours, int fromMinute, int toMinute);

/// A work-plan entry in a column of the extended day view, from the heights of its begin and end: at the column's right
/// edge, a tenth of the column wide for plain work and half of it for every other kind, and at least 10 high.
QRect workPlanMark(int columnWidth, double beginY, double endY, bool work);

/// The day columns that show work-plan entries, each in a way of its own.
enum class PlanColumn {
  /// The extended day view's employees: more kinds have a colour, plain work is narrow, and the kind is written on it.
  ExtendedStaff,
  /// The second day view's employees: a tenth of the column wide, and a break where the firm puts it.
  Staff,
  /// Rooms: 10 pixels wide, every kind.
  Room,
};
/// Where the firm puts a break in a column of the second day view: 15 pixels at the right edge, a bar of 30 in the
/// middle, or across the middle three fifths.
enum class BreakPlace { RightEdge, MiddleBar, Across };

/// The mark of a work-plan entry in a day column, at the right edge unless it is a break that lies elsewhere.
struct PlanMark {
  QRect place;
  QColor colour;  // the kind's; white or grey for kinds that have none
  bool hatched = false;  // a break ("FREI", "MITTAG", "PAUSE"), outside the rooms
  QString caption;  // the kind, written on the mark; empty for none
  bool operator==(const PlanMark&) const = default;
};
/// The mark of an entry of a kind (`arbart`), from the heights of its begin and end in a column so wide.
PlanMark planMark(PlanColumn column, BreakPlace breaks, const QString& kind, int columnWidth, double beginY,
                  double endY);

/// The heights of a block's text lines, top to bottom, that need `needed` pixels each, in a column `height` pixels
/// high: each its own where they fit; otherwise the tallest give up pixels first, down to equal shares.
std::vector<int> lineHeights(int height, const std::vector<int>& needed);

/// The width in pixels of a text in the font that shows it.
using TextWidth = std::function<int(const QString&)>;

/// The text cut at its end so that it and "…" fit into `width`; whole when it fits, empty when not even "…" does.
QString cutToWidth(const QString& text, int width, const TextWidth& widthOf);

/// The head line of a timed block: its begin time, its title and, for a customer's appointment, the customer's picture
/// at the right.
struct BlockCaption {
  QString time;
  QString title;
  bool picture = false;
  bool operator==(const BlockCaption&) const = default;
};
/// What of time, title and picture (`pictureWidth` 0 when there is none) a line `width` pixels wide shows, with `gap`
/// pixels between neighbours: the text comes first, so the picture goes first, then the title is cut with "…" while
/// the time stays whole, and only a line too narrow for the time cuts that too.
BlockCaption blockCaption(int width, const QString& time, const QString& title, int pictureWidth, int gap,
                          const TextWidth& widthOf);

}  // namespace calendar
