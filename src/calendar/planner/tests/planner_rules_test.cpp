/*
 * Checks the rules that turn stored appointments into what the planner shows. The first tests work
 * on rows and entries built in memory: which days a series falls on, what a filter text means, how
 * overlapping entries share a column, and how times and captions are written. The ShownRows tests
 * insert rows into the sample shop's database and read them back with entriesIn, which yields one
 * Entry for each day shown, with its minutes and staff; columnsOf then finds the columns for such
 * an entry. The last test covers the names of staff groups. Tests that use the sample shop must
 * tell their own rows from those already in it.
 */
#include <gmock/gmock.h>

#include "calendar/planner/rules/grid.h"
#include "calendar/planner/rules/layout.h"
#include "calendar/planner/rules/series.h"
#include "calendar/planner/rules/shown_rows.h"
#include "calendar/planner/rules/staff_groups.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/tables/calendar/arbeitsplan.h"
#include "data/tables/calendar/loschtermine.h"
#include "data/tables/calendar/teiltermin.h"
#include "data/tables/frame/employ.h"
#include "data/tables/frame/popdat.h"
#include "shop/test_shop.h"

namespace calendar {
namespace {

// Builds the row in memory only, since occursOn needs nothing from the database. The same date for
// begin and end stands for a series without an end, which several cases below rely on.
Row<Termin> series(const QString& freq, QDate begin, QDate end, const QString& byday = {}, const QString& interval = {},
                   const QString& monthdays = {}) {
  return Row<Termin>({Termin::freq.to(freq), Termin::begindat.to(begin), Termin::enddat.to(end),
                      Termin::byday.to(byday), Termin::intervall.to(interval), Termin::bymonthday.to(monthdays)});
}

// Asks occursOn about every day of the range, both ends included. Ranges that start before the
// series or run past its end therefore test its limits as well.
QList<QDate> occurrences(const Row<Termin>& row, QDate from, QDate to) {
  QList<QDate> days;
  for (QDate day = from; day <= to; day = day.addDays(1)) {
    if (occursOn(row, day)) days << day;
  }
  return days;
}

TEST(Series, FindsOrdinalWeekdaysAndMonths) {
  struct Case {
    int month, year;
    QString byday;
    int day;
  };
  // May 2024 begins on a Wednesday, so its Mondays are 6, 13, 20 and 27, and its Fridays run to
  // 31. Negative ordinals count back from the month's end. The German code DI is read like TU, and
  // a fifth Thursday that April lacks or an unknown code gives 0 rather than a day.
  for (const Case& c : std::vector<Case>{{5, 2024, "3MO", 20},
                                         {5, 2024, "-2FR", 24},
                                         {5, 2024, "-1FR", 31},
                                         {7, 2024, "BYDAY=1MO", 1},
                                         {4, 2024, "5TH", 0},
                                         {5, 2024, "3DI", 21},
                                         {5, 2024, "3TU", 21},
                                         {5, 2024, "3XX", 0}}) {
    EXPECT_EQ(ordinalWeekday(c.month, c.year, c.byday), c.day) << c.byday.toStdString();
  }
  // Only the calendar month counts, not the days passed: one day from 31 January to 1 February is
  // already a month, and 15 March to 10 January is ten although the tenth is not complete.
  EXPECT_EQ(monthsBetween({2024, 1, 31}, {2024, 2, 1}), 1);
  EXPECT_EQ(monthsBetween({2024, 3, 15}, {2024, 3, 15}), 0);
  EXPECT_EQ(monthsBetween({2024, 3, 15}, {2025, 1, 10}), 10);
}

// The weekly cases hold the least obvious rules. A single weekday code is ignored in favour of the
// begin's weekday, while several codes add their days to it. Intervals count calendar weeks from
// Monday: from Thursday 5 March 2026 with interval 2, the 9th and 10th drop out, but Monday 16
// March counts although only 11 days have passed. Days before the begin never appear, even if they
// lie in its week.
TEST(Series, ExpandsEachKindWithItsIntervalAndEnd) {
  const QDate none;
  struct Case {
    // Printed when a case fails, as the rows themselves would say little.
    const char* what;
    Row<Termin> row;
    QDate from, to;
    QList<QDate> days;
  };
  const std::vector<Case> cases{
      {"daily every third day, bounded",
       series("DAILY", {2024, 3, 1}, {2024, 3, 7}, {}, "INTERVAL=3"),
       {2024, 2, 28},
       {2024, 3, 12},
       {{2024, 3, 1}, {2024, 3, 4}, {2024, 3, 7}}},
      {"weekly from Wednesday on Monday and Wednesday",
       series("WEEKLY", {2024, 5, 8}, {2024, 5, 8}, "BYDAY=MO,WE"),
       {2024, 5, 6},
       {2024, 5, 15},
       {{2024, 5, 8}, {2024, 5, 13}, {2024, 5, 15}}},
      {"weekly every second week",
       series("WEEKLY", {2024, 5, 6}, {2024, 5, 6}, {}, "INTERVAL=2"),
       {2024, 5, 6},
       {2024, 5, 27},
       {{2024, 5, 6}, {2024, 5, 20}}},
      {"weekly with one code keeps its weekday",
       series("WEEKLY", {2024, 5, 6}, {2024, 5, 6}, "BYDAY=WE"),
       {2024, 5, 6},
       {2024, 5, 15},
       {{2024, 5, 6}, {2024, 5, 13}}},
      {"weekly from Monday on Tuesday and Thursday keeps its Monday",
       series("WEEKLY", {2026, 3, 2}, {2026, 3, 2}, "BYDAY=DI,DO"),
       {2026, 2, 23},
       {2026, 3, 13},
       {{2026, 3, 2}, {2026, 3, 3}, {2026, 3, 5}, {2026, 3, 9}, {2026, 3, 10}, {2026, 3, 12}}},
      {"weekly from Thursday on Monday and Tuesday, every second week until its end",
       series("WEEKLY", {2026, 3, 5}, {2026, 3, 26}, "BYDAY=MO,TU", "INTERVAL=2"),
       {2026, 3, 1},
       {2026, 4, 5},
       {{2026, 3, 5}, {2026, 3, 16}, {2026, 3, 17}, {2026, 3, 19}}},
      {"weekly extra days end with the series",
       series("WEEKLY", {2024, 5, 6}, {2024, 5, 13}, "BYDAY=MO,FR"),
       {2024, 5, 6},
       {2024, 5, 20},
       {{2024, 5, 6}, {2024, 5, 10}, {2024, 5, 13}}},
      {"monthly 3MO every second month until its end, the end included",
       series("MONTHLY", {2024, 1, 15}, {2024, 5, 20}, "3MO", "INTERVAL=2"),
       {2024, 1, 1},
       {2024, 7, 31},
       {{2024, 1, 15}, {2024, 3, 18}, {2024, 5, 20}}},
      {"monthly on the last Thursday until the last Thursday of December",
       series("MONTHLY", {2026, 11, 26}, {2026, 12, 31}, "BYDAY=-1TH"),
       {2026, 11, 1},
       {2027, 1, 31},
       {{2026, 11, 26}, {2026, 12, 31}}},
      {"monthly on every Friday ends with its end",
       series("MONTHLY", {2024, 5, 1}, {2024, 5, 10}, "FR"),
       {2024, 5, 1},
       {2024, 5, 31},
       {{2024, 5, 3}, {2024, 5, 10}}},
      {"monthly by day numbers",
       series("MONTHLY", {2024, 5, 1}, {2024, 5, 1}, {}, {}, "BYMONTHDAY=19,04,12"),
       {2024, 5, 1},
       {2024, 5, 31},
       {{2024, 5, 4}, {2024, 5, 12}, {2024, 5, 19}}},
      {"monthly by day numbers every second month until its end",
       series("MONTHLY", {2024, 1, 1}, {2024, 6, 30}, {}, "INTERVAL=2", "BYMONTHDAY=4"),
       {2024, 1, 1},
       {2024, 8, 31},
       {{2024, 1, 4}, {2024, 3, 4}, {2024, 5, 4}}},
      {"monthly by day numbers honours its end",
       series("MONTHLY", {2024, 5, 1}, {2024, 5, 10}, {}, {}, "4,19"),
       {2024, 5, 1},
       {2024, 6, 30},
       {{2024, 5, 4}}},
      {"monthly without ordinal on every such weekday",
       series("MONTHLY", {2024, 5, 1}, {2024, 5, 1}, "FR"),
       {2024, 5, 1},
       {2024, 5, 14},
       {{2024, 5, 3}, {2024, 5, 10}}},
      {"yearly from 29 February",
       series("YEARLY", {2024, 2, 29}, {2024, 2, 29}),
       {2024, 3, 1},
       {2028, 3, 1},
       {{2028, 2, 29}}},
      {"interval 0 counts as 1",
       series("DAILY", {2024, 5, 1}, {2024, 5, 3}, {}, "INTERVAL=0"),
       {2024, 5, 1},
       {2024, 5, 5},
       {{2024, 5, 1}, {2024, 5, 2}, {2024, 5, 3}}},
      {"plain range in either order",
       series("", {2024, 5, 3}, {2024, 5, 1}),
       {2024, 4, 30},
       {2024, 5, 5},
       {{2024, 5, 1}, {2024, 5, 2}, {2024, 5, 3}}},
  };
  // Lists are compared in order, and occurrences yields them ascending, so the expected days must
  // ascend too, even where the stored day numbers do not (19,04,12).
  for (const Case& c : cases) EXPECT_EQ(occurrences(c.row, c.from, c.to), c.days) << c.what;
  (void)none;
}

// Digits name branches, with or without "Fil", and 12 must not be read as 1 and 2. Staff codes are
// turned into capitals. Words like SEKONDSTART add nothing, and the second argument supplies the
// branch meant by "eigene Filialen".
TEST(Filters, ReadWholeBranchNumbersAndCodes) {
  const PlannerFilter filter = filterOfText("Fil1 12 ab SEKONDSTART");
  EXPECT_EQ(filter.branches, QList<int>({1, 12}));
  EXPECT_EQ(filter.staff, QStringList({"AB"}));
  EXPECT_EQ(filterOfText("START"), PlannerFilter{});
  EXPECT_EQ(filterOfText("alle Filialen", 2), PlannerFilter{});
  EXPECT_EQ(filterOfText("eigene Filialen", 2).branches, QList<int>({2}));
  const auto row = [](int branch, const QString& code) {
    return Row<Termin>({Termin::filiale.to(branch), Termin::tkurz.to(code)});
  };
  // Branch and staff must both match, so AB in branch 2 fails. A code matches as a whole, not by
  // its beginning, in either letter case, and one match among an appointment's staff is enough: TS
  // passes because ab takes part.
  EXPECT_TRUE(filter.accepts(row(1, "AB"), {"AB"}));
  EXPECT_FALSE(filter.accepts(row(2, "AB"), {"AB"}));
  EXPECT_FALSE(filter.accepts(row(1, "ABC"), {"ABC"}));
  EXPECT_TRUE(filter.accepts(row(12, "TS"), {"TS", "ab"}));
  // Even an empty filter, which sets no limit of its own, keeps branch 90 out; privateToo is what
  // lets it in.
  EXPECT_FALSE(PlannerFilter{}.accepts(row(90, ""), {""}));
}

// Times are minutes of the day. The row carries only its number, so this helper suits rules that
// look at the entry and not at the stored dates.
Entry timed(int from, int to, const QString& number, QDate day = {2024, 5, 6}) {
  Entry entry{.row = Row<Termin>({Termin::termin_nr.to(number)}), .day = day, .from = from, .to = to};
  return entry;
}

// Entries 1 to 3 form one group because 1 overlaps the other two, and each gets its own place
// although 2 and 3 never meet. Entries 6 and 7 touch at 960 without overlapping. Entry 8 has the
// times of entry 2 but lies on another day, so it stays alone.
TEST(Overlaps, GiveEachMemberOfAGroupItsOwnPlace) {
  std::vector<Entry> entries{
      timed(540, 720, "1"), timed(570, 600, "2"), timed(630, 660, "3"),  timed(780, 840, "4"),
      timed(810, 870, "5"), timed(900, 960, "6"), timed(960, 1020, "7"), timed(570, 600, "8", {2024, 5, 7})};
  layOutOverlaps(entries);
  std::vector<std::pair<int, int>> places;
  // Results are read in the order of the input, so an entry must be given its place without the
  // list being rearranged.
  for (const Entry& entry : entries) places.emplace_back(entry.place, entry.places);
  EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}, {1, 2}, {2, 2}, {1, 1}, {1, 1}, {1, 1}}));
}

