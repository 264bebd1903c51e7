/*
 * Marks, sorts, merges and packs the rows of an open data source, working on the list in memory
 * and not on its file. Most functions remember the current record number, move the cursor to the
 * rows they change and then go back, because values are set on the row where the cursor stands.
 * Sorting writes places into sortindex and orders the list by that field, while record numbers
 * stay as they are. Number 0 stands for "no current row".
 */
#include "messaging/mailmerge/rules/data_source_edits.h"

#include "core/text.h"
#include "data/dbase_rows.h"
#include "messaging/mailmerge/rules/data_source.h"
#include "messaging/mailmerge/rules/typed_texts.h"

namespace messaging {
namespace {

/// Changes rows of the list by record number and comes back to the current one.
void changeEach(const AnyCursor& rows, const std::function<bool(const Record&)>& change) {
  // At the end of the list there is no row to come back to, so 0 is remembered and the cursor goes
  // to the first row afterwards.
  const qint64 current = rows.eof() ? 0 : rows.recno();
  for (const Record& row : rows.records()) {
    rows.go(row.recno());
    change(row);
  }
  if (current) {
    rows.go(current);
  } else {
    rows.first();
  }
}

QString trimmedText(const Record& row, const char* name) {
  // A column that the table lacks counts as empty, so group keys can also be built for tables
  // without it.
  return row.table().find(name) ? row.value(name).toText().trimmed() : QString();
}

QString dateText(const Record& row, const char* name) {
  if (!row.table().find(name)) return {};
  const QDate date = row.value(name).toDate();
  // An invalid date becomes a blank mask of the same ten characters as a written date, so it still
  // takes its place in a key.
  return date.isValid() ? date.toString("dd.MM.yyyy") : QString("  .  .    ");
}

/// The rows in the order of a key, equal keys in record order.
std::vector<Record> orderedBy(const AnyCursor& rows, const std::function<QString(const Record&)>& key) {
  // The first sort fixes record order and the second, being stable, keeps it among equal keys.
  // Letter case is folded for the ordering only; the key itself is unchanged.
  std::vector<Record> ordered = rows.records();
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Record& a, const Record& b) { return a.recno() < b.recno(); });
  std::stable_sort(ordered.begin(), ordered.end(),
                   [&](const Record& a, const Record& b) { return folded(key(a)) < folded(key(b)); });
  return ordered;
}

// The order matters: sortValue reads position 0 as year, 1 as month and 2 as day. The strings are
// also the entries that writeLayout stores, so changing them would leave stored sorts
// unrecognised.
const QStringList birthdayEntries = {"YEAR(gebdat)", "MONTH(gebdat)", "DAY(gebdat)"};

QString capitalised(const QString& name) { return name.left(1).toUpper() + name.mid(1).toLower(); }

/// One part of a sort key: a value that orders as the entry asks.
Value sortValue(const Record& row, const QString& entry) {
  const int birthday = int(birthdayEntries.indexOf(entry));
  if (birthday >= 0) {
    const QDate date = row.value("gebdat").toDate();
    // An invalid birth date counts as 0 and so comes before real dates in an ascending sort.
    return qint64(!date.isValid() ? 0 : birthday == 0 ? date.year() : birthday == 1 ? date.month() : date.day());
  }
  const Value value = row.value(entry);
  // A whole date sorts by its written text, day first, in line with the Dtoc of sortExpression:
  // 01.12.2000 comes before 02.01.1990. Sorting by year, month and day uses the three birthday
  // entries.
  if (value.type() == FieldType::Date) return dateText(row, entry.toLatin1().constData());
  if (value.type() == FieldType::Text) return folded(value.toText());
  return value;
}

// Returns a negative number, 0 or a positive number. One text side is enough for a text
// comparison; otherwise both sides are compared as decimals.
int compared(const Value& a, const Value& b) {
  if (a.type() == FieldType::Text || b.type() == FieldType::Text) return a.toText().compare(b.toText());
  const Decimal left = a.toDecimal(), right = b.toDecimal();
  return left < right ? -1 : left > right ? 1 : 0;
}

}  // namespace

void setMark(const AnyCursor& rows, bool marked) {
  if (!rows.eof()) rows.setValue(markField, marked);
}

