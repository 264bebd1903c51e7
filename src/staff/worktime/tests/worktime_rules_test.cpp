/*
 * Checks the rules for working time: the notations of hours, the statement, the time clock and the
 * accounts for hours and vacation. The statement and the accounts are fed with rows built in
 * memory by the small helpers, so their tests need no database. The time clock's tests run on an
 * empty shop with a fixed clock, which they move forward by hand between the actions.
 */
#include <gmock/gmock.h>

#include "core/clock.h"
#include "core/settings.h"
#include "shop/test_shop.h"
#include "staff/worktime/rules/accounts.h"
#include "staff/worktime/rules/clock_hours.h"
#include "staff/worktime/rules/statement.h"
#include "staff/worktime/rules/time_clock.h"

namespace staff {
namespace {

// Lies in calendar week 10 of 2026, which the worked examples check.
const QDate monday{2026, 3, 2};

QDateTime at(QDate day, int hour, int minute = 0) { return QDateTime(day, QTime(hour, minute)); }

/// A day plan with the half-hours from `from` to `to`, given as "0800" and "1200".
Row<Timework> planned(QDate day, const QString& from, const QString& to, const QString& kind = {},
                      const QString& code = "AB") {
  Row<Timework> plan{Timework::hkurz.to(code), Timework::hdatum.to(day), Timework::hurlaub.to(kind)};
  // Half-hours are numbered from 1 and named by their start: "0800" gives 8 * 2 + 0 + 1 = 17.
  const int first = from.left(2).toInt() * 2 + from.mid(2).toInt() / 30 + 1;
  // The end is not part of the plan, so nothing is added: "1200" gives 24, and 17 to 24 are the
  // eight half-hours of four hours. "2400" gives 48, the last of the day.
  const int last = to.left(2).toInt() * 2 + to.mid(2).toInt() / 30;
  for (int halfHour = first; halfHour <= last; ++halfHour) plan.setValue(halfHourFlag('h', halfHour), true);
  return plan;
}

Row<Zeiterfass> clocked(const QDateTime& coming, const QDateTime& going, const QString& kind = workKind,
                        const QString& code = "AB") {
  // An open break or errand has no coming, so its day is taken from the going.
  return Row<Zeiterfass>{Zeiterfass::datum.to(coming.isValid() ? coming.date() : going.date()),
                         Zeiterfass::ankunft.to(coming), Zeiterfass::abgang.to(going), Zeiterfass::arborpaus.to(kind),
                         Zeiterfass::kurznam.to(code)};
}

// Leaves the break threshold at 6 hours and the separator at a comma, the defaults of the request.
Rows<Cursicht> statement(Period days, const Rows<Timework>& plan, const Rows<Zeiterfass>& clock) {
  return workingTimeStatement({.name = "Berger Anna", .code = "AB", .days = days}, plan, clock);
}

TEST(ClockHours, KeepsMinutesAndShowsBothNotations) {
  EXPECT_EQ(ClockHours::fromMinutes(210).decimalHours(), 3.5_dec);
  // 135 - 30 leaves 105 minutes, 1 hour 45. Clock notation writes the minutes as the two decimals,
  // so this is 1.45 and not 1.75.
  EXPECT_EQ((ClockHours::fromMinutes(135) - ClockHours::fromMinutes(30)).clockNotation(), 1.45_dec);
  EXPECT_EQ(ClockHours::fromMinutes(-30).clockNotation(), -0.3_dec);
  EXPECT_EQ(ClockHours::fromMinutes(-30).decimalHours(), -0.5_dec);
  EXPECT_EQ(ClockHours::fromMinutes(45).decimalHours(), 0.75_dec);
  // 605 minutes are 10 hours and 5 minutes. The minutes keep their leading zero, and the sign
  // holds for the whole value.
  EXPECT_EQ(ClockHours::fromMinutes(-605).clockNotation(), -10.05_dec);
}

TEST(WorkingTimeStatement, CountsTheWorkedExamples) {
  // One day with its expected single row. planned, counted, diff and diffAfterBreak are in clock
  // notation; the two fields with Hours in their name hold the same differences in decimal hours.
  struct Case {
    const char* what;
    Rows<Timework> plan;
    Rows<Zeiterfass> clock;
    QString from, to;
    Decimal planned, counted;
    qint64 deductions;
    Decimal diff, diffHours, diffAfterBreak, diffHoursAfterBreak;
  };
  // In the first case 07:52 to 17:40 counts as 08:00 to 17:30, which is 9 hours 30 against 9
  // planned; the half-hour over is used up by one break. Under "AZ-OKAY" the plan counts instead
  // of the clock: 6 hours 30 from 08:00 to 14:30, although only 09:00 to 10:00 was clocked, so the
  // break leaves minus half an hour. A day planned but not clocked owes its 4 hours and gets no
  // break. In the last case 5 hours 30 are counted, below the threshold of 6, so nothing is
  // deducted.
  const std::vector<Case> cases{
      {"planned work",
       {planned(monday, "0800", "1700")},
       {clocked(at(monday, 7, 52), at(monday, 17, 40))},
       "08,00",
       "17,30",
       9_dec,
       9.3_dec,
       1,
       0.3_dec,
       0.5_dec,
       0_dec,
       0_dec},
      {"work without plan",
       {},
       {clocked(at(monday, 8, 20), at(monday, 12, 10))},
       "08,15",
       "12,00",
       0_dec,
       3.45_dec,
       0,
       3.45_dec,
       3.75_dec,
       3.45_dec,
       3.75_dec},
      {"agreed as planned",
       {planned(monday, "0800", "1430", "AZ-OKAY")},
       {clocked(at(monday, 9), at(monday, 10))},
       "08,00",
       "14,30",
       6.3_dec,
       6.3_dec,
       1,
       0_dec,
       0_dec,
       -0.3_dec,
       -0.5_dec},
      {"planned but not clocked",
       {planned(monday, "0800", "1200")},
       {},
       "",
       "",
       4_dec,
       0_dec,
       0,
       -4_dec,
       -4_dec,
       -4_dec,
       -4_dec},
      {"short of the break",
       {},
       {clocked(at(monday, 8), at(monday, 13, 45))},
       "08,00",
       "13,30",
       0_dec,
       5.3_dec,
       0,
       5.3_dec,
       5.5_dec,
       5.3_dec,
       5.5_dec},
  };
  for (const Case& c : cases) {
    const auto rows = statement({monday, monday}, c.plan, c.clock);
    // A plan and a clock pair of the same day share one row; they do not give one each.
    ASSERT_EQ(rows.size(), 1u) << c.what;
    const auto& row = rows[0];
    EXPECT_EQ(row[Cursicht::verrvon], c.from) << c.what;
    EXPECT_EQ(row[Cursicht::verrbis], c.to) << c.what;
    EXPECT_EQ(row[Cursicht::dplstd], c.planned) << c.what;
    EXPECT_EQ(row[Cursicht::zverrstd], c.counted) << c.what;
    EXPECT_EQ(row[Cursicht::abzugstd], c.deductions) << c.what;
    EXPECT_EQ(row[Cursicht::stddiff], c.diff) << c.what;
    EXPECT_EQ(row[Cursicht::stddiffh], c.diffHours) << c.what;
    EXPECT_EQ(row[Cursicht::stddiffp], c.diffAfterBreak) << c.what;
    EXPECT_EQ(row[Cursicht::stddiffhp], c.diffHoursAfterBreak) << c.what;
    EXPECT_EQ(row[Cursicht::kalwoch], 10) << c.what;
  }
}

// On Monday the arrivals are 08:00 and 12:30, the departures 17:00 and 12:00. Sorted, they pair up
// as 08:00 to 12:00 and 12:30 to 17:00, which leaves the break out without treating its record
// specially. The record of "ABC" must not slip in, although that code begins with "AB".
TEST(WorkingTimeStatement, PairsArrivalsWithSortedDeparturesAndMarksFreeDays) {
  const QDate tuesday = monday.addDays(1), wednesday = monday.addDays(2);
  const auto rows =
      statement({monday, wednesday}, {planned(wednesday, "0900", "1200")},
                {clocked(at(monday, 8), at(monday, 17)), clocked(at(monday, 12, 30), at(monday, 12), breakKind),
                 clocked(at(wednesday, 9), at(wednesday, 12)), clocked(at(monday, 8), at(monday, 9), workKind, "ABC")});
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0][Cursicht::verrbis], "12,00");
  EXPECT_EQ(rows[1][Cursicht::verrvon], "12,30");
  // 12:30 to 17:00 are 4 hours 30.
  EXPECT_EQ(rows[1][Cursicht::zverrstd], 4.3_dec);
  EXPECT_EQ(rows[2][Cursicht::hdatum], tuesday);
  EXPECT_EQ(rows[2][Cursicht::hurlaub], freeDay);
  // The two names run against the order in time: freibis holds the end of the duty before the free
  // day, freivon the start of the next one.
  EXPECT_EQ(rows[2][Cursicht::freibis], at(monday, 17));
  EXPECT_EQ(rows[2][Cursicht::freivon], at(wednesday, 9));
  // The duty before may lie on the same day: for the afternoon it is the morning that ended at
  // 12:00.
  EXPECT_EQ(rows[1][Cursicht::rzvdienst], at(monday, 12));
  // A period whose end lies before its start gives no rows and no refusal.
  EXPECT_TRUE(statement({wednesday, monday}, {}, {}).empty());
}

