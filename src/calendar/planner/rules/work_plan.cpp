/*
 * Keeps the working times of a week as one flag per half hour, keyed by the half hour's end in
 * minutes after midnight. `dayPlan` gathers an employee's flags from the cursor into a map, the
 * form that `weekHours`, `savetimeplan` and `weekPlanReport` take. Changes to an employee's plan
 * stay pending in the cursor, while templates are written through the session within a
 * transaction. Each seek moves the shared cursor, so a flag is read or set only after the seek for
 * its own day, employee and kind.
 */
#include "calendar/planner/rules/work_plan.h"

#include "data/tables/frame/popdat.h"
#include "staff/worktime/rules/accounts.h"

namespace calendar {
namespace {

// The end divided by 30 numbers the flag: 570 (09:30) is number 19, with the prefix 'h' in
// `timework` and 'w' in `timeplan`. An end without a field is refused, so callers need not test
// the result.
const FieldInfo& flagField(const TableDef& table, char prefix, int endMinutes) {
  const FieldInfo* field = table.find(halfHourFlag(prefix, endMinutes / 30));
  if (!field) throw Refusal(QString("Die Halbstunde bis %1 gibt es im Dienstplan nicht.").arg(endMinutes));
  return *field;
}

bool isWorkedTime(const QString& kind) {
  const QString plain = kind.trimmed();
  return plain.isEmpty() || plain.compare("Arbeitszeiten", Qt::CaseInsensitive) == 0;
}

// Compares the names after reading all rows, as blanks around a stored name must not count; letter
// case does.
std::vector<Row<Timeplan>> rowsOfTimeplan(const Session& session, const QString& name) {
  std::vector<Row<Timeplan>> rows;
  for (const Row<Timeplan>& row : session.rows<Timeplan>().all()) {
    if (row[Timeplan::w_name].trimmed() == name.trimmed()) rows.push_back(row);
  }
  return rows;
}

// Opens no transaction of its own: both callers hold one and commit after it.
void removeTimeplan(Session& session, const QString& name) {
  for (const Row<Timeplan>& row : rowsOfTimeplan(session, name)) session.remove(row);
}

}  // namespace

QStringList absenceKinds(const Session& session) {
  QStringList kinds{"Urlaub"};
  for (const Row<Popdat>& row : session.rows<Popdat>(Popdat::worktime.isFilled()).all()) {
    const QString kind = row[Popdat::worktime].trimmed();
    // "Urlaub" already heads the list, and the worked time is no absence; entries that merely
    // begin with either word are left out too.
    if (!kind.startsWith("Arbeitszeiten", Qt::CaseInsensitive) && !kind.startsWith("Urlaub", Qt::CaseInsensitive))
      kinds << kind;
  }
  return kinds;
}

QStringList workTimeKinds(const Session& session) { return QStringList{"Arbeitszeiten"} + absenceKinds(session); }

// "Krankheitstag" becomes "KRANKHEITS"; rows are sought and appended under this key, so a kind
// must pass through here before any seek.
QString storedKind(const QString& kind) { return isWorkedTime(kind) ? QString() : kind.trimmed().left(10).toUpper(); }

double halfHourWeight(const Session& session, const QString& kind) {
  const QString stored = storedKind(kind);
  if (stored.isEmpty()) return 1;
  const std::optional<int> factor = staff::AbsenceFactors(session).factorOf(stored);
  if (!factor) return stored == "AZ-OKAY" ? 0 : -1;
  switch (*factor) {
    case 0: return -1;
    case 125: return 0.25;
    case 150: return 0.5;
    case 200: return 1;
    default: return 0;
  }
}

std::vector<int> halfHourEnds(int fromHour, int toHour) {
  std::vector<int> ends;
  for (int end = fromHour * 60 + 30; end <= toHour * 60; end += 30) ends.push_back(end);
  return ends;
}

DayPlan dayPlan(const Cursor<Timework>& plan, QDate day, const QString& code, const QStringList& kinds,
                const std::vector<int>& ends) {
  DayPlan shown;
  // Creates an unmarked entry for each end, since `weekPlanReport` takes an end's presence in the
  // map as "shown".
  for (int end : ends) shown[end];
  const TableDef& table = plan.table();
  // The worked time first, then each kind, shown as its first 10 characters.
  std::vector<std::pair<QString, QString>> stored{{QString(), QString()}};
  for (const QString& kind : kinds) {
    if (!storedKind(kind).isEmpty()) stored.emplace_back(storedKind(kind), kind.trimmed().left(10));
  }
  for (const auto& [key, kind] : stored) {
    if (!plan.newseek(Timework::by_hdatum, day, code.trimmed().toUpper(), key)) continue;
    for (int end : ends) {
      if (!plan.value(flagField(table, 'h', end)).toBool()) continue;
      HalfHour& half = shown[end];
      half.marked = true;
      if (key.isEmpty()) {
        half.worked = true;
      } else if (!half.kinds.contains(kind)) {
        half.kinds << kind;
      }
    }
  }
  return shown;
}

// Worked time and kinds on the same half hour add up. Two worked half hours, one of them also
// under a kind of factor 150, give 1 + 1 + 0.5 = 2.5 halves, thus 1.25 hours. The weights are kept
// by kind, so that each is looked up once per call.
double weekHours(const Session& session, const std::vector<DayPlan>& days) {
  std::map<QString, double> weights;
  double halves = 0;
  for (const DayPlan& day : days) {
    for (const auto& [end, half] : day) {
      if (half.worked) halves += 1;
      for (const QString& kind : half.kinds) {
        if (!weights.contains(kind)) weights[kind] = halfHourWeight(session, kind);
        halves += weights[kind];
      }
    }
  }
  return halves / 2;
}

void addtimework(const Cursor<Timework>& plan, QDate day, const QString& code, int endMinutes, bool marked,
                 const QString& kind, int origin) {
  const QString stored = storedKind(kind);
  // With a kind and an origin above 0 the flag is cleared even if `marked` is true; worked time
  // follows `marked` whatever the origin.
  const bool value = stored.isEmpty() || origin <= 0 ? marked : false;
  const QString employee = code.trimmed().toUpper();
  if (!plan.newseek(Timework::by_hdatum, day, employee, stored)) {
    // The new row becomes the cursor's current one, so the flag set below lands in it. Its three
    // key fields must match the seek above, or the next call would append another row.
    plan.newappendblank();
    plan.set(Timework::hkurz, employee).set(Timework::hdatum, day).set(Timework::hurlaub, stored);
  }
  plan.setValue(flagField(plan.table(), 'h', endMinutes), value);
}

void savetimeplan(Session& session, const QString& name, QDate monday, const std::vector<DayPlan>& days) {
  const TableDef& table = *tableOf<Timeplan>();
  Transaction transaction{session};
  // A plan saved on two workstations at once is stored once, as the later one gave it.
  transaction.lock(topicOf<Timeplan>(), name.trimmed().toUpper());
  removeTimeplan(session, name);
  for (int index = 0; index < int(days.size()); ++index) {
    // The weekday (1 for Monday to 7) is stored instead of the date, so that the template fits any
    // week. A day without marks gets its row too, and `saveplantowork` then clears that day's
    // worked time rather than skipping it.
    Row<Timeplan> row({Timeplan::w_name.to(name.trimmed()), Timeplan::w_day.to(monday.addDays(index).dayOfWeek())});
    for (const auto& [end, half] : days[std::size_t(index)]) {
      if (half.marked) row.setValue(flagField(table, 'w', end), true);
    }
    session.insert(row);
  }
  transaction.commit();
}

}  // namespace calendar

