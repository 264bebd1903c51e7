/*
 * Sets an employee's planned times against the clocked ones, day by day, and works out hours,
 * differences and rest times. The plan is filtered, sorted and freed of double half-hours, then
 * cut into intervals; addDay puts each interval beside a clock pair in one row. Only when the rows
 * of the whole period stand does computed() evaluate them, because rest and free times link
 * neighbouring rows across days. Times of day are handled as minutes from midnight, and 1440
 * stands for the end of the day.
 */
#include "staff/worktime/rules/statement.h"

#include <QHash>
#include <algorithm>

#include "staff/worktime/rules/clock_hours.h"

namespace staff {
namespace {

constexpr int minutesPerDay = 24 * 60;

bool isSet(const Record& plan, int halfHour) { return plan.value(halfHourFlag('h', halfHour)).toBool(); }

// 510 minutes give "H0830" and the end of the day gives "H2400"; minutesOf reads both back.
QString planTime(int minutes) {
  return QString("H%1%2").arg(minutes / 60, 2, 10, QChar('0')).arg(minutes % 60, 2, 10, QChar('0'));
}

// An empty text gives 0, the same as midnight, so callers that must tell them apart check the text
// itself.
int minutesOf(const QString& planTime) { return planTime.mid(1, 2).toInt() * 60 + planTime.mid(3, 2).toInt(); }

/// 24:00 is midnight of the next day.
QDateTime at(QDate day, int minutes) {
  return QDateTime(day.addDays(minutes / minutesPerDay), QTime(0, 0).addSecs(minutes % minutesPerDay * 60));
}

int minuteOfDay(const QDateTime& moment) {
  return moment.isValid() ? moment.time().hour() * 60 + moment.time().minute() : 0;
}

QString clockText(int minutes, const QString& separator) {
  return QString("%1%2%3").arg(minutes / 60, 2, 10, QChar('0')).arg(separator).arg(minutes % 60, 2, 10, QChar('0'));
}

/// To the quarter hour: 1 to 7 minutes fall back, 8 to 25 give a quarter past, and so on; from 46 the next hour.
int roundedArrival(int minutes) {
  const int hour = minutes / 60 * 60;
  const int past = minutes % 60;
  if (past == 0) return minutes;
  // The first limit not exceeded decides, so the pairs must stay in ascending order: 8:26 passes 7
  // and 25, stops at 35 and becomes 8:30.
  for (const auto& [upTo, rounded] : {std::pair{7, 0}, {25, 15}, {35, 30}, {45, 45}})
    if (past <= upTo) return hour + rounded;
  return hour + 60;
}

/// To the half hour: 1 to 27 minutes fall back, 28 to 55 give half past, from 56 the next hour.
int roundedDeparture(int minutes) {
  const int hour = minutes / 60 * 60;
  const int past = minutes % 60;
  if (past == 0) return minutes;
  // 23:56 becomes 24:00, which is 1440 and not 0, so the span does not turn negative.
  return hour + (past <= 27 ? 0 : past <= 55 ? 30 : 60);
}

/// Within a day the kinds that sort later take their half-hours from every record before them, so that each planned
/// half-hour counts once.
void giveHalfHoursToLaterKinds(Rows<Timework>& plan) {
  for (size_t later = 1; later < plan.size(); ++later) {
    // Going backwards ends at the first record of another day, which relies on the plan being
    // sorted by date. If work has half-hours 1 to 20 and vacation 9 to 20, work keeps 1 to 8.
    for (size_t earlier = later; earlier-- > 0 && plan[earlier][Timework::hdatum] == plan[later][Timework::hdatum];) {
      for (int halfHour = 1; halfHour <= halfHoursPerDay; ++halfHour)
        if (isSet(plan[later], halfHour)) plan[earlier].setValue(halfHourFlag('h', halfHour), false);
    }
  }
}

struct ClockPair {
  QDateTime arrival;
  QDateTime departure;
};

/// The arrivals in the order of the records, each with the departures sorted: the times away between them fall out.
std::vector<ClockPair> clockPairs(const Rows<Zeiterfass>& day) {
  std::vector<QDateTime> departures;
  for (const auto& record : day) departures.push_back(record[Zeiterfass::abgang]);
  // Missing departures sort before the valid ones; without a rule for them the sort would have no
  // consistent order.
  std::ranges::stable_sort(departures, [](const QDateTime& a, const QDateTime& b) {
    return !a.isValid() ? b.isValid() : b.isValid() && a < b;
  });
  std::vector<ClockPair> pairs;
  for (size_t i = 0; i < day.size(); ++i) pairs.push_back({day[i][Zeiterfass::ankunft], departures[i]});
  return pairs;
}

enum class Kind {
  /// "AZ-OKAY" and holidays: the plan counts, whatever was clocked.
  AsPlanned,
  /// Vacation, other absences, free days: nothing counts.
  Absent,
  /// Ordinary work and clock pairs without plan.
  Work
};

Kind kindOf(const Row<Cursicht>& row) {
  const QString kind = row[Cursicht::hurlaub].trimmed().toUpper();
  // These two kinds must be tested first, as the next line takes every other filled kind for an
  // absence.
  if (kind.startsWith("AZ-OKAY") || kind.startsWith("FEIERTAG")) return Kind::AsPlanned;
  if (!kind.isEmpty() || !row[Cursicht::hfeiertag].trimmed().isEmpty()) return Kind::Absent;
  return Kind::Work;
}

struct Span {
  int start = 0;
  int end = 0;
};

class Statement {
 public:
  explicit Statement(const StatementRequest& request) : request_(request) {}