// The vacation covers all half-hours of the holiday planned before it, so the holiday is left with
// none and gives no row: three plans, two intervals.
TEST(WorkingTimeStatement, LetsEachLaterKindTakeItsHalfHoursFromAllBefore) {
  // Vacation and a holiday over the same planned morning: the work keeps only the afternoon.
  const auto rows = statement({monday, monday},
                              {planned(monday, "0800", "1600"), planned(monday, "0800", "1000", "FEIERTAG"),
                               planned(monday, "0800", "1200", "URLAUB")},
                              {});
  std::vector<std::pair<QString, QString>> intervals;
  for (const auto& row : rows) intervals.emplace_back(row[Cursicht::zeitvon], row[Cursicht::zeitbis]);
  EXPECT_THAT(intervals, testing::ElementsAre(std::pair<QString, QString>{"H1200", "H1600"},
                                              std::pair<QString, QString>{"H0800", "H1200"}));
  // With "AZ-OKAY" the planned times stand in for clocked ones. The end "2400" becomes midnight of
  // the next day, so the span is 240 minutes and not a negative number.
  const auto lateShift = statement({monday, monday}, {planned(monday, "2000", "2400", "AZ-OKAY")}, {});
  EXPECT_EQ(lateShift[0][Cursicht::azbis], at(monday.addDays(1), 0));
  EXPECT_EQ(lateShift[0][Cursicht::vonbismin], 240);
}

