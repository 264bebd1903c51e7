/*
 * Computes pixel positions for the planner's day, week and month views, and which part of a text
 * fits; it draws nothing and keeps no layout between calls. `hourHeight` gives the scale and
 * `timeGrid` the area, which `columnFrames` divides through `gridSpans`. A timed block then gets
 * its stretch down the cell from `blockBand` and across it from `sideBySide` or `dayBlockAcross`.
 * Text is measured only through the caller's `TextWidth`, so the results depend on the font behind
 * that function.
 */
#include "calendar/planner/rules/planner_geometry.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace calendar {

// The last span takes the remainder of the division. 100 pixels from 0 in 7 columns make a step of
// 14: six spans of 15 at 0, 14, ... 70, and a last one of 16 at 84, which ends exactly at 100.
std::vector<Span> gridSpans(int start, int length, int count) {
  std::vector<Span> spans;
  // This return also protects `spans.back()` below, which needs at least one span from the loop.
  if (count <= 1) return {{start, length}};
  const int step = length / count;
  for (int index = 0; index < count - 1; ++index) spans.push_back({start + index * step, step + 1});
  const int lastStart = start + (count - 1) * step;
  const Span& before = spans.back();
  spans.push_back({lastStart, start + length - (before.start + before.length) + 1});
  return spans;
}

// 500 pixels over 12 hours are 41.67 each and give 41.7 with one decimal. An hour count below 1 is
// taken as 1, so the division stays defined.
double hourHeight(int gridHeight, int hours, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // A hair above the quotient, so that a half that division leaves a little below still rounds up.
  return std::floor(double(gridHeight) / std::max(1, hours) * scale + 0.5 + 1e-9) / scale;
}

QRect timeGrid(QSize dayArea, int rulerWidth, int headHeight) {
  return {rulerWidth, headHeight, std::max(100, dayArea.width() - rulerWidth - 1),
          std::max(100, dayArea.height() - headHeight)};
}

// Header and strip are placed from the top of the day area, the cell from the top of the grid. The
// strip therefore meets the cell only when `grid.top()` equals `headerHeight` + `fullDayHeight`
// and the rows start at 0.
std::vector<ColumnFrame> columnFrames(const QRect& grid, int count, int headerHeight, int fullDayHeight, Span rows) {
  std::vector<ColumnFrame> frames;
  for (const Span& across : gridSpans(grid.left(), grid.width(), count)) {
    frames.push_back({.header = {across.start, 0, across.length, headerHeight},
                      .strip = {across.start, headerHeight, across.length, fullDayHeight + 1},
                      .cell = {across.start, grid.top() + rows.start, across.length, rows.length}});
  }
  return frames;
}

// Multiplying before cutting to whole pixels keeps the error below one pixel on every hour: at
// 41.7 per hour, hour 3 lies at 125.1, so 125, and its caption 3 lower.
int hourCaptionTop(const QRect& grid, double hourHeight, int hour) { return grid.top() + int(hour * hourHeight) + 3; }

Span sideBySide(int cellWidth, int place, int places) {
  if (places <= 1) return {1, cellWidth};
  const int width = cellWidth / places;
  // With more places than pixels the parts would vanish, so such blocks cover one another at full
  // width instead.
  if (width == 0) return {1, cellWidth};
  return {1 + (place - 1) * width, width};
}

Span dayBlockAcross(DayBlocks look, int cellWidth, int place, int places) {
  if (look == DayBlocks::Extended) {
    const int narrow = int(0.65 * cellWidth);
    if (places <= 1) return {2, narrow};
    // In a column of 100 both blocks of a pair are 65 wide, at 1 and at 51, so they overlap in the
    // middle. Every place other than 1 goes to the right.
    return {place == 1 ? 1 : 1 + cellWidth / 2, narrow < 5 ? 20 : narrow};
  }
  // Part 0 stands for two cases that end alike, a block that is alone and a column with fewer
  // pixels than places.
  const int part = places <= 1 ? 0 : cellWidth / places;
  if (part == 0) return {look == DayBlocks::Rooms ? 2 : 1, cellWidth};
  // Later places start one pixel further left than in `sideBySide`: a column of 90 with 3 places
  // has them at 1, 30 and 60.
  return {place == 1 ? 1 : (place - 1) * part, part};
}

// Both heights are cut to whole pixels before they are compared. From 10 to 40 the top is 11; the
// plain height of 30 includes pixel 40, while `aboveEnd` gives 29 and stops at 39.
Span blockBand(double beginY, double endY, int minimum, bool aboveEnd) {
  const int begin = int(beginY);
  const int end = int(endY);
  const int top = begin + 1;
  if (aboveEnd) return {top, end - begin >= 5 ? end - begin - 1 : minimum};
  return {top, std::max(minimum, end - top + 1)};
}

