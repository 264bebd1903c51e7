/*
 * Checks the basic values that other code builds on: exact decimals, number and date formats, week
 * numbers, period terms and text comparison. Two tests touch shared state: one switches the global
 * decimal separator and must set it back, the other holds a FixedClock so that today() is known.
 * Week numbers are compared with Qt's own over several years, the rest with written results.
 */
#include "core/clock.h"
#include "core/dates.h"
#include "core/error.h"
#include "core/numbers.h"
#include "core/period_terms.h"
#include "core/text.h"
#include "support/test.h"

TEST(Decimal, CalculatesExactlyAndRoundsHalfAwayFromZero) {
  EXPECT_EQ(0.1_dec + 0.2_dec, 0.3_dec);
  EXPECT_EQ((2.675_dec).rounded(), 2.68_dec);
  EXPECT_EQ((-2.675_dec).rounded(), -2.68_dec);
  // Truncation goes towards zero, where rounding to two places would give -2.68.
  EXPECT_EQ((-2.679_dec).truncated(2), -2.67_dec);
  // A quotient is rounded to six decimal places.
  EXPECT_EQ(Decimal(2) / -3, -0.666667_dec);
  EXPECT_EQ(99999999.99_dec * 1.2_dec, 119999999.988_dec);
  // The double nearest to 1.005 lies slightly below it, so rounding its binary value directly
  // would give 1.00.
  EXPECT_EQ(Decimal::fromDouble(1.005, 2), 1.01_dec);
  EXPECT_THROW(Decimal(1) / 0, Error);
  // The product, 8.1e16, is out of range and must throw, not wrap round.
  EXPECT_THROW(Decimal(9'000'000'000) * 9'000'000, Error);
}

TEST(Decimal, ReadsWholeTextsOnly) {
  EXPECT_EQ(Decimal::parse(u" -12,5 "), -12.5_dec);
  EXPECT_EQ(Decimal::parse(u"+.25"), 0.25_dec);
  // With both separators present, the last one is the decimal one and the other only groups
  // digits. A single separator is read as decimal, so "1.234" below is little more than one.
  EXPECT_EQ(Decimal::parse(u"1.234,50"), 1234.5_dec);
  EXPECT_EQ(Decimal::parse(u"-1,234,567.5"), -1234567.5_dec);
  EXPECT_EQ(Decimal::parse(u"1.234"), 1.234_dec);
  for (const QString text : {"", "-", "1,2,3", "12 mm", "1e5", "99999999999999999999"}) {
    EXPECT_FALSE(Decimal::parse(text)) << text;
  }
  EXPECT_EQ(leadingNumber(u" 22.5 mm"), 22.5_dec);
  EXPECT_EQ(leadingNumber(u"mm"), 0);
}

TEST(Numbers, AreWrittenWithTheShopsSeparator) {
  // A value that rounds to zero loses its minus sign.
  EXPECT_EQ(formatNumber(-0.004_dec), "0,00");
  EXPECT_EQ(formatSigned(1.25_dec), "+1,25");
  // Rounding comes before grouping, so 999.995 gains a thousands separator as 1.000,00. The minus
  // sign does not count as a digit, so -999 gets none.
  const std::tuple<Decimal, int, QString> amounts[] = {{-123456.5_dec, 2, "-123.456,50"},
                                                       {1012, 2, "1.012,00"},
                                                       {999.995_dec, 2, "1.000,00"},
                                                       {-999, 2, "-999,00"},
                                                       {12000, 0, "12.000"},
                                                       {-1234567, 0, "-1.234.567"},
                                                       {100, 0, "100"},
                                                       {1234.56_dec, 1, "1.234,6"}};
  for (const auto& [value, places, text] : amounts) EXPECT_EQ(formatMoney(value, places), text) << text;
  // Only a point with a digit after it is a decimal point; the one that ends "Typ 2." stays.
  for (const auto& [typed, shown] : {std::pair{"+1.25", "+1,25"},
                                     {"8.6 flach", "8,6 flach"},
                                     {".5", ",5"},
                                     {"14,20", "14,20"},
                                     {"Typ 2.", "Typ 2."},
                                     {"", ""}})
    EXPECT_EQ(withShopSeparator(typed), shown) << typed;
  // The separator is global, so it is set back below before the remaining checks and later tests.
  // EXPECT failures do not leave the function, so that line is still reached.
  setDecimalSeparator('.');
  EXPECT_EQ(withShopSeparator("-2,75"), "-2.75");
  EXPECT_EQ(formatMoney(1594), "1,594.00");
  EXPECT_EQ(Decimal::parse(formatMoney(1594)), 1594);
  setDecimalSeparator(',');
  EXPECT_EQ(formatFixed(43, 6, 2, '.'), " 43.00");
  // "31,50" needs five characters, so a decimal is given up to fit four. Where even the whole
  // digits do not fit, asterisks show it instead of a shortened number.
  EXPECT_EQ(formatFixed(31.5_dec, 4, 2), "31,5");
  EXPECT_EQ(formatFixed(12345, 4, 2), "****");
}

TEST(Dates, AreReadAsStaffTypeThem) {
  const FixedClock clock({{2026, 3, 17}, {10, 0}});
  // An empty date mask is a valid answer, the null QDate, while nullopt means unreadable. A
  // missing year is taken from the clock; of the two-digit years, 58 gives 1958 and 30 gives 2030.
  const std::pair<QString, std::optional<QDate>> cases[] = {
      {"24.12.2026", QDate(2026, 12, 24)}, {"1.2.58", QDate(1958, 2, 1)}, {"010230", QDate(2030, 2, 1)},
      {"5.6.", QDate(2026, 6, 5)},         {"  .  .  ", QDate()},         {"30.02.2026", std::nullopt},
      {"1.2.345", std::nullopt},           {"morgen", std::nullopt}};
  for (const auto& [text, date] : cases) EXPECT_EQ(parseDate(text), date) << text;
  // The birthday is one day after the fixed today, so the 46th year is not yet complete.
  EXPECT_EQ(completedYears({1980, 3, 18}, today()), 45);
  const std::pair<QDate, QString> shown[] = {{{2026, 12, 24}, "24.12.2026"}, {{2026, 3, 9}, "09.03.2026"},
                                             {{1000, 1, 1}, "01.01.1000"},   {{9999, 12, 31}, "31.12.9999"},
                                             {{999, 5, 7}, "07.05.0999"},    {QDate(), ""}};
  for (const auto& [date, text] : shown) EXPECT_EQ(formatDate(date), text) << text.toStdString();
}

TEST(Dates, WeeksFollowTheRule) {
  // Steps of three days land in every week and, as 3 and 7 share no factor, on each weekday in
  // turn.
  for (QDate day(2020, 12, 20); day.year() < 2028; day = day.addDays(3)) ASSERT_EQ(weekNumber(day), day.weekNumber());
  // 1 January 2027 is a Friday and lies in week 53 of 2026 by the default rule; the rule passed
  // here makes it week 1.
  EXPECT_EQ(weekNumber({2027, 1, 1}, {.gnFirstWeek = 1, .gnFirstDayOfWeek = 1}), 1);
  EXPECT_EQ(weekOf({2027, 1, 1}), (Period{{2026, 12, 28}, {2027, 1, 3}}));
  for (QDate day(2020, 12, 20); day.year() < 2028; day = day.addDays(3)) {
    int year = 0;
    const int week = day.weekNumber(&year);
    // The year is the one that the week belongs to, which can differ from the day's calendar year
    // around New Year.
    ASSERT_EQ(yearWeekOf(day), (YearWeek{year, week})) << day.toString().toStdString();
  }
  EXPECT_EQ(weeksInYear(2026), 53);
  EXPECT_EQ(weeksInYear(2027), 52);
}

TEST(PeriodTerms, AWeekHasOneTermAndOneKeyWhateverTheCalendarYearOfItsDays) {
  const struct {
    QDate day;
    const char *term, *key;
  } weeks[] = {
      {{2027, 1, 1}, "TK53/26", "2653"}, {{2026, 12, 31}, "TK53/26", "2653"}, {{2025, 12, 29}, "TK01/26", "2601"},
      {{2026, 1, 4}, "TK01/26", "2601"}, {{2028, 1, 1}, "TK52/27", "2752"},   {{2026, 6, 15}, "TK25/26", "2625"},
  };
  for (const auto& w : weeks) {
    EXPECT_EQ(weekTerm(w.day), w.term) << w.term;
    EXPECT_EQ(periodKeyOn(w.day, true), w.key) << w.term;
    EXPECT_EQ(periodKey(w.term), w.key) << w.term;
  }
  // Months go by the calendar year: the same day is in TM01/27 but in the week TK53/26.
  EXPECT_EQ(monthTerm({2027, 1, 1}), "TM01/27");
  EXPECT_EQ(periodKeyOn({2027, 1, 1}, false), "2701");
  // Read as they were written before: a week that the label's year does not have is the old year's last.
  const std::pair<const char*, const char*> stored[] = {{"TK53/27", "2653"}, {" TK53/26 ", "2653"}, {"TK5321", "2053"},
                                                        {"TM05/25", "2505"}, {"24.12.2026", ""},    {"TK5/26", ""},
                                                        {"TX05/26", ""}};
  // "TK5321" is read without its slash; 2021 has 52 weeks, so the key is that of week 53 of 2020.
  // Other labels, dates and one-digit weeks give an empty key.
  for (const auto& [term, key] : stored) EXPECT_EQ(periodKey(term), key) << term;
}

TEST(Text, SearchesKnowUmlautsButNamesKeepThem) {
  EXPECT_EQ(folded(u" Größl-René "), "GROSSL-RENE");
  EXPECT_EQ(folded(u"Straße STRAẞE"), "STRASSE STRASSE");
  EXPECT_TRUE(beginsWith(u"Özdemir", u"oz"));
  EXPECT_TRUE(sameText(u"mü ", u"MÜ"));
  EXPECT_FALSE(sameText(u"MU", u"MÜ"));
  // The entry must match as a whole; "1" is only a part of "11" and "21".
  EXPECT_FALSE(listContains(u"11;21;", u"1"));
}

TEST(Text, IbansArePrintedInGroupsOfFour) {
  for (const auto& [stored, printed] : {std::pair{"AT611904300234573201", "AT61 1904 3002 3457 3201"},
                                        {" de89 3704 0044 0532 0130 00", "DE89 3704 0044 0532 0130 00"},
                                        {"CH93\t0076 2011 6238 5295 7", "CH93 0076 2011 6238 5295 7"},
                                        {"", ""}})
    EXPECT_EQ(ibanInGroups(stored), printed) << stored;
}