// Runs the extreme times of a day through the statement. The minutes reach down to -1439 and the
// hours up to 24, and the fields have to take both without a refusal.
TEST(WorkingTimeStatement, HoldsEveryValueThatADayCanGive) {
  const QDate tuesday = monday.addDays(1), wednesday = monday.addDays(2);
  struct Case {
    const char* what;
    QDateTime coming, going;
    /// Without a plan; a day counts up to its midnight.
    Decimal counted;
    /// From the start to the end by the time of day, an end on a later day counting from the start's midnight.
    int minutes;
  };
  // An open record has 0 as its end, so coming at 05:16 gives 0 - 316. An end on a later day adds
  // 1440 for each midnight: 22:00 to 06:00 is 1440 + 360 - 1320 = 480, and one day later 1920. The
  // counted hours stop at the first midnight, so both of these count 2 hours.
  const std::vector<Case> cases{
      {"from midnight", at(monday, 0), at(monday, 23, 59), 24_dec, 1439},
      {"early morning, still there", at(monday, 5, 16), {}, 0_dec, -316},
      {"early morning", at(monday, 5, 16), at(monday, 17, 40), 12.15_dec, 744},
      {"over midnight", at(monday, 22), at(tuesday, 6), 2_dec, 480},
      {"over two midnights", at(monday, 22), at(wednesday, 6), 2_dec, 1920},
      {"to midnight", at(monday, 23, 59), at(tuesday, 0), 0_dec, 1},
      {"at 23:59", at(monday, 23, 59), at(monday, 23, 59), 0_dec, 0},
      {"afternoon, still there", at(monday, 16, 39), {}, 0_dec, -999},
      {"late shift, still there", at(monday, 16, 40), {}, 0_dec, -1000},
      {"evening, still there", at(monday, 20), {}, 0_dec, -1200},
      {"last minute, still there", at(monday, 23, 59), {}, 0_dec, -1439},
  };
  // With a plan only the absence of a refusal is checked; the expected numbers hold for the runs
  // without one.
  for (const bool withPlan : {false, true}) {
    for (const Case& c : cases) {
      // Covers all 48 half-hours, the longest plan a day can have.
      const Rows<Timework> plan{planned(monday, "0000", "2400")};
      std::string failure;
      try {
        const auto rows = statement({monday, monday}, withPlan ? plan : Rows<Timework>{}, {clocked(c.coming, c.going)});
        if (!withPlan) {
          EXPECT_EQ(rows[0][Cursicht::zverrstd], c.counted) << c.what;
        }
        if (!withPlan) {
          EXPECT_EQ(rows[0][Cursicht::vonbismin], c.minutes) << c.what;
        }
      } catch (const Refusal& refused) {
        // Keeping the message lets the check below name the case, and the loop goes on with the
        // next one.
        failure = refused.what();
      }
      EXPECT_EQ(failure, "") << c.what << (withPlan ? " with plan" : "");
    }
  }
  // A record left open over two midnights: each day of the period has its row.
  const auto open = statement({monday, wednesday}, {}, {clocked(at(monday, 22), {})});
  ASSERT_EQ(open.size(), 3u);
  // Coming at 22:00 without a going gives 0 - 22 * 60.
  EXPECT_EQ(open[0][Cursicht::vonbismin], -1320);
  // A month of 31 long days.
  const QDate first{2026, 7, 1};
  Rows<Zeiterfass> month;
  for (int day = 0; day < 31; ++day)
    month.push_back(clocked(at(first.addDays(day), 0), at(first.addDays(day), 23, 59)));
  const auto rows = statement({first, first.addDays(30)}, {}, month);
  ASSERT_EQ(rows.size(), 31u);
  EXPECT_EQ(rows[30][Cursicht::zverrstd], 24_dec);
  // Nothing is planned, so the difference is the full 24 hours; the breaks take two hours from it,
  // four times half an hour.
  EXPECT_EQ(rows[30][Cursicht::stddiffhp], 22_dec);
}