void markAll(const AnyCursor& rows, bool marked) {
  // changeEach has already moved the cursor to the row, so the value is set through the list. The
  // comma expression only supplies the bool that the callback must return.
  changeEach(rows, [&](const Record&) { return rows.setValue(markField, marked), true; });
}

// The current row counts as the first: a count of 3 sets it and the next two. A negative count
// runs to the end of the list, 0 changes nothing, and a count beyond the end stops at the last
// row.
void markFromCurrent(const AnyCursor& rows, qint64 count, bool marked) {
  if (rows.eof()) return;
  const qint64 current = rows.recno();
  for (qint64 done = 0; (count < 0 || done < count); ++done) {
    rows.setValue(markField, marked);
    if (!rows.next()) break;
  }
  rows.go(current);
}

void markRecord(const AnyCursor& rows, qint64 recno, bool marked) {
  const qint64 current = rows.eof() ? 0 : rows.recno();
  // The mark is set only if the record was found; otherwise the row that happens to be current
  // would be changed.
  if (rows.go(recno)) rows.setValue(markField, marked);
  if (current) rows.go(current);
}

// Leaves exactly the drawn rows in the wanted state. Of 10 rows with a count of 3 and marked true,
// all 10 are first unmarked and then 3 are marked, so earlier marks do not survive. A count that
// reaches the number of rows needs no draw.
void markRandomly(const AnyCursor& rows, qint64 count, bool marked, std::mt19937& random) {
  std::vector<Record> all = rows.records();
  if (count >= qint64(all.size())) return markAll(rows, marked);
  markAll(rows, !marked);
  std::shuffle(all.begin(), all.end(), random);
  const qint64 current = rows.eof() ? 0 : rows.recno();
  for (qint64 index = 0; index < count; ++index) {
    rows.go(all[size_t(index)].recno());
    rows.setValue(markField, marked);
  }
  if (current) rows.go(current);
}

qint64 markedCount(const AnyCursor& rows) {
  qint64 marked = 0;
  for (const Record& row : rows.records()) marked += row.value(markField).toBool() ? 1 : 0;
  return marked;
}

// Rows with the same name, first name and birth date form a group. Its first row in record order
// keeps the mark it had and the later ones are marked; existing marks are not cleared.
void markDuplicates(const AnyCursor& rows) {
  const auto key = [](const Record& row) {
    return trimmedText(row, "name_a") + trimmedText(row, "vorname") + dateText(row, "gebdat");
  };
  const qint64 current = rows.eof() ? 0 : rows.recno();
  QString group;
  bool first = true;
  for (const Record& row : orderedBy(rows, key)) {
    // Without the flag, a first row with an empty key would match the still empty group and be
    // marked as a duplicate.
    if (!first && key(row) == group) {
      rows.go(row.recno());
      rows.setValue(markField, true);
    } else {
      group = key(row);
    }
    first = false;
  }
  if (current) rows.go(current);
}

// Merges neighbours with the same name and street: the earlier row is addressed as "Fam." without
// first name and title, and the later one is marked. With records 1, 2 and 3 in one family, 2 is
// marked in the first step and 3 in the second, so only 1 is not marked here. The changed fields
// are not part of the key.
void matchFamilies(const AnyCursor& rows) {
  const auto key = [](const Record& row) { return trimmedText(row, "name_a") + trimmedText(row, "strasse"); };
  const qint64 current = rows.eof() ? 0 : rows.recno();
  const std::vector<Record> ordered = orderedBy(rows, key);
  for (size_t index = 1; index < ordered.size(); ++index) {
    if (key(ordered[index]) != key(ordered[index - 1])) continue;
    rows.go(ordered[index - 1].recno());
    rows.assign({{FieldInfo::named("anrede", FieldType::Text), "Fam."},
                 {FieldInfo::named("vorname", FieldType::Text), ""},
                 {FieldInfo::named("titel", FieldType::Text), ""}});
    rows.go(ordered[index].recno());
    rows.setValue(markField, true);
  }
  if (current) rows.go(current);
}

QStringList sortEntriesOf(const AnyCursor& rows) {
  QStringList entries;
  for (const FieldInfo& field : dataFields(rows)) {
    if (field.type == FieldType::Logical || field.type == FieldType::Memo || field.type == FieldType::Blob) continue;
    entries << capitalised(field.name);
  }
  entries.sort(Qt::CaseInsensitive);
  // Put in front after the sorting, so the birthday parts stay in the order year, month, day.
  if (rows.table().find("gebdat")) entries = birthdayEntries + entries;
  return entries;
}