  // Joins the day's intervals and clock pairs by their position: the first with the first, and so
  // on. With one interval and two pairs, the second row has clocked times but no plan.
  void addDay(QDate day, const std::vector<Row<Cursicht>>& planned, const Rows<Zeiterfass>& clocked) {
    const std::vector<ClockPair> pairs = clockPairs(clocked);
    for (size_t i = 0; i < std::max(planned.size(), pairs.size()); ++i) {
      Row<Cursicht> row = i < planned.size() ? planned[i] : person(day);
      if (i < pairs.size()) row.set(Cursicht::azvon, pairs[i].arrival).set(Cursicht::azbis, pairs[i].departure);
      rows_.push_back(row);
    }
    // Rows are added day by day, so the date of the last one tells whether this day got any. A day
    // with neither plan nor clock record gets a free-day row, which markRests looks for.
    if (rows_.empty() || rows_.back()[Cursicht::hdatum] != day)
      rows_.push_back(person(day).set(Cursicht::hurlaub, freeDay));
  }

  Row<Cursicht> person(QDate day) const {
    return Row<Cursicht>{Cursicht::hmitarb.to(request_.name), Cursicht::hkurz.to(request_.code),
                         Cursicht::hdatum.to(day)};
  }

  // The spans have to come before the hours: for rows that count as planned, countedSpan also
  // writes the planned times into azvon and azbis, and countHours reads them.
  Rows<Cursicht> computed() {
    std::vector<std::optional<Span>> counted;
    for (auto& row : rows_) counted.push_back(countedSpan(row));
    for (size_t i = 0; i < rows_.size(); ++i) {
      if (counted[i]) markRests(i, *counted[i]);
      countHours(rows_[i], counted[i]);
    }
    return rows_;
  }

 private:
  // Gives the minutes that count, or nothing for an absence. Ordinary work starts at the planned
  // time if there is one, whatever arrival was clocked, but ends at the rounded departure. Planned
  // 9:00 to 17:30 and clocked 8:40 to 17:58, it counts from 9:00 to 18:00.
  std::optional<Span> countedSpan(Row<Cursicht>& row) const {
    const Kind kind = kindOf(row);
    if (kind == Kind::Absent) return std::nullopt;
    const bool planned = row[Cursicht::zeitvon].size() > 0;
    const Span plan{minutesOf(row[Cursicht::zeitvon]), minutesOf(row[Cursicht::zeitbis])};
    if (kind == Kind::AsPlanned) {
      const QDate day = row[Cursicht::hdatum];
      row.set(Cursicht::azvon, at(day, plan.start)).set(Cursicht::azbis, at(day, plan.end));
      return plan;
    }
    return Span{planned ? plan.start : roundedArrival(minuteOfDay(row[Cursicht::azvon])),
                roundedDeparture(departureInDay(row))};
  }