/// An appointment's entry on a day of the week of Monday 6 May 2024, as its stored row gives it.
Entry stored(const QString& number, int begin, const QString& from, int end, const QString& to, int day = 0,
             bool fullday = false) {
  const QDate monday(2024, 5, 6);
  Row<Termin> row({Termin::termin_nr.to(number), Termin::begindat.to(monday.addDays(begin)),
                   Termin::enddat.to(monday.addDays(end)), Termin::begintim.to(from), Termin::endtim.to(to),
                   Termin::fullday.to(fullday)});
  const int first = day == begin ? *minutesOf(from) : 0;
  const int last = day == end ? *minutesOf(to) : 24 * 60;
  return {.row = row, .day = monday.addDays(day), .from = first, .to = last, .fullday = fullday};
}

// The week groups by stored begin and not by what is visible on a day. An appointment from Monday
// to Wednesday shares Monday's column with others, but its entries of Tuesday and Wednesday
// neither lose width nor take any from appointments that begin there. Two that began on the same
// day stay partners on later days too, and one begun the week before narrows nobody on Monday.
TEST(Overlaps, OfTheWeekGroupTheEntriesOfAnAppointmentByTheDayItBegins) {
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    std::vector<std::pair<int, int>> places;
  };
  const std::vector<Case> cases{
      {"two groups, in which a column is never reused",
       {stored("1", 0, "09:00", 0, "12:00"), stored("2", 0, "09:30", 0, "10:00"), stored("3", 0, "10:30", 0, "11:00"),
        stored("4", 0, "13:00", 0, "14:00"), stored("5", 0, "13:30", 0, "14:30")},
       {{1, 3}, {2, 3}, {3, 3}, {1, 2}, {2, 2}}},
      {"back to back", {stored("1", 0, "09:00", 0, "10:00"), stored("2", 0, "10:00", 0, "11:00")}, {{1, 1}, {1, 1}}},
      {"equal times: the lower number first",
       {stored("8", 1, "09:00", 1, "10:00", 1), stored("7", 1, "09:00", 1, "10:00", 1)},
       {{2, 2}, {1, 2}}},
      {"a full-day one covering it is a partner of one place",
       {stored("1", 2, "08:00", 2, "18:00", 2, true), stored("2", 2, "09:00", 2, "10:00", 2)},
       {{1, 1}, {1, 1}}},
      {"Monday to Wednesday with one of Monday, and one of Tuesday apart: its later days narrow nothing",
       {stored("1", 0, "09:00", 2, "10:00", 0), stored("2", 0, "09:30", 0, "10:30"),
        stored("1", 0, "09:00", 2, "10:00", 1), stored("3", 1, "09:30", 1, "10:30", 1),
        stored("1", 0, "09:00", 2, "10:00", 2)},
       {{1, 2}, {2, 2}, {1, 1}, {1, 1}, {1, 1}}},
      {"two that both began on Monday overlap on Tuesday too",
       {stored("1", 0, "20:00", 1, "10:00", 1), stored("2", 0, "21:00", 1, "09:00", 1)},
       {{2, 2}, {1, 2}}},
      {"a course from Friday to Sunday leaves Saturday's own alone",
       {stored("1", 4, "09:00", 6, "17:00", 4), stored("1", 4, "09:00", 6, "17:00", 5),
        stored("2", 5, "10:00", 5, "11:00", 5), stored("3", 5, "14:00", 5, "15:00", 5),
        stored("1", 4, "09:00", 6, "17:00", 6)},
       {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}},
      {"a night overlaps the evening of its first day, and its second day stays among its first day's",
       {stored("1", 0, "22:00", 1, "01:00", 0), stored("2", 0, "22:30", 0, "23:30"),
        stored("1", 0, "22:00", 1, "01:00", 1), stored("3", 1, "00:30", 1, "01:30", 1)},
       {{1, 2}, {2, 2}, {1, 1}, {1, 1}}},
      {"a long one's first day ends at midnight, not at its last day's end",
       {stored("1", 0, "15:00", 2, "10:00", 0), stored("2", 0, "17:00", 0, "18:00")},
       {{1, 2}, {2, 2}}},
      {"begun in the week before",
       {stored("1", -1, "09:00", 1, "10:00", 0), stored("2", 0, "09:00", 0, "10:00")},
       {{1, 1}, {1, 1}}},
  };
  // Copied because weekOverlaps writes place and places into the entries, while the table is
  // const.
  for (Case test : cases) {
    weekOverlaps(test.entries, {2024, 5, 6});
    std::vector<std::pair<int, int>> places;
    for (const Entry& entry : test.entries) places.emplace_back(entry.place, entry.places);
    EXPECT_EQ(places, test.places) << test.what;
  }
}