// Gives each test an empty shop, a clock standing at Monday 08:00 and one employee with the
// default percentage and kind of hours.
class TimeClock : public EmptyShopTest {
 protected:
  Rows<Zeiterfass> records(const QString& code = "AB") {
    return session.rows<Zeiterfass>(Zeiterfass::kurznam == code).all();
  }
  // Answers the refusal's message, or an empty text if the action went through. Other errors are
  // not caught and fail the test.
  std::string refusal(ClockAction action, const Clocker& who) {
    try {
      clock(session, action, who);
    } catch (const Refusal& refused) {
      return refused.what();
    }
    return {};
  }

  Session session;
  FixedClock time{at(monday, 8)};
  Clocker anna{.name = "Berger Anna", .code = "AB"};
};

// Work and a break are open side by side here, and each kind refuses only its own second start.
// The errand cannot be ended, as none was begun, although a break is open at that moment.
TEST_F(TimeClock, KeepsWorkBreaksAndErrandsApart) {
  EXPECT_EQ(clock(session, ClockAction::StartWork, anna)[Zeiterfass::zeit_id], 1);
  time.set(at(monday, 12));
  clock(session, ClockAction::StartBreak, anna);
  EXPECT_EQ(refusal(ClockAction::StartBreak, anna), "Sie sind bereits in Pause gemeldet und noch nicht abgemeldet!");
  EXPECT_EQ(refusal(ClockAction::StartWork, anna), "Sie sind bereits gemeldet und noch nicht abgemeldet!");
  EXPECT_THAT(refusal(ClockAction::EndErrand, anna), testing::HasSubstr("Ende der Pause nicht möglich"));
  time.set(at(monday, 12, 30));
  clock(session, ClockAction::EndBreak, anna);
  time.set(at(monday, 17));
  clock(session, ClockAction::EndWork, anna);
  const auto rows = records();
  // The three refused actions left no record behind.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][Zeiterfass::abgang], at(monday, 17));
  EXPECT_EQ(rows[1][Zeiterfass::ankunft], at(monday, 12, 30));
  EXPECT_EQ(rows[1][Zeiterfass::stdart], "Normal-AZ");
  EXPECT_EQ(rows[1][Zeiterfass::zuprozent], 100);
  EXPECT_EQ(rows[1][Zeiterfass::filiale], oSettings.ShopNumber);
}