// Builds the sort as text: "YEAR(gebdat)" and "name_a", a text field, give
// "Str(YEAR(gebdat))+Name_a". Entries without a field in the table are left out, as are fields of
// other types than those handled here.
QString sortExpression(const AnyCursor& rows, const QStringList& entries) {
  QStringList parts;
  for (const QString& entry : entries) {
    if (birthdayEntries.contains(entry)) {
      parts << "Str(" + entry + ")";
      continue;
    }
    const FieldInfo* field = rows.table().find(entry);
    if (!field) continue;
    if (field->type == FieldType::Text) parts << capitalised(entry);
    if (field->type == FieldType::Integer || field->type == FieldType::Decimal)
      parts << "Str(" + capitalised(entry) + ")";
    if (field->type == FieldType::Date) parts << "Dtoc(" + capitalised(entry) + ")";
  }
  return parts.join('+');
}

void sortRows(const AnyCursor& rows, const QStringList& entries, bool descending) {
  QStringList used;
  for (const QString& entry : entries) {
    const FieldInfo* field = rows.table().find(entry);
    const bool sortable = field && field->type != FieldType::Logical && field->type != FieldType::Memo;
    // Entries that no longer fit the table are dropped, so a stored sort still works with the
    // rest. With none left, the rows fall back to record order.
    if (birthdayEntries.contains(entry) || sortable) used << (field ? QString(field->name) : entry);
  }
  std::vector<Record> ordered = rows.records();
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Record& a, const Record& b) { return a.recno() < b.recno(); });
  std::stable_sort(ordered.begin(), ordered.end(), [&](const Record& a, const Record& b) {
    for (const QString& entry : used) {
      const int order = compared(sortValue(a, entry), sortValue(b, entry));
      // The first entry that differs decides. Descending turns only this comparison round, so rows
      // equal in every entry stay in ascending record order either way.
      if (order != 0) return descending ? order > 0 : order < 0;
    }
    return false;
  });
  const qint64 current = rows.eof() ? 0 : rows.recno();
  // Names C, A, B in records 1, 2, 3 get the places 2, 0, 1 when sorted ascending. The order was
  // worked out beforehand, so writing the places cannot disturb it.
  for (size_t place = 0; place < ordered.size(); ++place) {
    rows.go(ordered[place].recno());
    rows.setValue(sortField, qint64(place));
  }
  rows.sortBy({sortField});
  if (current) rows.go(current);
}

void appendFrom(const AnyCursor& rows, const QString& path) {
  const TypedTexts typed(path);
  qint64 place = 0;
  const Folder::Entry table = chosenTable(path);
  for (Record source : readDbaseWithMarks(table, dbaseStructure(table)).rows) {
    // The position counts the rows of the file being added, not those of the list, because its
    // typed texts are stored by that position.
    typed.apply(place++, source);
    rows.append(source);
    rows.setValue(markField, false);
    // Places run from 0, so the new row's number lies behind those of the rows already there.
    // Marks from the added file are not taken over.
    rows.setValue(sortField, qint64(rows.records().size()));
  }
  rows.newtableupdate();
  rows.first();
}

// Builds a new list and leaves the given one as it is. The kept rows are renumbered from 1 without
// gaps: if record 2 of 3 is marked, records 1 and 3 become 1 and 2. Their sortindex values are
// carried over unchanged.
AnyCursor withoutMarked(const AnyCursor& rows) {
  std::vector<Record> kept;
  std::vector<Record> all = rows.records();
  std::stable_sort(all.begin(), all.end(), [](const Record& a, const Record& b) { return a.recno() < b.recno(); });
  for (const Record& row : all) {
    if (row.value(markField).toBool()) continue;
    Record renumbered = row;
    renumbered.markStored(qint64(kept.size()) + 1);
    kept.push_back(renumbered);
  }
  AnyCursor packed = AnyCursor::workingList(std::make_shared<TableDef>(rows.table()), std::move(kept));
  packed.first();
  return packed;
}

}  // namespace messaging
