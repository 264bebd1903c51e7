#include "calendar/planner/rules/shown_rows.h"

#include <QRegularExpression>
#include <set>

#include "calendar/planner/rules/series.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/tables/calendar/loschtermine.h"
#include "data/tables/calendar/teiltermin.h"

namespace calendar {
namespace {

constexpr int privateBranch = 90;

/// A test that the engine makes on the rows of the period before they are read, so that a view of a few employees or
/// branches does not read the whole shop's. It lets through every row that `PlannerFilter::accepts` may take: a code
/// is looked for anywhere in the employee's code, and an appointment with a further participant of the staff is
/// named by its number as stored.
Condition narrowing(const Session& session, const PlannerFilter& filter, const std::vector<Condition>& periods) {
  // Without an employee, a test by branch alone would have the engine seek the branch's appointments of all years
  // rather than those of the period.
  if (filter.staff.isEmpty()) return {};
  Condition test;
  if (!filter.privateToo) test &= Termin::filiale != privateBranch;
  if (!filter.branches.isEmpty())
    test &= Termin::filiale.in(std::vector<qint64>(filter.branches.begin(), filter.branches.end()));
  if (filter.staff.isEmpty()) return test;
  Condition staff = Condition::never();
  Condition participant = Condition::never();
  for (const QString& code : filter.staff) {
    if (code.trimmed().isEmpty()) continue;
    staff |= Termin::tkurz.contains(code.trimmed());
    participant |= Teiltermin::tt_em_kurz.contains(code.trimmed());
  }
  if (session.database().hasTable("teiltermin")) {
    std::set<qint64> numbers;
    for (const Value& number : session.rows<Teiltermin>(participant).values(Teiltermin::termin_nr))
      numbers.insert(number.toInt());
    std::vector<QString> named;
    for (const Condition& period : numbers.empty() ? std::vector<Condition>() : periods) {
      // Distinct and in no stored order: in the order of the records, SQLite would read every appointment of all
      // years rather than seek the period's by the indexes on the dates.
      for (const QString& number : session.rows<Termin>(period && test).distinct(Termin::termin_nr)) {
        if (numbers.contains(number.toLongLong())) named.push_back(number);
      }
    }
    if (!named.empty()) staff |= Termin::termin_nr.in(named);
  }
  return test && staff;
}

/// The rows that may show on the period's days: those that overlap it, and the series begun before its end. Each test
/// holds a bound from the period's start, which the indexes on the dates and on `freq` serve, so that the years before
/// it are not read. The second says "not after" for its end, so that the engine seeks it by the begin.
Rows<Termin> candidates(const Session& session, const Selection& selection) {
  const Period period = selection.period;
  const Condition plain = (Termin::enddat >= period.from && Termin::begindat <= period.to) ||
                          (Termin::begindat >= period.from && !(Termin::enddat > period.to));
  const Condition series = Termin::freq > QString() && Termin::freq.isFilled() && Termin::begindat <= period.to;
  const Condition narrow =
      narrowing(session, selection.filter, selection.series ? std::vector{plain, series} : std::vector{plain});
  Rows<Termin> rows = session.rows<Termin>(plain && narrow).all();
  if (!selection.series) return rows;
  // Apart: as a third side of the "or", SQLite would read the whole table.
  std::set<qint64> known;
  for (const Row<Termin>& row : rows) known.insert(row.recno());
  for (Row<Termin>& row : session.rows<Termin>(series && narrow).all()) {
    if (!known.contains(row.recno())) rows.push_back(std::move(row));
  }
  return rows;
}

/// The further participants and the removed days of the shown rows, each read in one statement.
class Lookups {
 public:
  Lookups(const Session& session, const Rows<Termin>& rows, const Selection& selection) {
    std::vector<qint64> numbers;
    std::vector<QString> series;
    for (const Row<Termin>& row : rows) {
      numbers.push_back(row[Termin::termin_nr].toLongLong());
      if (row[Termin::id].startsWith('1')) series.push_back(row[Termin::termin_nr]);
    }
    if (session.database().hasTable("teiltermin") && !numbers.empty()) {
      for (const Row<Teiltermin>& other : session.rows<Teiltermin>(Teiltermin::termin_nr.in(numbers)).all())
        participants_[other[Teiltermin::termin_nr]] << other[Teiltermin::tt_em_kurz].trimmed();
    }
    if (!selection.removedDays || series.empty()) return;
    const Condition removed = Loschtermine::termin_nr.in(series) && Loschtermine::loschdat.within(selection.period);
    for (const Row<Loschtermine>& day : session.rows<Loschtermine>(removed).all())
      removed_.insert({day[Loschtermine::termin_nr], day[Loschtermine::loschdat]});
  }