// Both employees start on Monday at 22:00. The first ends on Tuesday and gets the split; the
// second tries on Wednesday, when Monday is no longer yesterday.
TEST_F(TimeClock, SplitsAShiftAtMidnightButNotAfterTwoDays) {
  Clocker abc{.name = "Cerny Alex", .code = "ABC"};
  time.set(at(monday, 22));
  clock(session, ClockAction::StartWork, anna);
  clock(session, ClockAction::StartWork, abc);
  time.set(at(monday.addDays(1), 6, 15));
  clock(session, ClockAction::EndWork, anna);
  const auto rows = records();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][Zeiterfass::abgang], at(monday, 23, 59));
  EXPECT_EQ(rows[1][Zeiterfass::datum], monday.addDays(1));
  EXPECT_EQ(rows[1][Zeiterfass::ankunft], at(monday.addDays(1), 0));
  EXPECT_EQ(rows[1][Zeiterfass::abgang], at(monday.addDays(1), 6, 15));
  EXPECT_EQ(rows[1][Zeiterfass::employ], "Berger Anna");
  // The copy has to be a record of its own, not yesterday's written over.
  EXPECT_NE(rows[1][Zeiterfass::zeit_id], rows[0][Zeiterfass::zeit_id]);
  time.set(at(monday.addDays(2), 7));
  EXPECT_THAT(refusal(ClockAction::EndWork, abc), testing::HasSubstr("Ende der Arbeit nicht möglich"));
  // The refusal changes nothing, so the old shift stays open.
  EXPECT_FALSE(records("ABC")[0][Zeiterfass::abgang].isValid());
}

// The first record has no branch and takes the employee's 2; the second was written with 3 and
// keeps it.
TEST_F(TimeClock, GivesOnlyRecordsWithoutBranchTheEmployeesOwn) {
  session.insert(Row<Employ>{Employ::em_kurz.to("AB"), Employ::em_main.to(2)});
  session.insert(clocked(at(monday, 8), at(monday, 9)));
  session.insert(clocked(at(monday, 10), at(monday, 11)).set(Zeiterfass::filiale, 3));
  fillMissingBranches(session);
  const auto rows = records();
  EXPECT_EQ(rows[0][Zeiterfass::filiale], 2);
  EXPECT_EQ(rows[1][Zeiterfass::filiale], 3);
}