  /// A day counts up to its midnight, as the time clock ends a shift there and goes on in the next day's record.
  static int departureInDay(const Row<Cursicht>& row) {
    const QDateTime departure = row[Cursicht::azbis];
    return departure.isValid() && departure.date() > row[Cursicht::hdatum] ? minutesPerDay : minuteOfDay(departure);
  }

  // Carries this row's span into its neighbours. In a free-day row, freibis takes the end of the
  // shift before and freivon the start of the shift after. In a run of free days only the first
  // and the last are reached, and the open side is filled with a limit of the day itself.
  void markRests(size_t i, Span counted) {
    const QDate day = rows_[i][Cursicht::hdatum];
    const auto isFree = [](const Row<Cursicht>& row) { return row[Cursicht::hurlaub] == freeDay; };
    if (i > 0 && isFree(rows_[i - 1])) {
      Row<Cursicht>& free = rows_[i - 1];
      free.set(Cursicht::freivon, at(day, counted.start));
      // A valid freibis came from the shift just before this free day and must not be overwritten.
      if (!free[Cursicht::freibis].isValid()) free.set(Cursicht::freibis, at(free[Cursicht::hdatum], 0));
    }
    if (i + 1 >= rows_.size()) return;
    Row<Cursicht>& next = rows_[i + 1];
    if (!isFree(next)) {
      next.set(Cursicht::rzvdienst, at(day, counted.end));
      return;
    }
    next.set(Cursicht::freibis, at(day, counted.end));
    // Provisional end of the free day: if the row after it has a counted span, its turn in
    // computed() replaces this value.
    if (!next[Cursicht::freivon].isValid())
      next.set(Cursicht::freivon, QDateTime(next[Cursicht::hdatum], QTime(23, 59, 59)));
  }

  void countHours(Row<Cursicht>& row, const std::optional<Span>& counted) const {
    ClockHours planned;
    if (counted && row[Cursicht::zeitvon].size() > 0 && row[Cursicht::zeitbis].size() > 0)
      planned = ClockHours::fromMinutes(minutesOf(row[Cursicht::zeitbis]) - minutesOf(row[Cursicht::zeitvon]));
    ClockHours worked;
    // Without both clocked times nothing counts as worked, so the difference becomes the planned
    // time with a minus. This test also keeps the span of a row without clock record, which is
    // computed from zeros, out of the hours.
    if (!row[Cursicht::azvon].isValid() || !row[Cursicht::azbis].isValid()) {
      row.set(Cursicht::verrvon, "").set(Cursicht::verrbis, "");
    } else if (counted) {
      row.set(Cursicht::verrvon, clockText(counted->start, request_.separator))
          .set(Cursicht::verrbis, clockText(counted->end, request_.separator));
      worked = ClockHours::fromMinutes(counted->end - counted->start);
    }
    // One deduction for each full multiple of the threshold: with a threshold of 6, 510 minutes
    // give 1 and 750 give 2. The threshold must not be 0, as it is the divisor.
    const qint64 deductions =
        worked.minutes() >= request_.breakThreshold * 60 ? worked.minutes() / (request_.breakThreshold * 60) : 0;
    const ClockHours difference = worked - planned;
    row.set(Cursicht::dplstd, planned.clockNotation())
        .set(Cursicht::dplstdh, planned.decimalHours())
        .set(Cursicht::zverrstd, worked.clockNotation())
        .set(Cursicht::abzugstd, deductions)
        .set(Cursicht::stddiff, difference.clockNotation())
        .set(Cursicht::stddiffh, difference.decimalHours())
        .set(Cursicht::stddiffp,
             (deductions > 0 ? difference - ClockHours::fromMinutes(30) : difference).clockNotation())
        .set(Cursicht::stddiffhp, difference.decimalHours() - Decimal(deductions) * 0.5_dec)
        .set(Cursicht::vonbismin, minutesBetween(row))
        .set(Cursicht::kalwoch, weekNumber(row[Cursicht::hdatum]));
  }