  QStringList participants(const Row<Termin>& row) const {
    QStringList staff{row[Termin::tkurz].trimmed()};
    for (const QString& code : participants_.value(row[Termin::termin_nr].toLongLong())) {
      if (!code.isEmpty() && !staff.contains(code, Qt::CaseInsensitive)) staff << code;
    }
    return staff;
  }

  bool removedOn(const Row<Termin>& row, QDate day) const {
    return row[Termin::id].startsWith('1') && removed_.contains({row[Termin::termin_nr], day});
  }

 private:
  QHash<qint64, QStringList> participants_;
  std::set<std::pair<QString, QDate>> removed_;
};

/// Whether the row shows on the day: a series on the days of its rule, without those removed from it.
bool showsOn(const Row<Termin>& row, QDate day, const Lookups& lookups) {
  return occursOn(row, day) && !lookups.removedOn(row, day);
}

bool isBreak(const Row<Termin>& row) {
  const QString title = row[Termin::ttitel].trimmed().toUpper();
  return title.startsWith("FREI") || title.startsWith("WERKSTATT") || title.startsWith("MITTAG");
}

bool before(const Entry& a, const Entry& b) {
  return std::tuple(a.day, !a.fullday, a.from, a.to, a.row[Termin::termin_nr]) <
         std::tuple(b.day, !b.fullday, b.from, b.to, b.row[Termin::termin_nr]);
}

}  // namespace

Opening Opening::fromSettings() {
  const auto read = [](auto member) { return int(oSettingSeek(member)); };
  return {read(&Settings::openfrom), read(&Settings::openmin), read(&Settings::openbis), read(&Settings::bismin)};
}

std::optional<int> minutesOf(QStringView time) {
  const auto digit = [&](qsizetype at) {
    return time[at] >= u'0' && time[at] <= u'9' ? time[at].unicode() - u'0' : -1;
  };
  int hours = 0;
  int minutes = 0;
  if (time.size() >= 5 && digit(0) >= 0 && digit(1) >= 0 && time[2] == u':' && digit(3) >= 0 && digit(4) >= 0) {
    // As stored, "09:30", without the expression, which a week of appointments asks some thousand times.
    hours = digit(0) * 10 + digit(1);
    minutes = digit(3) * 10 + digit(4);
  } else {
    static const QRegularExpression form("^\\s*(\\d{1,2}):(\\d{2})");
    const QRegularExpressionMatch match = form.match(time);
    if (!match.hasMatch()) return std::nullopt;
    hours = match.captured(1).toInt();
    minutes = match.captured(2).toInt();
  }
  if (hours > 24 || minutes > 59) return std::nullopt;
  return std::min(hours * 60 + minutes, 24 * 60);
}

QString timeText(int minutes) {
  return QString("%1:%2").arg(minutes / 60, 2, 10, QChar('0')).arg(minutes % 60, 2, 10, QChar('0'));
}

bool PlannerFilter::accepts(const Row<Termin>& row, const QStringList& codes) const {
  const int branch = int(row[Termin::filiale]);
  if (branch == privateBranch && !privateToo) return false;
  if (!branches.isEmpty() && !branches.contains(branch)) return false;
  if (staff.isEmpty()) return true;
  return std::any_of(codes.begin(), codes.end(),
                     [&](const QString& code) { return !code.isEmpty() && staff.contains(code, Qt::CaseInsensitive); });
}

PlannerFilter filterOfText(const QString& text, int ownBranch) {
  PlannerFilter filter;
  const QString plain = text.simplified();
  if (plain.compare("alle Filialen", Qt::CaseInsensitive) == 0) return filter;
  if (plain.compare("eigene Filialen", Qt::CaseInsensitive) == 0 ||
      plain.compare("HAUPTFILIALE", Qt::CaseInsensitive) == 0) {
    if (ownBranch > 0) filter.branches << ownBranch;
    return filter;
  }
  static const QRegularExpression branchWord("^(FIL)?(\\d+)$", QRegularExpression::CaseInsensitiveOption);
  for (const QString& word : text.split(QRegularExpression("[\\s,;]+"), Qt::SkipEmptyParts)) {
    if (word.compare("START", Qt::CaseInsensitive) == 0 || word.compare("SEKONDSTART", Qt::CaseInsensitive) == 0)
      continue;
    if (const QRegularExpressionMatch match = branchWord.match(word); match.hasMatch()) {
      filter.branches << match.captured(2).toInt();
    } else {
      filter.staff << word.toUpper();
    }
  }
  return filter;
}

Entry entryOn(const Row<Termin>& row, QDate day, const Selection& selection) {
  Entry entry{.row = row, .day = day, .fullday = row[Termin::fullday]};
  entry.from = minutesOf(row[Termin::begintim]).value_or(0);
  entry.to = std::max(entry.from, minutesOf(row[Termin::endtim]).value_or(entry.from));
  if (!entry.severalDays()) return entry;
  // Its own begin on its first day and its own end on its last; the opening stands in for the rest. A begin after
  // the closing runs to midnight, an end before the opening from midnight, so that a night keeps both its parts.
  const Opening& opening = selection.opening;
  const int dayStart = selection.openingTimes ? opening.firstMinute() : 0;
  const int dayEnd = selection.openingTimes ? opening.lastMinute() : 24 * 60;
  if (!entry.firstDay()) entry.from = dayStart;
  entry.to = entry.firstDay() && entry.from >= dayEnd ? 24 * 60 : dayEnd;
  if (entry.lastDay()) {
    entry.to = minutesOf(row[Termin::endtim]).value_or(dayEnd);
    if (!entry.firstDay() && entry.to <= dayStart) entry.from = 0;
  }
  entry.to = std::max(entry.to, entry.from);
  return entry;
}

std::vector<Entry> entriesIn(const Session& session, const Selection& selection) {
  std::vector<Entry> entries;
  const Rows<Termin> rows = candidates(session, selection);
  const Lookups lookups(session, rows, selection);
  for (const Row<Termin>& row : rows) {
    if (selection.hideBreaks && isBreak(row)) continue;
    const QStringList staff = lookups.participants(row);
    if (!selection.filter.accepts(row, staff)) continue;
    for (QDate day = selection.period.from; day <= selection.period.to; day = day.addDays(1)) {
      Row<Termin> plain = row;
      if (!selection.series) plain.set(Termin::freq, QString());
      if (!showsOn(plain, day, lookups)) continue;
      Entry entry = entryOn(plain, day, selection);
      entry.row = row;
      entry.staff = staff;
      entries.push_back(std::move(entry));
    }
  }
  std::sort(entries.begin(), entries.end(), before);
  return entries;
}

std::vector<std::pair<Row<Termin>, std::vector<QDate>>> shownDays(const Session& session, Rows<Termin> rows,
                                                                  Period period) {
  const Lookups lookups(session, rows, Selection{.period = period});
  std::vector<std::pair<Row<Termin>, std::vector<QDate>>> shown;
  for (Row<Termin>& row : rows) {
    std::vector<QDate> days;
    for (QDate day = period.from; day <= period.to; day = day.addDays(1)) {
      if (showsOn(row, day, lookups)) days.push_back(day);
    }
    if (!days.empty()) shown.emplace_back(std::move(row), std::move(days));
  }
  return shown;
}

std::vector<Entry> entriesOfDays(const std::vector<Entry>& entries, Period period) {
  const auto first =
      std::partition_point(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.day < period.from; });
  const auto end =
      std::partition_point(first, entries.end(), [&](const Entry& entry) { return entry.day <= period.to; });
  return {first, end};
}

}  // namespace calendar