// Here an entry halves its width if its own begin or end falls within another one. With 540-720
// around 600-660, only the inner one is halved. With 540-600 before 600-660, the first one's end
// meets the second one's begin and counts, but not the other way round. Sides alternate between 1
// and 2 through the day without starting again at a new group, so entry 4 goes right.
TEST(Overlaps, OfTheSecondDayViewAlternateAndCountTheEarlierOfBackToBackOnes) {
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    std::vector<std::pair<int, int>> places;
  };
  const std::vector<Case> cases{
      {"back to back", {timed(540, 600, "1"), timed(600, 660, "2")}, {{1, 2}, {1, 1}}},
      {"an enclosing one does not count", {timed(540, 720, "1"), timed(600, 660, "2")}, {{1, 1}, {1, 2}}},
      {"three that overlap go left, right, left, on into the next group",
       {timed(540, 600, "1"), timed(550, 600, "2"), timed(560, 600, "3"), timed(700, 760, "4"), timed(700, 760, "5")},
       {{1, 2}, {2, 2}, {1, 2}, {2, 2}, {1, 2}}},
      {"another day is another column", {timed(540, 600, "1"), timed(540, 600, "2", {2024, 5, 7})}, {{1, 1}, {1, 1}}},
  };
  for (Case test : cases) {
    // The callback names an entry's column. A constant puts all of them into one, so that only the
    // day can separate them, as in the last case.
    alternateOverlaps(test.entries, [](const Entry&) { return 0; });
    std::vector<std::pair<int, int>> places;
    for (const Entry& entry : test.entries) places.emplace_back(entry.place, entry.places);
    EXPECT_EQ(places, test.places) << test.what;
  }
}

