/*
 * Checks the rules behind the notification desk without a database: which tab shows an entry, what
 * a change of status does to the settling date, and which terms are offered or accepted. Rows are
 * built in memory, and the day is passed in with the view, so the results do not depend on the
 * clock.
 */
#include <gtest/gtest.h>

#include <QScopedValueRollback>

#include "core/settings.h"
#include "messaging/notifications/rules/notification_desk.h"
#include "messaging/notifications/rules/notification_entries.h"

namespace messaging {
namespace {

using K = Kontrolle;

// With the defaults the row is unsent, unsettled, without a status and in branch 1, so a case
// names just what makes it differ.
Row<K> entry(const QString& term, QDate sent = {}, QDate settled = {}, const QString& status = {}, qint64 branch = 1) {
  return {K::termin.to(term), K::gesendet.to(sent), K::erledigt.to(settled), K::status.to(status),
          K::filiale.to(branch)};
}

TEST(NotificationDesk, TabsShowTheirEntriesInEachMode) {
  const QDate today(2026, 3, 12);
  const QDate before(2026, 3, 1);
  struct Case {
    Row<K> entry;
    TermMode mode;
    DeskTab tab;
    bool shown;
  };
  // 12 March 2026 lies in month 3 and in week 11, so TM03/26 and TK11/26 are due while TM04/26 is
  // merely open. "Bestellt" keeps a settled entry due by its date but not by its period, and keeps
  // a sent one off the settled tab. The sent tab ignores the mode.
  const std::vector<Case> cases{
      {entry("12.03.2026"), TermMode::Days, DeskTab::Due, true},
      {entry("13.03.2026"), TermMode::Days, DeskTab::Due, false},
      {entry("13.03.2026"), TermMode::Days, DeskTab::Open, true},
      {entry("12.03.2026", {}, before, "Bestellt"), TermMode::Days, DeskTab::Due, true},
      {entry("12.03.2026", {}, before, "Besuch"), TermMode::Days, DeskTab::Due, false},
      {entry("TM03/26"), TermMode::Days, DeskTab::Due, false},
      {entry("TM03/26"), TermMode::Periods, DeskTab::Due, true},
      {entry("TM04/26"), TermMode::Periods, DeskTab::Due, false},
      {entry("TM04/26"), TermMode::Periods, DeskTab::Open, true},
      {entry("TK11/26"), TermMode::Periods, DeskTab::Due, true},
      {entry("TM03/26", {}, before, "Bestellt"), TermMode::Periods, DeskTab::Due, false},
      {entry("12.03.2026"), TermMode::Periods, DeskTab::Open, false},
      {entry("", before), TermMode::Periods, DeskTab::Sent, true},
      {entry("TM01/26", before, before, "Bestellt"), TermMode::Days, DeskTab::Sent, true},
      {entry("TM01/26", before, before, "Bestellt"), TermMode::Days, DeskTab::Settled, false},
      {entry("TM01/26", before, before, "Abbruch"), TermMode::Days, DeskTab::Settled, true},
      {entry(""), TermMode::Days, DeskTab::All, true},
      {entry(""), TermMode::Days, DeskTab::Due, false},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(isShown(test.entry, {.tab = test.tab, .mode = test.mode, .branch = 1, .today = today}), test.shown)
        << test.entry[K::termin].toStdString() << " tab " << int(test.tab) << " mode " << int(test.mode);
  }
  // A chosen branch hides entries without one; all branches show them.
  EXPECT_FALSE(isShown(entry("", {}, {}, {}, 0), {.tab = DeskTab::All, .branch = 1, .today = today}));
  EXPECT_TRUE(isShown(entry("", {}, {}, {}, 0), {.tab = DeskTab::All, .branch = 0, .today = today}));
}

TEST(NotificationDesk, WeekTermsOfTheOldYearWaitForTheNewOneAtTheTurnOfTheYear) {
  // 30 December 2024 is the Monday on which week 1 of 2025 starts, so TK01/25 is already due;
  // TK02/25 starts on 6 January.
  const DeskView lastDays{.tab = DeskTab::Due, .mode = TermMode::Periods, .today = QDate(2024, 12, 30)};
  EXPECT_TRUE(isShown(entry("TK01/24"), lastDays));
  EXPECT_TRUE(isShown(entry("TK52/24"), lastDays));
  EXPECT_TRUE(isShown(entry("TK01/25"), lastDays));
  EXPECT_FALSE(isShown(entry("TK02/25"), lastDays));

  // Week 53 of 2026 is due from its Monday, 28 December, also where its label names January's year.
  const DeskView monday{.tab = DeskTab::Due, .mode = TermMode::Periods, .today = QDate(2026, 12, 28)};
  EXPECT_TRUE(isShown(entry("TK53/27"), monday));
  EXPECT_TRUE(isShown(entry("TK53/26"), monday));
  EXPECT_FALSE(isShown(entry("TK01/27"), monday));
  // The day before is a Sunday and still belongs to week 52.
  EXPECT_FALSE(
      isShown(entry("TK53/27"), {.tab = DeskTab::Due, .mode = TermMode::Periods, .today = QDate(2026, 12, 27)}));
}

TEST(NotificationDesk, StatusSetsTheSettlingDateOnceAndTheEmptyOneClearsIt) {
  const QDate today(2026, 3, 12);
  const QDate earlier(2026, 1, 5);
  // Applies the assignments to a copy of the row, so the settling date can be compared without
  // storing anything.
  const auto settled = [&](const Row<K>& row, const QString& status) {
    Row<K> changed = row;
    changed.assign(statusChange(row, status, today));
    return changed[K::erledigt];
  };
  EXPECT_EQ(settled(entry(""), "Besuch"), today);
  EXPECT_EQ(settled(entry("", {}, earlier, "Besuch"), "Abbruch"), earlier);
  EXPECT_EQ(settled(entry("", {}, earlier, "Besuch"), ""), QDate());
}

TEST(NotificationEntries, QuickTermsCountYearsOf364DaysAndLabelWeeksByTheirOwnYear) {
  const QDate base(2024, 3, 15);
  // An unknown caption gives an invalid date, so a renamed one fails the comparison below.
  const auto offset = [&](const char* caption) {
    for (const TermOffset& o : termOffsets)
      if (QString(o.caption) == caption) return base.addDays(o.days);
    return QDate();
  };
  // 364 days are 52 whole weeks and keep the weekday: Friday 15 March 2024 becomes Friday 14 March
  // 2025. Five such years are 1820 days, six short of the calendar's 1826, hence 9 March 2029.
  EXPECT_EQ(offset("+ 1 Jahr"), QDate(2025, 3, 14));
  EXPECT_EQ(offset("+ 5 Jahre"), QDate(2029, 3, 9));
  EXPECT_EQ(offset("+ 1 Monat"), QDate(2024, 4, 14));
  EXPECT_EQ(termOffsets.size(), 13u);

  const QStringList months = monthTerms(QDate(2025, 12, 3));
  EXPECT_EQ(months.size(), 13);
  EXPECT_EQ(months.first(), "TM12/25");
  EXPECT_EQ(months.last(), "TM12/26");

  // 1 January 2027 is a Friday in week 53 of 2026, so January's first week bears the old year; in
  // the same way 31 December 2024 falls in week 1 of 2025.
  EXPECT_EQ(weekTerms(2027, 1).first(), "TK53/26");
  EXPECT_EQ(weekTerms(2026, 12).last(), "TK53/26");
  EXPECT_EQ(weekTerms(2024, 12).last(), "TK01/25");
  // 1 February 2026 is a Sunday, the last day of week 5, so a month of 28 days touches five weeks.
  EXPECT_EQ(weekTerms(2026, 2), QStringList({"TK05/26", "TK06/26", "TK07/26", "TK08/26", "TK09/26"}));
}

TEST(NotificationEntries, TypedTermsAreDatesOrPeriods) {
  EXPECT_EQ(checkedTerm("24.12.2026"), "24.12.2026");
  EXPECT_EQ(checkedTerm("TM05/26"), "TM05/26");
  // The blank mask of a date field counts as no term, and a well-formed date must exist in the
  // calendar.
  for (const char* bad : {"", "  .  .    ", "31.02.2026", "morgen"}) EXPECT_THROW(checkedTerm(bad), Refusal) << bad;
}

}  // namespace
}  // namespace messaging