namespace calendar {

QStringList timeplanNames(const Session& session) {
  QStringList names;
  for (const Row<Timeplan>& row : session.rows<Timeplan>().all()) {
    const QString name = row[Timeplan::w_name].trimmed();
    if (!name.isEmpty() && !names.contains(name)) names << name;
  }
  names.sort();
  return names;
}

bool hasTimeplan(const Session& session, const QString& name) { return !rowsOfTimeplan(session, name).empty(); }

void deleteTimeplan(Session& session, const QString& name) {
  Transaction transaction{session};
  removeTimeplan(session, name);
  transaction.commit();
}

bool renameTimeplan(Session& session, const QString& from, const QString& to) {
  const QString name = to.trimmed();
  if (name.isEmpty() || name == from.trimmed()) return false;
  Transaction transaction{session};
  for (Row<Timeplan> row : rowsOfTimeplan(session, from)) {
    row.set(Timeplan::w_name, name);
    session.update(row);
  }
  transaction.commit();
  return true;
}

void saveplantowork(const Session& session, const Cursor<Timework>& plan, const QString& name, QDate monday,
                    const QString& code, const std::vector<int>& ends, const std::vector<DayPlan>& shown) {
  const std::vector<Row<Timeplan>> rows = rowsOfTimeplan(session, name);
  const QString employee = code.trimmed().toUpper();
  for (int index = 0; index < 7; ++index) {
    const QDate day = monday.addDays(index);
    const auto found =
        std::ranges::find_if(rows, [&](const Row<Timeplan>& row) { return row[Timeplan::w_day] == day.dayOfWeek(); });
    // A weekday that the template lacks keeps its worked time and its kinds.
    if (found == rows.end()) continue;
    for (int end : ends) {
      addtimework(plan, day, employee, end, found->value(flagField(*tableOf<Timeplan>(), 'w', end)).toBool(), {}, 0);
      if (std::size_t(index) >= shown.size()) continue;
      const auto half = shown[std::size_t(index)].find(end);
      if (half == shown[std::size_t(index)].end() || half->second.kinds.size() != 1) continue;
      // This seek must follow `addtimework`, which leaves the cursor on the worked time's row. The
      // kind is cleared even where the template's flag is false.
      if (plan.newseek(Timework::by_hdatum, day, employee, storedKind(half->second.kinds.front())))
        plan.setValue(flagField(plan.table(), 'h', end), false);
    }
  }
}

}  // namespace calendar

