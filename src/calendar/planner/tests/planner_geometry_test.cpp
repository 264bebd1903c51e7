/*
 * Checks the arithmetic that places the calendar planner on screen, one function at a time: grid
 * columns and hours, the bands and shares of blocks, month cells, work plan marks and captions cut
 * to their width. Most tests run a table of cases through one function and compare exact pixels,
 * so a change of rounding shows at once. Minutes become pixels through HourGrid::yOf, and
 * blockBand and workPlanMark take those results, so they inherit whatever the hour height was
 * rounded to. Text is measured through a callback, which lets the captions be tested with invented
 * letter widths as well as with a real font.
 */
#include <gmock/gmock.h>

#include <QFontMetrics>

#include "calendar/planner/rules/grid.h"
#include "calendar/planner/rules/planner_geometry.h"

namespace calendar {
namespace {

// Each column but the last is one pixel wider than its step, so that neighbours draw the same
// border line: 900 / 3 gives steps of 300 and widths of 301. The last one takes what integer
// division leaves over: 906 / 7 is 129, six steps end at 774, and 132 pixels remain.
TEST(PlannerGeometry, ColumnsShareTheirBorderAndTheLastEndsAtTheArea) {
  struct Case {
    int left, width, count;
    std::vector<Span> columns;
  };
  const std::vector<Case> cases{
      {100, 900, 3, {{100, 301}, {400, 301}, {700, 300}}},  // two rooms and the spare column
      {100, 800, 4, {{100, 201}, {300, 201}, {500, 201}, {700, 200}}},
      {0, 600, 4, {{0, 151}, {150, 151}, {300, 151}, {450, 150}}},  // three employees and "Allgemein"
      {10, 600, 1, {{10, 600}}},
      {0, 906, 7, {{0, 130}, {129, 130}, {258, 130}, {387, 130}, {516, 130}, {645, 130}, {774, 132}}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(gridSpans(test.left, test.width, test.count), test.columns) << test.width << "/" << test.count;
  }
}

TEST(PlannerGeometry, AGridLiesBelowItsHeadRightOfTheRulerAndItsColumnsHaveCaptionStripAndCell) {
  // The width loses the ruler and one more pixel, 900 - 44 - 1 = 855, while the height loses just
  // the head, 758 - 38 = 720.
  EXPECT_EQ(timeGrid({900, 758}, 44, 38), QRect(44, 38, 855, 720));
  EXPECT_EQ(timeGrid({120, 90}, 44, 38), QRect(44, 38, 100, 100)) << "at least 100 by 100";
  const QRect grid(44, 38, 600, 562);
  struct Case {
    // Start and length within the grid, not within the window: a start of 75 puts the cell at 38 +
    // 75 = 113.
    int count;
    Span rows;
    std::vector<ColumnFrame> columns;
  };
  const std::vector<Case> cases{
      {1, {0, 562}, {{{44, 0, 600, 22}, {44, 22, 600, 17}, {44, 38, 600, 562}}}},
      {4,
       {75, 285},  // the extended day's open hours
       {{{44, 0, 151, 22}, {44, 22, 151, 17}, {44, 113, 151, 285}},
        {{194, 0, 151, 22}, {194, 22, 151, 17}, {194, 113, 151, 285}},
        {{344, 0, 151, 22}, {344, 22, 151, 17}, {344, 113, 151, 285}},
        {{494, 0, 150, 22}, {494, 22, 150, 17}, {494, 113, 150, 285}}}},
  };
  // The head is stacked upwards from the grid's top at 38: 22 pixels of caption from 0, then the
  // strip of 16 from 22. The strip comes out 17 high because it shares a line with the cell, just
  // as neighbouring columns share theirs.
  for (const Case& test : cases) EXPECT_EQ(columnFrames(grid, test.count, 22, 16, test.rows), test.columns);
  // The caption stands 3 pixels below its hour's line. For the third hour that is 38 + 120.3 + 3,
  // cut to 161.
  EXPECT_EQ(hourCaptionTop(grid, 40.1, 0), 41);
  EXPECT_EQ(hourCaptionTop(grid, 40.1, 3), 161);
}

TEST(PlannerGeometry, OverlappingBlocksShareTheirCellInEqualParts) {
  struct Case {
    int place, places;
    Span across;
  };
  // A 09:00-12:00, B 09:30-10:00, C 10:30-11:00 in three places, D 13:00-14:00 and E 13:30-14:30 in two.
  const std::vector<Case> cases{{1, 3, {1, 40}}, {2, 3, {41, 40}}, {3, 3, {81, 40}},
                                {1, 2, {1, 60}}, {2, 2, {61, 60}}, {1, 1, {1, 120}}};
  // Places count from 1, and each begins where the one before it ends: 120 / 3 = 40 gives starts
  // of 1, 41 and 81.
  for (const Case& test : cases) {
    EXPECT_EQ(sideBySide(120, test.place, test.places), test.across) << test.place << "/" << test.places;
  }
  // Integer division makes 3 / 4 a part of 0, which would leave the block invisible.
  EXPECT_EQ(sideBySide(3, 2, 4), (Span{1, 3})) << "a part 0 wide takes the whole cell";
}

// The three looks differ by single pixels on purpose of the tables here. In a plain pair the
// second block starts at 129 / 2 = 64 and not at 65, so it touches the last pixel of the first.
// Extended blocks stay 65 percent of the column wide even in a pair, 130 of 200, so the right one
// from 101 covers part of the left one. They also keep at least 20 pixels, as the 6 pixel column
// shows.
TEST(PlannerGeometry, DayBlocksTakeTheirColumnAsEachDayViewLaysThem) {
  struct Case {
    DayBlocks look;
    int width, place, places;
    Span across;
  };
  const std::vector<Case> cases{
      {DayBlocks::Plain, 129, 1, 1, {1, 129}},  // alone the whole cell
      {DayBlocks::Plain, 129, 1, 2, {1, 64}},  // a pair at 1 and at half the width
      {DayBlocks::Plain, 129, 2, 2, {64, 64}},
      {DayBlocks::Plain, 120, 3, 3, {80, 40}},  // more of them each in a place of their own
      {DayBlocks::Plain, 3, 2, 4, {1, 3}},  // a part 0 wide takes the whole cell
      {DayBlocks::Rooms, 172, 1, 1, {2, 172}},
      {DayBlocks::Rooms, 172, 2, 2, {86, 86}},
      {DayBlocks::Extended, 200, 1, 1, {2, 130}},
      {DayBlocks::Extended, 200, 1, 2, {1, 130}},  // left, grey
      {DayBlocks::Extended, 200, 2, 2, {101, 130}},  // right, over the left one's end
      {DayBlocks::Extended, 6, 2, 2, {4, 20}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(dayBlockAcross(test.look, test.width, test.place, test.places), test.across)
        << int(test.look) << ": " << test.width << ", " << test.place << "/" << test.places;
  }
}

// The quotient is rounded to the given number of decimals, which decides where every later line
// falls: 562 / 14 is 40.142 and becomes 40.1, 522 / 14 is 37.2857 and becomes 37.29 with two
// decimals. Zero hours must not divide; the whole grid height comes back instead.
TEST(PlannerGeometry, AnHourIsTheGridBelowTheHeadOverTheHoursRounded) {
  struct Case {
    int gridHeight, hours, decimals;
    double hourHeight;
  };
  const std::vector<Case> cases{
      {758 - 22 - 16, 12, 1, 60},  // hours 7 to 19
      {600 - 22 - 16, 14, 1, 40.1},
      {420, 14, 1, 30},
      {560 - 38, 14, 2, 37.29},  // the week
      {6 * 41 + 3, 6, 1, 41.5},  // a half rounds up
      {100, 0, 1, 100},
  };
  for (const Case& test : cases) {
    EXPECT_DOUBLE_EQ(hourHeight(test.gridHeight, test.hours, test.decimals), test.hourHeight) << test.gridHeight;
  }
  // Ties the hour height to a block's position: 10:20 is 200 minutes after 7:00, at 60 pixels an
  // hour that is 200, and a block starts one pixel below its line.
  const HourGrid day{.fromHour = 7, .toHour = 19, .hourHeight = hourHeight(758 - 38, 12, 1)};
  EXPECT_EQ(blockBand(day.yOf(10 * 60 + 20), day.yOf(11 * 60), 10, false).start, 201) << "10:20";
}

// At 40 pixels an hour from 8:00, 9:30 lies at 60 and 10:15 at 90, which gives a start of 61 and a
// height of 30. Five minutes are barely over 3 pixels, so the minimum height decides. The pixel
// taken off by aboveEnd does not push a block below that minimum: the last case keeps its 20.
TEST(PlannerGeometry, BlocksRunToTheirEndOrAPixelAboveIt) {
  const HourGrid hours{.fromHour = 8, .toHour = 20, .hourHeight = 40};
  struct Case {
    int from, to, minimum;
    bool aboveEnd;
    Span down;
  };
  const std::vector<Case> cases{
      {9 * 60 + 30, 10 * 60 + 15, 10, false, {61, 30}},  // the day view
      {9 * 60, 9 * 60 + 5, 10, false, {41, 10}},
      {10 * 60, 10 * 60 + 5, 20, false, {81, 20}},  // the week
      {9 * 60, 10 * 60, 20, true, {41, 39}},  // the extended week: an hour less a pixel
      {9 * 60, 9 * 60 + 5, 20, true, {41, 20}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(blockBand(hours.yOf(test.from), hours.yOf(test.to), test.minimum, test.aboveEnd), test.down)
        << test.from << "-" << test.to;
  }
}

// Normal blocks step by 21 from 21, and one is placed only if its top lies inside the cell: at
// height 80 the tops 21, 42 and 63 fit, 84 does not, and the two appointments left over become
// points 10 pixels apart. Extended blocks step by 20 without points, and the last may start on or
// past the bottom edge, as 80 does at height 80 and 100 at height 90.
TEST(PlannerGeometry, AMonthCellTakesBlocksUntilItIsFull) {
  struct Case {
    QSize cell;
    int appointments;
    bool extended;
    std::vector<int> blockTops;
    std::vector<QPoint> points;
  };
  const std::vector<Case> cases{
      {{120, 80}, 5, false, {21, 42, 63}, {{20, 6}, {30, 6}}},
      {{120, 105}, 6, false, {21, 42, 63, 84}, {{20, 6}, {30, 6}}},
      {{120, 80}, 5, true, {20, 40, 60, 80}, {}},
      {{120, 90}, 6, true, {20, 40, 60, 80, 100}, {}},
      {{120, 80}, 2, true, {20, 40}, {}},
  };
  for (const Case& test : cases) {
    const MonthCell shown = monthCell(test.cell, test.appointments, test.extended);
    std::vector<int> tops;
    for (const QRect& block : shown.blocks) {
      tops.push_back(block.top());
      EXPECT_EQ(block, QRect(2, block.top(), 116, 20));
    }
    EXPECT_EQ(tops, test.blockTops) << test.cell.height() << (test.extended ? " extended" : "");
    EXPECT_EQ(shown.points, test.points) << test.cell.height();
  }
}

// The span is the opening measured from the ruler's first hour: 8:30 is 2.5 hours after 6:00, so
// 75 pixels at 30 an hour, and 9.5 open hours make 285. With 41.3 an hour the same times give
// 103.25 and 392.35, both cut to whole pixels.
TEST(PlannerGeometry, TheExtendedDayColumnCoversTheWidenedOpening) {
  struct Case {
    int gridHeight;
    double hourHeight;
    int rulerFrom, rulerHours, from, to;
    Span column;
  };
  const std::vector<Case> cases{
      {420, 30, 6 * 60, 14, 8 * 60 + 30, 18 * 60, {75, 285}},  // 6 to 20, open 8:30 to 18:00
      {540, 30, 4 * 60, 18, 6 * 60 + 30, 20 * 60, {75, 405}},  // the same two hours wider
      {578, 41.3, 6 * 60, 14, 8 * 60 + 30, 18 * 60, {103, 392}},
      {420, 30, 6 * 60, 14, 6 * 60, 20 * 60, {0, 420}},  // opened to the whole day
  };
  for (const Case& test : cases) {
    EXPECT_EQ(openColumn(test.gridHeight, test.hourHeight, test.rulerFrom, test.rulerHours, test.from, test.to),
              test.column)
        << test.gridHeight;
  }
}

TEST(PlannerGeometry, WorkPlanMarksStandAtTheRightEdge) {
  // With topMinute set, positions count from 6:30 and not from fromHour, so 12:00 lies at 5.5 * 30
  // = 165.
  const HourGrid hours{.fromHour = 6, .toHour = 20, .hourHeight = 30, .topMinute = 6 * 60 + 30};
  EXPECT_EQ(workPlanMark(120, hours.yOf(12 * 60), hours.yOf(12 * 60 + 45), false), QRect(60, 165, 60, 22));
  // A quarter of an hour would be 7.5 pixels high, so the minimum of 10 applies.
  EXPECT_EQ(workPlanMark(120, hours.yOf(12 * 60), hours.yOf(12 * 60 + 15), false), QRect(60, 165, 60, 10));
  // The last argument selects the narrow mark, a tenth of the column at its right edge, instead of
  // the right half.
  EXPECT_EQ(workPlanMark(120, hours.yOf(9 * 60), hours.yOf(17 * 60), true), QRect(108, 75, 12, 240));
  EXPECT_EQ(fullDayPoint(3), QPoint(22, 4));
}

// The column type decides the shape and the kind decides the colour. An extended staff column
// gives half its width and a caption in capitals to every kind here but "Arbeit", and its breaks
// ignore BreakPlace. A staff column shows a tenth of its width without text, at least one pixel,
// while a break takes an eighth at the right edge, a quarter in the middle or 60 percent across:
// 15, 30 and 72 of 120. A room column uses 10 pixels and does not treat "Mittag" as a break.
TEST(PlannerGeometry, WorkPlanEntriesAreMarkedAsTheirColumnAndFirmWantIt) {
  const QColor yellow(255, 255, 128), red(255, 128, 128), green(202, 255, 202), grey(212, 212, 212), white(Qt::white);
  struct Case {
    PlanColumn column;
    BreakPlace breaks;
    QString kind;
    int width;
    PlanMark mark;
  };
  // From 75.5 to 120.9 pixels down the column.
  const std::vector<Case> cases{
      {PlanColumn::ExtendedStaff, BreakPlace::RightEdge, "Urlaub ", 120, {{60, 75, 60, 45}, yellow, false, "URLAUB"}},
      {PlanColumn::ExtendedStaff, BreakPlace::RightEdge, "Arbeit", 120, {{108, 75, 12, 45}, green, false, ""}},
      {PlanColumn::ExtendedStaff, BreakPlace::RightEdge, "AZ-okay", 120, {{60, 75, 60, 45}, green, false, "AZ-OKAY"}},
      {PlanColumn::ExtendedStaff, BreakPlace::Across, "Pause", 120, {{60, 75, 60, 45}, grey, true, "PAUSE"}},
      {PlanColumn::ExtendedStaff,
       BreakPlace::RightEdge,
       "Fortbildung",
       120,
       {{60, 75, 60, 45}, grey, false, "FORTBILDUNG"}},
      {PlanColumn::Staff, BreakPlace::RightEdge, "Krankenstand", 120, {{108, 75, 12, 45}, red, false, ""}},
      {PlanColumn::Staff, BreakPlace::RightEdge, "Arbeit", 120, {{108, 75, 12, 45}, white, false, ""}},
      {PlanColumn::Staff, BreakPlace::RightEdge, "Urlaub", 5, {{4, 75, 1, 45}, yellow, false, ""}},
      {PlanColumn::Staff, BreakPlace::RightEdge, "Mittag", 120, {{105, 75, 15, 45}, white, true, ""}},
      {PlanColumn::Staff, BreakPlace::MiddleBar, "Frei", 120, {{45, 75, 30, 45}, white, true, ""}},
      {PlanColumn::Staff, BreakPlace::Across, "Pause", 120, {{24, 75, 72, 45}, white, true, ""}},
      {PlanColumn::Staff, BreakPlace::Across, "Pausen", 120, {{108, 75, 12, 45}, white, false, ""}},  // no break
      {PlanColumn::Room, BreakPlace::Across, "Mittag", 172, {{162, 75, 10, 45}, white, false, ""}},
      {PlanColumn::Room, BreakPlace::RightEdge, "Krank", 172, {{162, 75, 10, 45}, red, false, ""}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(planMark(test.column, test.breaks, test.kind, test.width, 75.5, 120.9), test.mark)
        << int(test.column) << " " << test.kind.toStdString() << " " << test.width;
  }
  EXPECT_EQ(planMark(PlanColumn::Room, BreakPlace::RightEdge, "Urlaub", 172, 75.5, 75.9).place, QRect(162, 75, 10, 1))
      << "at least a pixel high";
}

TEST(PlannerGeometry, ANarrowBlockKeepsItsTextBeforeItsPicture) {
  // Each character counts 6 pixels, the ellipsis too, so that the limits can be worked out by
  // hand.
  const TextWidth sixEach = [](const QString& text) { return 6 * int(text.size()); };
  struct Case {
    int width;
    QString time, title;
    BlockCaption shown;
  };
  // "14:00" is 30 pixels wide, "Eder Johanna" 72, the picture 11, with 2 between neighbours.
  const std::vector<Case> cases{
      {117, "14:00", "Eder Johanna", {"14:00", "Eder Johanna", true}},
      {116, "14:00", "Eder Johanna", {"14:00", "Eder Johanna", false}},
      {104, "14:00", "Eder Johanna", {"14:00", "Eder Johanna", false}},
      {103, "14:00", "Eder Johanna", {"14:00", "Eder Johan…", false}},
      {68, "14:00", "Eder Johanna", {"14:00", "Eder…", false}},  // no blank before the sign
      {46, "14:00", "Eder Johanna", {"14:00", "E…", false}},
      {38, "14:00", "Eder Johanna", {"14:00", "…", false}},
      {37, "14:00", "Eder Johanna", {"14:00", "", false}},
      {30, "14:00", "Eder Johanna", {"14:00", "", false}},
      {29, "14:00", "Eder Johanna", {"14:…", "", false}},
      {5, "14:00", "Eder Johanna", {"", "", false}},
      {50, "", "Vertreterbesuch", {"", "Vertret…", false}},  // a full-day one has no time
      {50, "", "", {"", "", true}},
  };
  // Space is given up in a fixed order: picture, end of the title, whole title, end of the time.
  // All of it needs 30 + 2 + 72 + 2 + 11 = 117, and without the picture 104 is enough. At 103 the
  // title has 71 pixels left, room for 11 characters with the sign; at 37 it has 5, less than the
  // sign itself, so it vanishes.
  for (const Case& test : cases) {
    EXPECT_EQ(blockCaption(test.width, test.time, test.title, 11, 2, sixEach), test.shown) << test.width;
  }
  EXPECT_EQ(blockCaption(100, "14:00", "Eder", 0, 2, sixEach), (BlockCaption{"14:00", "Eder", false})) << "no customer";

  // A long title in a narrow block is measured a few times, not once for each letter that it loses.
  int measurements = 0;
  const TextWidth counted = [&](const QString& text) {
    ++measurements;
    return sixEach(text);
  };
  const QString longTitle = QString("Anpassung Hörsystem beidseitig ").repeated(8);
  EXPECT_EQ(cutToWidth(longTitle, 40, counted), "Anpas…");
  // The title has 248 characters, so halving the range needs about 8 measurements, whereas
  // dropping letters singly would take more than 200.
  EXPECT_LE(measurements, 12);

  // Two appointments side by side in a day 140 wide leave a head line of some 60 pixels in the blocks' font.
  QFont small = QGuiApplication::font();
  small.setPointSize(7);
  // Font metrics need a running QGuiApplication, so this part depends on the test program creating
  // one.
  const QFontMetrics metrics(small);
  const TextWidth measured = [&](const QString& text) { return metrics.horizontalAdvance(text); };
  // Real letter widths differ between machines, so the checks below ask for the shape of the
  // result and for its fit, not for an exact title.
  const BlockCaption narrow = blockCaption(60, "14:00", "Eder Johanna", 11, 2, measured);
  EXPECT_EQ(narrow.time, "14:00");
  EXPECT_TRUE(narrow.title.endsWith(QChar(0x2026))) << narrow.title.toStdString();
  EXPECT_FALSE(narrow.picture);
  EXPECT_LE(measured(narrow.time) + 2 + measured(narrow.title), 60);
}

}  // namespace
}  // namespace calendar

TEST(PlannerGeometry, LinesTooTallForTheirBlockGiveUpPixelsTallestFirst) {
  struct Case {
    int height;
    std::vector<int> needed;
    std::vector<int> heights;
  };
  for (const Case& c : std::vector<Case>{{40, {11, 10}, {11, 10}},
                                         {21, {11, 10}, {11, 10}},
                                         {20, {11, 10}, {10, 10}},
                                         {15, {11, 10}, {8, 7}},
                                         {18, {11, 11}, {9, 9}},
                                         {6, {11}, {6}},
                                         {0, {11, 10}, {0, 0}}})
    EXPECT_EQ(calendar::lineHeights(c.height, c.needed), c.heights) << c.height;
}
