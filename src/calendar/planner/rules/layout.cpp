/*
 * Arranges calendar entries side by side and decides which columns a planner shows. The three
 * layout functions write a place, counted from 1, and a number of places into the entries; they
 * differ in how they group overlaps. The column builders put the general column last, and
 * columnsOf() relies on that position when it assigns entries to columns. The remaining functions
 * find employees by code.
 */
#include "calendar/planner/rules/layout.h"

#include <QRegularExpression>

#include "core/text.h"
#include "data/database.h"
#include "data/tables/calendar/arbeitsplan.h"

namespace calendar {
namespace {

/// Places one day's timed entries of one column, in the order of their begin.
void layOutGroup(std::vector<Entry*>& group) {
  // The appointment number settles equal times, so that the places do not depend on the order of
  // loading.
  std::sort(group.begin(), group.end(), [](const Entry* a, const Entry* b) {
    return std::tuple(a->from, a->to, a->row[Termin::termin_nr]) <
           std::tuple(b->from, b->to, b->row[Termin::termin_nr]);
  });
  // Gathers a chain of entries that begin before the latest end so far. 9 to 10, 9:30 to 11 and
  // 10:30 to 12 form one group with places 1, 2 and 3 of 3, though the first and third do not
  // touch. An entry that begins exactly at the latest end starts a new group.
  std::size_t start = 0;
  while (start < group.size()) {
    std::size_t end = start + 1;
    int reach = group[start]->to;
    while (end < group.size() && group[end]->from < reach) reach = std::max(reach, group[end++]->to);
    const bool alone = end - start == 1;
    for (std::size_t at = start; at < end; ++at) {
      group[at]->place = alone ? 1 : int(at - start) + 1;
      group[at]->places = alone ? 1 : int(end - start);
    }
    start = end;
  }
}

// Blanks around a code and upper or lower case make no difference.
bool sameCode(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

PlannerColumn columnOfEmployee(const Row<Employ>& employee) {
  const QString name = (employee[Employ::em_vorname] + ' ' + employee[Employ::em_name]).trimmed();
  return {.code = employee[Employ::em_kurz].trimmed(), .caption = name, .colour = employee[Employ::em_colorgb]};
}

/// Adds a column for each code, in the order of the codes, that has an employee and no column yet.
void addFurtherStaff(const Session& session, QStringList codes, std::vector<PlannerColumn>& columns) {
  // Sorting fixes the order of the added columns, whatever order the rows were read in.
  codes.sort();
  for (const QString& code : codes) {
    // Looks at the columns added in this loop too, so a code that occurs twice gets one column.
    const bool listed = std::any_of(columns.begin(), columns.end(),
                                    [&](const PlannerColumn& column) { return sameCode(column.code, code); });
    if (code.trimmed().isEmpty() || listed) continue;
    // Searches all employees, not just those marked for the calendar. The first match by sort
    // number wins, and a code without an employee adds nothing.
    for (const Row<Employ>& employee : session.rows<Employ>().orderBy({Employ::sortnum}).all()) {
      if (!sameCode(employee[Employ::em_kurz], code)) continue;
      columns.push_back(columnOfEmployee(employee));
      break;
    }
  }
}

}  // namespace

// Entries compete for room only within the same day and column; without columnOf a whole day is
// one column. Full-day entries stay at 1 of 1. The groups hold pointers into the vector, which
// must not grow meanwhile.
void layOutOverlaps(std::vector<Entry>& entries, const std::function<int(const Entry&)>& columnOf) {
  std::map<std::pair<QDate, int>, std::vector<Entry*>> groups;
  for (Entry& entry : entries) {
    entry.place = entry.places = 1;
    if (!entry.fullday) groups[{entry.day, columnOf ? columnOf(entry) : 0}].push_back(&entry);
  }
  for (auto& [key, group] : groups) layOutGroup(group);
}

void weekOverlaps(std::vector<Entry>& entries, QDate firstDay) {
  // Each entry is compared by its own part of the day on which it stands, with that day's date: a night's first day
  // overlaps the evening, its second day the early morning, and a long one's later days only what stands beside
  // them, so that they are laid out among their first day's and yet narrow none of its blocks.
  struct Laid {
    Entry* entry;
    QDate begin;
    qint64 from;
    qint64 to;
    bool alone = false;
    int place = 0;
  };
  // Counts minutes across days, so that entries of different dates compare on one scale.
  const auto at = [](const Entry& entry, int minutes) { return entry.day.toJulianDay() * 24 * 60 + minutes; };
  std::vector<Laid> rows;
  for (Entry& entry : entries) {
    entry.place = entry.places = 1;
    // Takes the earlier of the two dates as the begin, and an end before its start is raised to
    // the start.
    rows.push_back({&entry, std::min(entry.row[Termin::begindat], entry.row[Termin::enddat]), at(entry, entry.from),
                    at(entry, std::max(entry.from, entry.to))});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Laid& a, const Laid& b) {
    return std::tuple(a.begin, a.from, a.to, a.entry->row[Termin::termin_nr]) <
           std::tuple(b.begin, b.from, b.to, b.entry->row[Termin::termin_nr]);
  });
  // Takes the appointments by the day on which they begin, so the later days of a long one are
  // laid out together with its first. Appointments that began before firstDay keep 1 of 1.
  for (QDate day = firstDay; day < firstDay.addDays(7); day = day.addDays(1)) {
    std::vector<Laid*> ofDay;
    for (Laid& row : rows) {
      if (row.begin == day && !row.entry->fullday) ofDay.push_back(&row);
    }
    int count = 0;
    std::optional<qint64> groupEnd;
    for (Laid* row : ofDay) {
      // Looks for another appointment that begins on the same day and shares time with this entry.
      // Comparing numbers keeps an appointment's own parts on other days from counting as
      // partners.
      const bool partnered = std::any_of(rows.begin(), rows.end(), [&](const Laid& other) {
        return other.begin == day && other.entry->row[Termin::termin_nr] != row->entry->row[Termin::termin_nr] &&
               other.to > row->from && other.from < row->to;
      });
      // An entry without a partner takes the full width and resets the count, so the next
      // partnered one starts at place 1.
      if (!partnered) {
        row->alone = true;
        row->place = 1;
        count = 0;
        continue;
      }
      ++count;
      // An entry that begins at or after the latest end so far opens a new group at place 1;
      // otherwise it takes the next place.
      if (!groupEnd || row->from >= *groupEnd) count = 1;
      groupEnd = std::max(groupEnd.value_or(row->to), row->to);
      row->place = count;
    }
    // From a group's last member back to its first, each counts the highest place of the group.
    int places = 1;
    // Places 1, 2, 3, 1, 2 are read from the back: the last two get 2 places, the count resets at
    // their place 1, and the first three get 3.
    for (auto at = ofDay.rbegin(); at != ofDay.rend(); ++at) {
      Laid& row = **at;
      if (row.alone) continue;
      if (row.place > places) places = row.place;
      row.entry->place = row.place;
      row.entry->places = places;
      if (row.place == 1) places = 1;
    }
  }
}

// Uses at most two halves and switches sides from one overlapping entry to the next. Unlike
// layOutOverlaps(), it calls columnOf without testing it, so a function must be given.
void alternateOverlaps(std::vector<Entry>& entries, const std::function<int(const Entry&)>& columnOf) {
  std::map<std::pair<QDate, int>, std::vector<Entry*>> groups;
  for (Entry& entry : entries) {
    entry.place = entry.places = 1;
    if (!entry.fullday) groups[{entry.day, columnOf(entry)}].push_back(&entry);
  }
  for (auto& [key, group] : groups) {
    std::stable_sort(group.begin(), group.end(), [](const Entry* a, const Entry* b) {
      // The negated end puts the longer of two entries with the same begin first.
      return std::tuple(a->from, -a->to) < std::tuple(b->from, -b->to);
    });
    int side = 2;
    for (Entry* entry : group) {
      // The entry is compared with itself too and counts once, so 2 means that at least one other
      // meets it. For 9 to 11 and 10 to 12 both reach 2, and they get places 1 and 2 of 2.
      const auto count = std::count_if(group.begin(), group.end(), [&](const Entry* other) {
        return (entry->from > other->from && entry->from < other->to) ||
               (other->from <= entry->to && entry->to <= other->to);
      });
      if (count < 2) continue;
      // Switches between 1 and 2; the start value 2 puts the first overlapping entry on side 1.
      side = 3 - side;
      entry->place = side;
      entry->places = 2;
    }
  }
}

// The field may separate its numbers by anything that is not a digit. Whole numbers are compared,
// so "1, 12" does not match branch 2. Branch 0, or a field without numbers, matches everyone.
bool worksIn(const Row<Employ>& employee, int branch) {
  const QStringList branches = employee[Employ::em_cfil].split(QRegularExpression("\\D"), Qt::SkipEmptyParts);
  return branch == 0 || branches.isEmpty() || branches.contains(QString::number(branch));
}

// An empty `only` means no restriction. The general column is added whatever the filters leave.
std::vector<PlannerColumn> staffColumns(const Session& session, int branch, const QStringList& only) {
  std::vector<PlannerColumn> columns;
  for (const Row<Employ>& employee : session.rows<Employ>(Employ::inkalend == true).orderBy({Employ::sortnum}).all()) {
    const QString code = employee[Employ::em_kurz].trimmed();
    if (code.isEmpty() || !worksIn(employee, branch)) continue;
    if (!only.isEmpty() && !only.contains(code, Qt::CaseInsensitive)) continue;
    columns.push_back(columnOfEmployee(employee));
  }
  columns.push_back({.code = "Allgemein", .caption = "Allgemein", .general = true});
  return columns;
}

// Columns come in three steps: staff whose main branch this is, then those planned here on the
// day, then those with appointments here. The later steps add just the codes that have no column
// yet.
std::vector<PlannerColumn> mainBranchColumns(const Session& session, int branch, QDate day) {
  std::vector<PlannerColumn> columns;
  for (const Row<Employ>& employee :
       session.rows<Employ>(Employ::inkalend == true && Employ::em_main == branch).orderBy({Employ::sortnum}).all()) {
    if (!employee[Employ::em_kurz].trimmed().isEmpty()) columns.push_back(columnOfEmployee(employee));
  }
  // The table is looked for before it is queried, so a database without it skips this step.
  if (session.database().hasTable("arbeitsplan")) {
    QStringList planned;
    for (const Row<Arbeitsplan>& plan :
         session.rows<Arbeitsplan>(Arbeitsplan::arbdat == day && Arbeitsplan::infil == branch).all()) {
      planned << plan[Arbeitsplan::mitkurz].trimmed().toUpper();
    }
    addFurtherStaff(session, planned, columns);
  }
  QStringList booked;
  // Takes appointments that cover the day, including those that began earlier or end later.
  for (const Row<Termin>& row :
       session.rows<Termin>(Termin::filiale == branch && Termin::begindat <= day && Termin::enddat >= day).all()) {
    booked << row[Termin::tkurz].trimmed().toUpper();
  }
  addFurtherStaff(session, booked, columns);
  columns.push_back({.code = "Allgemein", .caption = "Allgemein", .general = true});
  return columns;
}

// Gives column positions without repeats. With columns A, B and the general one at 0, 1 and 2,
// staff A and B give 0, 1; staff X and B give 2, 1, because the first code has no column of its
// own.
QList<int> columnsOf(const Entry& entry, const std::vector<PlannerColumn>& columns) {
  const auto columnOf = [&](const QString& code) {
    const auto at = std::find_if(columns.begin(), columns.end(), [&](const PlannerColumn& column) {
      // The general column is not matched by its code, so staff entered as "Allgemein" do not
      // reach it this way.
      return !column.general && !code.trimmed().isEmpty() && sameCode(column.code, code);
    });
    return at == columns.end() ? -1 : int(at - columns.begin());
  };
  QList<int> found;
  for (const QString& code : entry.staff) {
    if (const int column = columnOf(code); column >= 0 && !found.contains(column)) found << column;
  }
  const bool withoutOwn = entry.staff.isEmpty() || columnOf(entry.staff.first()) < 0;
  // The general column goes in front, in the place of the missing first employee.
  if (withoutOwn && !columns.empty() && columns.back().general) found.prepend(int(columns.size()) - 1);
  return found;
}

std::optional<Row<Employ>> employeeOfCode(const Session& session, const QString& code) {
  const QString wanted = code.trimmed();
  if (wanted.isEmpty()) return std::nullopt;
  // A direct query comes first; the whole staff is loaded only if it finds nothing.
  if (auto equal = session.find<Employ>(Employ::em_kurz.is(wanted))) return equal;
  return employeeOfCode(staffBySortnum(session), wanted);
}

// An equal code wins over one that merely begins with the wanted text. For "M" with MA and MB, the
// one that stands first in `staff` is returned, so the caller's order decides.
std::optional<Row<Employ>> employeeOfCode(const Rows<Employ>& staff, const QString& code) {
  const QString wanted = code.trimmed();
  if (wanted.isEmpty()) return std::nullopt;
  // An equal code: the first stored.
  const Row<Employ>* equal = nullptr;
  for (const Row<Employ>& employee : staff) {
    // Among equal codes the lowest record number wins, whatever the order of the list.
    if (sameText(employee[Employ::em_kurz], wanted) && (!equal || employee.recno() < equal->recno())) equal = &employee;
  }
  if (equal) return *equal;
  for (const Row<Employ>& employee : staff) {
    if (employee[Employ::em_kurz].startsWith(wanted, Qt::CaseInsensitive)) return employee;
  }
  return std::nullopt;
}

Rows<Employ> staffBySortnum(const Session& session) { return session.rows<Employ>().orderBy({Employ::sortnum}).all(); }

}  // namespace calendar