// A time needs a colon and two digits for the minutes, but one digit or a leading blank will do
// for the hour. Whatever follows the minutes is dropped, so "12:345" is 12:34 or 754. Anything
// from 24:00 to 24:30 here becomes the end of the day, 1440, while 25:00 and minute 60 are
// refused.
TEST(Grid, TimesAreReadAsStoredAndAsTyped) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"09:30", 570},         {"9:30", 570},          {" 09:30", 570},         {"12:345", 754},
      {"24:00", 24 * 60},     {"24:30", 24 * 60},     {"25:00", std::nullopt}, {"09:60", std::nullopt},
      {"0930", std::nullopt}, {"09:3", std::nullopt}, {"", std::nullopt},      {"x9:30", std::nullopt}};
  for (const auto& [text, minutes] : cases) EXPECT_EQ(minutesOf(QString(text)), minutes) << text;
}

TEST(Grid, CaptionsAndTimes) {
  // Friday 1 January 2027 belongs to ISO week 53 of 2026. The caption takes month and year from
  // the week's Sunday, so 28 December appears as a bare "28.".
  EXPECT_EQ(weekCaption({2027, 1, 1}), "KW 53: 28. - 3. Januar 2027");
  EXPECT_EQ(weekCaption({2026, 5, 21}), "KW 21: 18. - 24. Mai 2026");
  EXPECT_EQ(dayCaption({2026, 5, 18}), "Montag-18");
  EXPECT_EQ(longDayCaption({2026, 5, 21}), "Donnerstag, 21. Mai 2026");
  // A month page consists of whole weeks from Monday to Sunday: 1 May 2026 is a Friday, so the
  // page starts on 27 April, and 31 May is itself a Sunday.
  EXPECT_EQ(monthPage({2026, 5, 21}), (Period{{2026, 4, 27}, {2026, 5, 31}}));
  // Two quarters make steps of 30 minutes, and a position is rounded down to the step it lies in:
  // 9:40 gives 9:30, and 19:59 gives 19:30, not 20:00.
  const HourGrid grid{.fromHour = 7, .toHour = 20, .hourHeight = 40, .quarters = 2};
  EXPECT_EQ(grid.minutesAt(grid.yOf(9 * 60 + 40)), 9 * 60 + 30);
  EXPECT_EQ(grid.minutesAt(grid.yOf(19 * 60 + 59)), 19 * 60 + 30);
  // A time before the first hour is held at the top edge instead of giving a negative position.
  EXPECT_DOUBLE_EQ(grid.yOf(5 * 60), 0);
}