namespace calendar {

// Fills all 48 half hours of all seven days, shown or not, so that no cell of the layout lacks a
// value. The end 570 on the third day gives `T02_09_30` and `L02_09_30`; the last end, 1440, gives
// the key `24_00`.
ReportData weekPlanReport(QDate monday, const std::vector<DayPlan>& days, const QColor& colour, const QString& week,
                          const QString& hours) {
  ReportData data{{"gcWoche", week}, {"gcWeekHours", hours}};
  std::vector<ReportData> dates;
  for (int index = 0; index < 7; ++index) dates.push_back(ReportData{{"tag", monday.addDays(index)}});
  data.set("gaKWoche", dates);
  const std::vector<int> all = halfHourEnds(0, 24);
  for (int end : all) {
    const QString key = QString("%1_%2").arg(end / 60, 2, 10, QChar('0')).arg(end % 60, 2, 10, QChar('0'));
    bool shown = false;
    for (int index = 0; index < 7; ++index) {
      const DayPlan* day = std::size_t(index) < days.size() ? &days[std::size_t(index)] : nullptr;
      // For a day beyond `days` this iterator belongs to no map; `inRange` tests `day` first, so
      // it is neither compared nor read.
      const auto half = day ? day->find(end) : DayPlan::const_iterator{};
      const bool inRange = day && half != day->end();
      // One day that holds the end is enough to show the half hour for the whole week.
      shown = shown || inRange;
      const bool marked = inRange && half->second.marked;
      const QString cell = QString("%1_%2").arg(index, 2, 10, QChar('0')).arg(key);
      data.set("T" + cell, (marked ? colour : QColor(Qt::white)).name());
      data.set("L" + cell, marked ? half->second.kinds.join(',') : QString());
    }
    data.set("S" + key, shown);
  }
  return data;
}

}  // namespace calendar