  /// By the time of day; an end on a later day, such as 24:00, counts from midnight of the row's day.
  static qint64 minutesBetween(const Row<Cursicht>& row) {
    // From 22:00 to 24:00 the end has minute 0 on the next day: 0 + 1440 − 1320 gives 120. These
    // are the times in azvon and azbis, not the rounded ones.
    const QDateTime end = row[Cursicht::azbis];
    const qint64 days = end.isValid() ? row[Cursicht::hdatum].daysTo(end.date()) : 0;
    return minuteOfDay(end) + std::max<qint64>(days, 0) * minutesPerDay - minuteOfDay(row[Cursicht::azvon]);
  }

  // Held by reference, so the request must outlive the statement.
  const StatementRequest& request_;
  Rows<Cursicht> rows_;
};

}  // namespace

// Joins neighbouring set half-hours into one interval. The inner loop moves the outer counter to
// the end of the run, so the search goes on behind it. Half-hours 17 to 24 give "H0800" to
// "H1200".
std::vector<std::pair<QString, QString>> plannedIntervals(const Row<Timework>& plan) {
  std::vector<std::pair<QString, QString>> intervals;
  for (int halfHour = 1; halfHour <= halfHoursPerDay; ++halfHour) {
    if (!isSet(plan, halfHour)) continue;
    const int first = halfHour;
    while (halfHour < halfHoursPerDay && isSet(plan, halfHour + 1)) ++halfHour;
    intervals.emplace_back(planTime((first - 1) * 30), planTime(halfHour * 30));
  }
  return intervals;
}

Rows<Cursicht> workingTimeStatement(const StatementRequest& request, Rows<Timework> plan,
                                    const Rows<Zeiterfass>& clocked) {
  const QString code = request.code.trimmed().toUpper();
  // Other employees must be gone before giveHalfHoursToLaterKinds, which compares only dates and
  // would let their records take half-hours from this one.
  std::erase_if(plan, [&](const Row<Timework>& day) {
    return day[Timework::hkurz].trimmed().toUpper() != code || !request.days.contains(day[Timework::hdatum]);
  });
  // Sorting by date keeps each day together, and the kind comes last, so that a blank kind,
  // ordinary work, stands before the absences and gives way to them.
  std::ranges::stable_sort(plan, [](const Row<Timework>& a, const Row<Timework>& b) {
    return std::tuple(a[Timework::hdatum], a[Timework::hkurz], a[Timework::hurlaub]) <
           std::tuple(b[Timework::hdatum], b[Timework::hkurz], b[Timework::hurlaub]);
  });
  giveHalfHoursToLaterKinds(plan);

  Statement statement(request);
  // Both ends of the period are included; an invalid first day gives an empty statement.
  for (QDate day = request.days.from; day.isValid() && day <= request.days.to; day = day.addDays(1)) {
    std::vector<Row<Cursicht>> planned;
    for (const auto& record : plan) {
      if (record[Timework::hdatum] != day) continue;
      // A record that lost all its half-hours to a later kind gives no interval and so no row.
      for (const auto& [from, to] : plannedIntervals(record))
        planned.push_back(statement.person(day)
                              .set(Cursicht::zeitvon, from)
                              .set(Cursicht::zeitbis, to)
                              .set(Cursicht::hurlaub, record[Timework::hurlaub])
                              .set(Cursicht::hfeiertag, record[Timework::hfeiertag]));
    }
    Rows<Zeiterfass> ofDay;
    // Keeps the order of the clock records, on which the pairing of the arrivals depends.
    std::ranges::copy_if(clocked, std::back_inserter(ofDay), [&](const Row<Zeiterfass>& record) {
      return record[Zeiterfass::datum] == day && record[Zeiterfass::kurznam].trimmed().toUpper() == code;
    });
    statement.addDay(day, planned, ofDay);
  }
  return statement.computed();
}

}  // namespace staff