class ShownRows : public ShopTest {
 protected:
  // Returns the row as inserted, whose appointment number further rows can refer to. The branch is
  // always set to 1, so a test that needs another one must change it afterwards or insert for
  // itself.
  Row<Termin> add(std::initializer_list<Assignment> values) {
    Row<Termin> row(values);
    row.set(Termin::filiale, 1);
    return session.insert(row);
  }
  /// MH's weekly half hour at 08:00 from the day given, without its day of 18 May 2026.
  void addWeeklyWithoutThe18th(QDate first) {
    const Row<Termin> weekly =
        add({Termin::ttitel.to("Test"), Termin::freq.to("WEEKLY"), Termin::begindat.to(first), Termin::enddat.to(first),
             Termin::begintim.to("08:00"), Termin::endtim.to("08:30"), Termin::id.to("1"), Termin::tkurz.to("MH")});
    // The removed day is a row of its own that points to the series by number; the appointment
    // itself stays unchanged.
    session.insert(Row<Loschtermine>(
        {Loschtermine::termin_nr.to(weekly[Termin::termin_nr]), Loschtermine::loschdat.to(QDate(2026, 5, 18))}));
  }
  QStringList shown(const Selection& selection) {
    QStringList lines;
    for (const Entry& entry : entriesIn(session, selection)) {
      // The sample shop has appointments of its own, so only those with this title are listed.
      if (entry.row[Termin::ttitel] != "Test") continue;
      lines << QString("%1 %2-%3 %4")
                   .arg(entry.day.toString("dd.MM."))
                   .arg(timeText(entry.from), timeText(entry.to), entry.staff.join(','));
    }
    return lines;
  }
};

// With an opening, a middle day runs from one minute after it opens to one minute before it
// closes, 09:01 to 17:59. The first day keeps its begin and the last day its end. An empty opening
// gives 00:01 to 23:59 by the same rule, and only openingTimes = false yields full days from 00:00
// to 24:00.
TEST_F(ShownRows, LongAppointmentsFillTheOpeningOnTheirMiddleDays) {
  add({Termin::ttitel.to("Test"), Termin::begindat.to(QDate(2026, 5, 19)), Termin::enddat.to(QDate(2026, 5, 21)),
       Termin::begintim.to("14:00"), Termin::endtim.to("10:00"), Termin::tkurz.to("AB")});
  Selection selection{.period = {{2026, 5, 18}, {2026, 5, 24}}, .opening = {9, 0, 18, 0}};
  EXPECT_EQ(shown(selection), QStringList({"19.05. 14:00-17:59 AB", "20.05. 09:01-17:59 AB", "21.05. 09:01-10:00 AB"}));
  selection.opening = {};
  EXPECT_EQ(shown(selection)[1], "20.05. 00:01-23:59 AB");
  selection.openingTimes = false;
  EXPECT_EQ(shown(selection), QStringList({"19.05. 14:00-24:00 AB", "20.05. 00:00-24:00 AB", "21.05. 00:00-10:00 AB"}));
}