QPoint fullDayPoint(int n) { return {2 + 10 * (n - 1), 4}; }

MonthCell monthCell(QSize cell, int appointments, bool extended) {
  MonthCell shown;
  const int blockWidth = cell.width() - 4;
  if (extended) {
    // A cell 110 high has room for 5.5 blocks, rounded to 6; appointments beyond the limit leave
    // no trace in the result.
    const int limit = int(std::lround(cell.height() / 20.0));
    for (int n = 1; n <= std::min(limit, appointments); ++n) shown.blocks.emplace_back(2, 20 * n, blockWidth, 20);
    return shown;
  }
  for (int n = 1; n <= appointments; ++n) {
    // At a height of 100 the fourth appointment still gets 80 / 4 = 20 and a block, the fifth gets
    // 16 and becomes the first point. Once a point exists, no further block follows.
    if (shown.points.empty() && std::lround((cell.height() - 20) / double(n)) >= 20) {
      shown.blocks.emplace_back(2, 21 * n, blockWidth, 20);
    } else {
      shown.points.push_back({20 + 10 * int(shown.points.size()), 6});
    }
  }
  return shown;
}

Span openColumn(int gridHeight, double hourHeight, int rulerFromMinute, int rulerHours, int fromMinute, int toMinute) {
  const int top = int((fromMinute - rulerFromMinute) * hourHeight / 60.0);
  // The height is the grid less the closed hours, not the open hours times the scale, so pixels
  // lost in rounding `hourHeight` stay in the column. A grid of 480 at 40 per hour with 2 hours
  // outside leaves 400.
  const double outside = rulerHours - (toMinute - fromMinute) / 60.0;
  return {top, std::max(0, int(gridHeight - outside * hourHeight))};
}

QRect workPlanMark(int columnWidth, double beginY, double endY, bool work) {
  const int width = work ? columnWidth / 10 : columnWidth / 2;
  const double height = endY - beginY;
  return {columnWidth - width, int(beginY), width, height <= 10 ? 10 : int(height)};
}

namespace {

/// The kinds that every column colours, and those that only the extended day view's employees know; by beginning.
using KindColours = std::vector<std::pair<QString, QColor>>;
const KindColours& absenceColours() {
  static const KindColours kinds{{"URLAUB", QColor(255, 255, 128)},
                                 {"SCHULE", QColor(128, 128, 255)},
                                 {"BILDUNG", QColor(128, 128, 255)},
                                 {"KRANK", QColor(255, 128, 128)},
                                 {"FEIERTAG", QColor(192, 192, 192)}};
  return kinds;
}
const KindColours& workColours() {
  static const KindColours kinds{
      {"ZEITAUSGL", QColor(192, 192, 255)}, {"ARBEIT", QColor(202, 255, 202)}, {"AZ-OKAY", QColor(202, 255, 202)}};
  return kinds;
}

// The first entry whose name begins the text wins, so longer kinds such as "URLAUB HALB" are
// coloured too. The text must already be in upper case.
std::optional<QColor> colourOfKind(const KindColours& kinds, const QString& upper) {
  for (const auto& [start, colour] : kinds) {
    if (upper.startsWith(start)) return colour;
  }
  return std::nullopt;
}

}  // namespace

PlanMark planMark(PlanColumn column, BreakPlace breaks, const QString& kind, int columnWidth, double beginY,
                  double endY) {
  const QString upper = kind.trimmed().toUpper();
  const bool extended = column == PlanColumn::ExtendedStaff;
  PlanMark mark;
  mark.colour =
      colourOfKind(absenceColours(), upper)
          .value_or(extended ? colourOfKind(workColours(), upper).value_or(QColor(212, 212, 212)) : QColor(Qt::white));
  // Unlike the colours, breaks must match as a whole word: "PAUSE 2" is not hatched.
  mark.hatched = column != PlanColumn::Room && QStringList{"FREI", "MITTAG", "PAUSE"}.contains(upper);
  if (extended) {
    const bool work = upper.startsWith("ARBEIT");
    mark.place = workPlanMark(columnWidth, beginY, endY, work);
    if (!work) mark.caption = upper;
    return mark;
  }
  // 10 pixels at the right edge, unless the second day view's employees lay it otherwise.
  const int top = int(beginY);
  // Entries that begin and end within the same pixel still get a visible height of 1.
  const int height = std::max(1, int(endY) - top);
  const auto across = [&](int left, int width) { return QRect(left, top, width, height); };
  mark.place = across(columnWidth - 10, 10);
  if (column == PlanColumn::Room) return mark;
  if (!mark.hatched) {
    const int width = std::max(1, columnWidth / 10);
    mark.place = across(columnWidth - width, width);
  } else if (breaks == BreakPlace::Across) {
    // The side margins are cut to whole pixels and the middle takes the rest: a width of 103 gives
    // 20 at the left and 63 for the bar.
    mark.place = across(columnWidth / 5, columnWidth - 2 * (columnWidth / 5));
  } else if (breaks == BreakPlace::MiddleBar) {
    mark.place = across(columnWidth / 2 - 15, 30);
  } else {
    mark.place = across(columnWidth - 15, 15);
  }
  return mark;
}

