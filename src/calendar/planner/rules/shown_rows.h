#pragma once

#include <QStringList>

#include "core/dates.h"
#include "data/session.h"
#include "data/tables/calendar/termin.h"

namespace calendar {

/// The branch's opening as the settings give it; a middle day of a long appointment runs from just after the opening
/// to just before the closing.
struct Opening {
  int fromHour = 0;
  int fromMinute = 0;
  int toHour = 0;
  int toMinute = 0;

  /// `[PlusDefaults]` `openfrom`, `openmin`, `openbis`, `bismin`, read again.
  static Opening fromSettings();
  /// Minutes after midnight.
  int firstMinute() const { return fromHour * 60 + fromMinute + 1; }
  /// Without a closing time the day ends at 23:59.
  int lastMinute() const { return toHour == 0 && toMinute == 0 ? 23 * 60 + 59 : toHour * 60 + toMinute - 1; }
  bool operator==(const Opening&) const = default;
};

/// "09:30" as 570; a time of four characters ("9:30") is read too. Nothing for a text that is no time.
std::optional<int> minutesOf(QStringView time);
/// 570 as "09:30".
QString timeText(int minutes);

/// An appointment as shown on one day.
struct Entry {
  Row<Termin> row;
  QDate day;
  int from = 0;  // minutes after midnight
  int to = 0;
  bool fullday = false;
  QStringList staff;  // the employee's code first, then further participants
  int place = 1;  // side by side with overlapping ones: place of places
  int places = 1;

  bool firstDay() const { return day == std::min(row[Termin::begindat], row[Termin::enddat]); }
  bool lastDay() const { return day == std::max(row[Termin::begindat], row[Termin::enddat]); }
  bool severalDays() const { return row[Termin::freq].isEmpty() && !(firstDay() && lastDay()); }
};

/// Which appointments a view shows: branch and staff conditions are tested on each row.
struct PlannerFilter {
  QList<int> branches;  // empty: all branches
  QStringList staff;  // codes; empty: all staff
  bool privateToo = false;  // branch 90

  bool accepts(const Row<Termin>& row, const QStringList& staff) const;
  bool operator==(const PlannerFilter&) const = default;
};

/// Reads a staff group's text: whole branch numbers or "Fil" + number name branches, every other word a staff code.
/// "START", "SEKONDSTART" and "alle Filialen" name nobody, "eigene Filialen" and "HAUPTFILIALE" the own branch.
PlannerFilter filterOfText(const QString& text, int ownBranch = 0);

/// How a view selects and times its rows.
struct Selection {
  Period period;
  PlannerFilter filter;
  Opening opening;
  bool series = true;  // expand series; else a series stands on its stored range
  bool removedDays = true;  // leave out the days that `loschtermine` removes from a series
  bool openingTimes = true;  // middle days of long appointments run over the opening; else over the whole day
  bool hideBreaks = false;  // titles "FREI", "WERKSTATT", "MITTAG"
  bool operator==(const Selection&) const = default;
};

/// The times of an appointment on one of its days.
Entry entryOn(const Row<Termin>& row, QDate day, const Selection& selection);
/// Every appointment shown on the days of the period, ordered by day, begin and end time and number.
std::vector<Entry> entriesIn(const Session& session, const Selection& selection);
/// Each row with the days of the period on which it shows as the planner shows it: a series on the days of its rule,
/// without the days that `loschtermine` removes from it. Rows that show on none are left out.
std::vector<std::pair<Row<Termin>, std::vector<QDate>>> shownDays(const Session& session, Rows<Termin> rows,
                                                                  Period period);
/// The entries of the days of a period, from entries ordered by day.
std::vector<Entry> entriesOfDays(const std::vector<Entry>& entries, Period period);

}  // namespace calendar