// Cutting to the opening would turn these days upside down: a begin at 22:00 lies after 17:59, and
// an end at 01:00 before 09:01. Such days run to or from midnight instead. The middle day, 5
// January, has no time of its own and is still cut, which is the one line that differs without
// openingTimes.
TEST_F(ShownRows, ANightKeepsItsOwnBeginAndEndOutsideTheOpening) {
  add({Termin::ttitel.to("Test"), Termin::begindat.to(QDate(2026, 12, 31)), Termin::enddat.to(QDate(2027, 1, 1)),
       Termin::begintim.to("22:00"), Termin::endtim.to("01:00"), Termin::tkurz.to("AB")});
  add({Termin::ttitel.to("Test"), Termin::begindat.to(QDate(2027, 1, 4)), Termin::enddat.to(QDate(2027, 1, 6)),
       Termin::begintim.to("19:00"), Termin::endtim.to("07:30"), Termin::tkurz.to("CD")});
  const QStringList nights{"31.12. 22:00-24:00 AB", "01.01. 00:00-01:00 AB", "04.01. 19:00-24:00 CD",
                           "05.01. 09:01-17:59 CD", "06.01. 00:00-07:30 CD"};
  struct Case {
    Opening opening;
    bool openingTimes;
    QStringList shown;
  };
  const Case cases[] = {
      {{9, 0, 18, 0}, true, nights},
      {{9, 0, 18, 0},
       false,
       {"31.12. 22:00-24:00 AB", "01.01. 00:00-01:00 AB", "04.01. 19:00-24:00 CD", "05.01. 00:00-24:00 CD",
        "06.01. 00:00-07:30 CD"}},
  };
  for (const Case& c : cases) {
    const Selection selection{
        .period = {{2026, 12, 28}, {2027, 1, 10}}, .opening = c.opening, .openingTimes = c.openingTimes};
    EXPECT_EQ(shown(selection), c.shown) << c.openingTimes;
  }
}

TEST_F(ShownRows, SeriesLeaveOutTheirRemovedDaysUnlessShownAsStored) {
  addWeeklyWithoutThe18th(QDate(2026, 5, 4));
  Selection selection{.period = {{2026, 5, 11}, {2026, 5, 25}}, .filter = {.staff = {"MH"}}};
  EXPECT_EQ(shown(selection), QStringList({"11.05. 08:00-08:30 MH", "25.05. 08:00-08:30 MH"}));
  // Without expansion the row counts only on its stored date, 4 May, which lies before the period,
  // so nothing is left.
  selection.series = false;
  EXPECT_TRUE(shown(selection).isEmpty());
}

TEST_F(ShownRows, AFilterTakesTheStaffsOwnAndFurtherAppointmentsOfItsBranches) {
  // The sample database may lack this table, and the inserts below need it.
  if (!session.database().hasTable("teiltermin")) session.database().createTable(tableOf<Teiltermin>());
  const auto on = [&](const QString& title, const QString& code, int branch, const QString& freq = {}) {
    // 7 April 2026 is a Tuesday six weeks before 19 May, so the weekly ones also fall into the
    // week that is read.
    const QDate day = freq.isEmpty() ? QDate(2026, 5, 19) : QDate(2026, 4, 7);
    return session.insert(Row<Termin>({Termin::ttitel.to(title), Termin::begindat.to(day), Termin::enddat.to(day),
                                       Termin::begintim.to("09:00"), Termin::endtim.to("09:30"), Termin::tkurz.to(code),
                                       Termin::freq.to(freq), Termin::filiale.to(branch)}));
  };
  const Row<Termin> own = on("own", "AB", 1);
  on("small letters", "ab", 2);
  on("longer code", "ABC", 1);
  on("other", "MH", 1);
  on("private", "AB", 90);
  on("weekly", "AB", 1, "WEEKLY");
  // Both belong to MH and have AB only as further staff, stored in small letters, so they are
  // found for AB just through the second table.
  for (const Row<Termin>& row : {on("with AB", "MH", 1), on("weekly with AB", "MH", 2, "WEEKLY")}) {
    session.insert(Row<Teiltermin>(
        {Teiltermin::termin_nr.to(row[Termin::termin_nr].toLongLong()), Teiltermin::tt_em_kurz.to("ab")}));
  }
  // Collects the titles found in the week. Numbers rise with each insert, so everything from own's
  // number on was added by this test; they are compared as numbers because as text "10" would come
  // before "9". Sorting makes the result independent of the order read.
  const auto titles = [&](const PlannerFilter& filter) {
    QStringList found;
    for (const Entry& entry : entriesIn(session, {.period = {{2026, 5, 18}, {2026, 5, 24}}, .filter = filter})) {
      // The sample shop's own series aside.
      if (entry.row[Termin::termin_nr].toLongLong() >= own[Termin::termin_nr].toLongLong())
        found << entry.row[Termin::ttitel];
    }
    found.removeDuplicates();
    found.sort();
    return found;
  };
  // Branch 90 stays hidden until privateToo is set. Branches and staff narrow each other: for
  // branch 2 with AB and TS, only AB's two appointments of that branch remain. The code ABC is
  // never taken for AB.
  const std::pair<PlannerFilter, QStringList> cases[] = {
      {{.staff = {"AB"}}, {"own", "small letters", "weekly", "weekly with AB", "with AB"}},
      {{.staff = {"AB"}, .privateToo = true},
       {"own", "private", "small letters", "weekly", "weekly with AB", "with AB"}},
      {{.branches = {2}, .staff = {"AB", "TS"}}, {"small letters", "weekly with AB"}},
      {{.branches = {1}}, {"longer code", "other", "own", "weekly", "with AB"}},
      {{.staff = {"MH"}}, {"other", "weekly with AB", "with AB"}},
  };
  for (const auto& [filter, expected] : cases)
    EXPECT_EQ(titles(filter), expected) << filter.staff.join(' ').toStdString();
}