// 38.5 hours a week with 10 hours brought forward, and 200 hours of vacation, each account with
// its own first day.
Row<Employ> employee(QDate hoursFrom, QDate vacationFrom) {
  return Row<Employ>{Employ::em_kurz.to("AB"),      Employ::em_begstd.to(hoursFrom),    Employ::em_anzstd.to(38.5_dec),
                     Employ::em_begustd.to(10_dec), Employ::em_begurl.to(vacationFrom), Employ::em_anzurl.to(200_dec)};
}

// The plan holds days of work, training, sickness and vacation. 30 December 2024 is there because
// its calendar week is already week 1 of 2025, and must not be mixed with the first week of
// January 2024.
TEST(Accounts, WeighAbsencesAndKeepWeeksOfTheirYear) {
  const AbsenceFactors factors({{"Schulung", 125}, {"Krank", 0}, {"Urlaub", 100}});
  const QDate december30{2024, 12, 30};
  const Rows<Timework> plan{planned(QDate(2024, 1, 8), "0800", "1200"),
                            planned(QDate(2024, 1, 8), "0800", "0830", "SCHULUNG"),
                            planned(QDate(2024, 1, 9), "2300", "2400"),
                            planned(QDate(2024, 1, 16), "0800", "1000", "KRANK"),
                            planned(QDate(2024, 1, 22), "0800", "1000", "URLAUB"),
                            planned(december30, "0800", "1200"),
                            planned(december30, "0800", "1200", "URLAUB"),
                            planned(QDate(2024, 1, 2), "0800", "1000", "URLAUB")};
  const auto hours = hoursAccount(employee({2024, 1, 1}, {2024, 1, 1}), plan, factors);
  // One row for the opening value and one for week 2. Neither the sick day nor the vacation days
  // give a row of hours.
  ASSERT_EQ(hours.size(), 2u);
  EXPECT_EQ(hours[0][AccountWeek::ists], 10_dec);
  EXPECT_EQ(hours[1][AccountWeek::woche], 2);
  EXPECT_EQ(hours[1][AccountWeek::istw], 5.13_dec);  // 4 hours, 1 late hour, 1.25 half-hours of training
  // The total runs on from the row before: 10 + 5.13. The balance below sets it against one week
  // of 38.5 hours.
  EXPECT_EQ(hours[1][AccountWeek::ists], 15.13_dec);
  EXPECT_EQ(hoursBalance(hours), 15.13_dec - 38.5_dec);

  const auto vacation = vacationAccount(employee({2024, 1, 1}, {2024, 1, 1}), plan);
  std::vector<std::pair<qint64, QDate>> weeks;
  for (const auto& week : vacation) weeks.emplace_back(week[AccountWeek::woche], week[AccountWeek::atdat]);
  // Both weeks numbered 1 keep rows of their own, told apart by their Mondays.
  EXPECT_THAT(weeks,
              testing::ElementsAre(std::pair<qint64, QDate>{1, {2024, 1, 1}}, std::pair<qint64, QDate>{1, december30},
                                   std::pair<qint64, QDate>{4, {2024, 1, 22}}));
  // 2 hours on 2 January, 4 on 30 December and 2 on 22 January make 8, which leaves 192 of the
  // 200.
  EXPECT_EQ(vacation.back()[AccountWeek::ists], 8_dec);
  EXPECT_EQ(vacationLeft(employee({}, {}), vacation), 192_dec);
  // An account that starts after the last planned day is empty, without even a row for its opening
  // value.
  EXPECT_TRUE(hoursAccount(employee({2025, 1, 1}, {}), plan, factors).empty());
}

TEST(Accounts, StartTheVacationYearAtTheEarliestLastJanuary) {
  const QDate day{2026, 6, 10};
  // Seen from June 2026, the limit is 1 January 2025. A missing or earlier start is raised to it,
  // a later one stays.
  EXPECT_EQ(vacationStart({}, day), QDate(2025, 1, 1));
  EXPECT_EQ(vacationStart({2024, 5, 1}, day), QDate(2025, 1, 1));
  EXPECT_EQ(vacationStart({2025, 5, 1}, day), QDate(2025, 5, 1));
}

}  // namespace
}  // namespace staff