QString cutToWidth(const QString& text, int width, const TextWidth& widthOf) {
  if (widthOf(text) <= width) return text;
  const auto cutAt = [&](qsizetype kept) {
    QString cut = text.left(kept);
    while (cut.endsWith(' ')) cut.chop(1);
    return cut + QChar(0x2026);
  };
  if (widthOf(cutAt(0)) > width) return {};
  // A cut that keeps more letters is never narrower, so the longest that fits is found by halving: a week of many
  // appointments measures each title a few times rather than once for every letter that it loses.
  qsizetype fits = 0;
  // The full length counts as too wide because the whole text was measured above, and 0 as fitting
  // because "…" alone was. Every probe lies strictly between the two, so the loop ends with them
  // adjacent; 8 letters take three measurements.
  qsizetype tooWide = text.size();
  while (tooWide - fits > 1) {
    const qsizetype kept = fits + (tooWide - fits) / 2;
    (widthOf(cutAt(kept)) <= width ? fits : tooWide) = kept;
  }
  return cutAt(fits);
}

BlockCaption blockCaption(int width, const QString& time, const QString& title, int pictureWidth, int gap,
                          const TextWidth& widthOf) {
  // The room that a piece takes behind the ones before it: its own and, when something stands before it, a gap.
  const auto behind = [gap](int before, int piece) { return before == 0 ? piece : before + gap + piece; };
  const int timeWidth = time.isEmpty() ? 0 : widthOf(time);
  const int textWidth = title.isEmpty() ? timeWidth : behind(timeWidth, widthOf(title));
  // With a width of 100, a gap of 4, a time of 30, a title of 50 and a picture of 20, the text
  // needs 84 and the picture would make it 108, so only the picture is dropped.
  if (pictureWidth > 0 && behind(textWidth, pictureWidth) <= width) return {time, title, true};
  if (textWidth <= width) return {time, title, false};
  if (timeWidth > width) return {cutToWidth(time, width, widthOf), {}, false};
  // The room can be too small even for "…", or negative; `cutToWidth` then returns an empty title
  // and the time stands alone.
  const int titleRoom = timeWidth == 0 ? width : width - timeWidth - gap;
  return {time, cutToWidth(title, titleRoom, widthOf), false};
}

std::vector<int> lineHeights(int height, const std::vector<int>& needed) {
  const int total = std::accumulate(needed.begin(), needed.end(), 0);
  if (height >= total || needed.empty()) return needed;
  std::vector<int> sorted = needed;
  std::ranges::sort(sorted);
  const int count = int(sorted.size());
  // The cap that all lines at least as tall as it are cut to, and how many pixels it gives too many.
  int below = 0;
  int cap = 0;
  int used = 0;
  int index = 0;
  // Tries each height as the cap, smallest first, until the lines cut to it use up the space. For
  // 10, 20, 20 in 40 pixels, cap 10 uses 30 and cap 20 uses 50, which is 10 too many; the two tall
  // lines share that and become 15 each.
  while (index < count && used < std::max(height, 0)) {
    cap = sorted[index];
    used = below + cap * (count - index);
    below += cap;
    ++index;
  }
  // `index` is already one past the cap's line, hence the correction. When no space is left the
  // loop never runs and the divisor is count + 1, so it is never 0.
  const int items = count - (index - 1);
  const int deficit = used - std::max(height, 0);
  const int highest = cap - deficit / items;
  std::vector<int> heights;
  int rest = 0;
  for (int line : needed) {
    rest += deficit % items;
    const int extra = rest >= items ? 1 : 0;
    if (extra) rest -= items;
    heights.push_back(std::min(line, highest - extra));
  }
  return heights;
}

}  // namespace calendar