// Entries read once for six weeks must serve any shorter period within them, giving the same lines
// in the same order as a fresh read. The rows cover what could differ: a series with a removed
// day, appointments that reach over the edges of a period, and one whose end lies before its
// begin.
TEST_F(ShownRows, TheDaysOfALongerPeriodShowWhatTheirOwnPeriodShows) {
  addWeeklyWithoutThe18th(QDate(2026, 4, 27));
  const auto on = [&](QDate from, QDate to, const char* begins, const char* ends) {
    add({Termin::ttitel.to("Test"), Termin::begindat.to(from), Termin::enddat.to(to), Termin::begintim.to(begins),
         Termin::endtim.to(ends), Termin::tkurz.to("AB")});
  };
  on({2026, 5, 1}, {2026, 5, 30}, "14:00", "10:00");
  on({2026, 5, 19}, {2026, 5, 21}, "09:00", "12:00");
  on({2026, 5, 22}, {2026, 5, 20}, "11:00", "11:30");  // stored the wrong way round
  on({2026, 5, 24}, {2026, 5, 24}, "10:00", "10:30");
  const auto lines = [](const std::vector<Entry>& entries) {
    QStringList lines;
    for (const Entry& entry : entries) {
      lines << QString("%1 %2 %3-%4 %5")
                   .arg(entry.day.toString("dd.MM."), entry.row[Termin::termin_nr], timeText(entry.from),
                        timeText(entry.to), entry.staff.join(','));
    }
    return lines;
  };
  const Selection longer{.period = {{2026, 4, 27}, {2026, 6, 7}}, .opening = {9, 0, 18, 0}};
  const std::vector<Entry> read = entriesIn(session, longer);
  for (const Period& period : std::vector<Period>{{{2026, 5, 18}, {2026, 5, 24}},
                                                  {{2026, 5, 20}, {2026, 5, 20}},
                                                  {{2026, 4, 27}, {2026, 4, 27}},
                                                  {{2026, 5, 25}, {2026, 6, 7}}}) {
    Selection own = longer;
    own.period = period;
    const QStringList expected = lines(entriesIn(session, own));
    // Two empty lists would be equal as well and prove nothing.
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(lines(entriesOfDays(read, period)), expected) << period.from.toString("dd.MM.").toStdString();
  }
}

TEST_F(ShownRows, GeneralAppointmentsStandInTheLastColumn) {
  const std::vector<PlannerColumn> columns = staffColumns(session, 1);
  // Stops here on failure, since the index below is only right if the general column comes last.
  ASSERT_EQ(columns.back().caption, "Allgemein");
  const int general = int(columns.size()) - 1;
  const auto columnsFor = [&](QStringList staff) { return columnsOf(Entry{.staff = std::move(staff)}, columns); };
  EXPECT_EQ(columnsFor({"AB"}), QList<int>({0}));
  EXPECT_EQ(columnsFor({"AB", "TS"}), QList<int>({0, 2}));
  // An empty or unknown code must not make an appointment disappear, so it falls into the general
  // column.
  for (const char* code : {"", "Allgemein", "Sonstige", "ALL", "XY"}) {
    EXPECT_EQ(columnsFor({code}), QList<int>({general})) << code;
  }
  // The beginning of a code is enough to find an employee, but an empty one, which every code
  // begins with, finds nobody.
  EXPECT_EQ(employeeOfCode(session, "M").value()[Employ::em_kurz], "MH");
  EXPECT_FALSE(employeeOfCode(session, ""));
  EXPECT_TRUE(worksIn(*employeeOfCode(session, "AB"), 2));
  EXPECT_FALSE(worksIn(*employeeOfCode(session, "MH"), 11));
}

// The lookup in rows already read must choose the same employee as the one that asks the database,
// also where several fit. The negative sort numbers put the rivals first: "mh" competes with MH,
// and ABC stands before AB, whose code it begins with.
TEST_F(ShownRows, EmployeesReadOnceAreFoundAsByTheirCode) {
  // A second "mh" sorted first, and one whose code begins with another's.
  session.insert(Row<Employ>({Employ::em_kurz.to("mh"), Employ::em_name.to("Zweite"), Employ::sortnum.to(-1)}));
  session.insert(Row<Employ>({Employ::em_kurz.to("ABC"), Employ::em_name.to("Dritte"), Employ::sortnum.to(-2)}));
  const Rows<Employ> staff = staffBySortnum(session);
  for (const char* code : {"MH", "mh ", "M", "AB", "A", "ts", "XY", "", "Allgemein"}) {
    // Joins name and code, because either alone could hide that a different employee was found.
    const auto named = [](const std::optional<Row<Employ>>& employee) {
      return employee ? (*employee)[Employ::em_name] + (*employee)[Employ::em_kurz] : QString("-");
    };
    EXPECT_EQ(named(employeeOfCode(staff, code)), named(employeeOfCode(session, code))) << code;
  }
}

// The work plan has ts in branch 2 that day and AB in branch 1, so TS gets a column and AB does
// not. Appointments in branch 2 bring in MH although they only pass through the day, from the day
// before to the day after. XY, which is no employee, and the empty code add no column; the general
// one closes the list.
TEST_F(ShownRows, TheMainBranchTakesInTheDaysFurtherStaff) {
  const QDate day(2026, 5, 20);
  if (!session.database().hasTable("arbeitsplan")) session.database().createTable(tableOf<Arbeitsplan>());
  for (const auto& [code, branch] : std::vector<std::pair<QString, int>>{{"ts", 2}, {"AB", 1}}) {
    session.insert(Row<Arbeitsplan>({Arbeitsplan::mitkurz.to(code), Arbeitsplan::arbdat.to(day),
                                     Arbeitsplan::arbbeginn.to("09:00"), Arbeitsplan::arbende.to("13:00"),
                                     Arbeitsplan::infil.to(branch)}));
  }
  for (const char* code : {"MH", "el", "XY", ""}) {
    Row<Termin> row = add({Termin::ttitel.to("Test"), Termin::begindat.to(day.addDays(-1)),
                           Termin::enddat.to(day.addDays(1)), Termin::tkurz.to(code)});
    // add has stored branch 1, so the row is moved to branch 2 by an update.
    row.set(Termin::filiale, 2);
    session.update(row);
  }
  QStringList codes;
  for (const PlannerColumn& column : mainBranchColumns(session, 2, day)) codes << column.code;
  EXPECT_EQ(codes, QStringList({"EL", "TS", "MH", "Allgemein"}));
  EXPECT_EQ(filterOfText("HAUPTFILIALE", 2).branches, QList<int>({2}));
}

using StaffGroups = ShopTest;

// Older data may hold a group with blanks around it; it is the group that the program writes trimmed.
TEST_F(StaffGroups, AreComparedTrimmedWhenSavedListedAndDeleted) {
  for (const QString& stored : {QString(" Team Süd"), QString("Team Süd  ")}) {
    // Each round fills the first empty cell, so the second one finds another row. The sample data
    // must hold at least two free cells.
    Row<Popdat> free = session.rows<Popdat>(Popdat::magruppe.isEmpty()).first().value();
    free.set(Popdat::magruppe, stored);
    session.update(free);
  }
  // Counted after both padded names are in place, as the base for the counts below.
  const qint64 cells = session.rows<Popdat>(Popdat::magruppe.isFilled()).count();
  EXPECT_EQ(saveStaffGroup(session, "Team Süd"), GroupSaved::Exists);
  EXPECT_EQ(saveStaffGroup(session, " Team Süd "), GroupSaved::Exists);
  EXPECT_EQ(session.rows<Popdat>(Popdat::magruppe.isFilled()).count(), cells);
  // The two padded cells appear as one group, listed trimmed.
  EXPECT_EQ(staffGroups(session).count("Team Süd"), 1);
  EXPECT_EQ(saveStaffGroup(session, "Team süd"), GroupSaved::Done) << "letter case makes another group";

  deleteStaffGroup(session, staffGroups(session).value(staffGroups(session).indexOf("Team Süd")));
  EXPECT_FALSE(staffGroups(session).contains("Team Süd"));
  EXPECT_TRUE(staffGroups(session).contains("Team süd"));
  // One cell was added for "Team süd" and both padded ones were emptied, so the balance is 1 - 2 =
  // -1. Had the delete compared names exactly, the padded cells would have remained.
  EXPECT_EQ(session.rows<Popdat>(Popdat::magruppe.isFilled()).count(), cells - 1);
}

}  // namespace
}  // namespace calendar
