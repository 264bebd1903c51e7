/*
 * Reads and writes the rows of tables as dBase files, matching fields to file columns by name,
 * with long names cut to what a file allows. Reading runs through visitRecords, which turns one
 * file record at a time into a Record bearing its record number. Writing runs through RowWriter,
 * which holds a DbaseTable, either loaded or newly built, fills its records and saves it as the
 * last step. updateDbaseRows and deleteDbaseRows find their records by the number that a row
 * carries, so their rows must come from the file as it now stands.
 */
#include "data/dbase_rows.h"

#include "data/plain_values.h"
#include "formats/dbase/dbase_file.h"

namespace {

DbaseTable loadTable(const Folder::Entry& file, const DbaseOptions& options = {}) {
  return DbaseTable::load(file.folder, file.name, options);
}

/// The names that the fields of a table have in a file. Those that fit keep theirs.
QStringList fileNames(const TableDef& table) {
  // All names are gathered before the first is cut, so a cut name also avoids short names that
  // come later. If the limit were 10, LIEFERSCHEIN would become LIEFERSCHE, and LIEFERSCHEMA after
  // it, finding that taken, LIEFERSCH2. The result depends on the order of the fields, and reading
  // relies on getting the same names as writing did.
  QStringList names;
  for (const FieldInfo& field : table.fields()) names << QString(field.name).toUpper();
  for (QString& name : names) {
    if (name.size() <= DbaseField::maxNameLength) continue;
    QString cut = name.left(DbaseField::maxNameLength);
    for (int number = 2; names.contains(cut); ++number) {
      const QString ending = QString::number(number);
      cut = name.left(DbaseField::maxNameLength - ending.size()) + ending;
    }
    // name refers into the list, so this cut is seen by the search for the next one.
    name = cut;
  }
  return names;
}

/// A field that both a table and a file have.
struct Match {
  FieldInfo field;
  int inFile;
};

// Pairs each field with the position of its column. Fields that the file lacks are left out, and
// columns that the table lacks are not touched, so the two may differ.
std::vector<Match> matchFields(const TableDef& table, const DbaseStructure& structure) {
  const QStringList names = fileNames(table);
  std::vector<Match> matches;
  for (qsizetype i = 0; i < names.size(); ++i) {
    if (const int inFile = structure.indexOf(names[i]); inFile >= 0) matches.push_back({table.fields()[i], inFile});
  }
  return matches;
}

// Gives the field that a file column is read as. RowWriter uses the same mapping to learn which
// type a value must have before it goes into the column.
FieldInfo tableField(const DbaseField& field) {
  const auto named = [&](FieldType type, int width = 0, int decimals = 0) {
    return FieldInfo::named(field.name, type, width, decimals);
  };
  switch (field.type) {
    case DbaseType::Character: return named(FieldType::Text, field.width);
    case DbaseType::Memo: return named(FieldType::Memo);
    case DbaseType::Date: return named(FieldType::Date);
    case DbaseType::DateTime: return named(FieldType::DateTime);
    case DbaseType::Logical: return named(FieldType::Logical);
    case DbaseType::Integer: return named(FieldType::Integer);
    case DbaseType::Currency: return named(FieldType::Decimal, 0, 4);
    case DbaseType::Double: return named(FieldType::Decimal, 0, Decimal::maxPlaces);
    case DbaseType::Numeric:
    case DbaseType::Float: break;
  }
  // A number without decimals counts as an integer, whether the file calls it Numeric or Float.
  if (field.decimals == 0) return named(FieldType::Integer, field.width);
  // Room for the 0 that a narrow field leaves out of "-.25".
  const int places = std::min(field.decimals, Decimal::maxPlaces);
  // A column of width 4 with 2 decimals holds "-.25", which is written out as "-0.25": max(4, 2 +
  // 3) gives the 5 characters needed.
  return named(FieldType::Decimal, std::max(field.width, places + 3), places);
}

std::optional<DbaseField> fileField(const QString& name, const FieldInfo& field) {
  switch (field.type) {
    case FieldType::Text:
      // Text of unknown width, or wider than a text column may be, falls through to a memo instead
      // of being cut.
      if (field.width > 0 && field.width <= DbaseField::maxTextWidth)
        return {{name, DbaseType::Character, field.width}};
      [[fallthrough]];
    case FieldType::Memo: return {{name, DbaseType::Memo}};
    case FieldType::Integer:
    case FieldType::Decimal:
      // Width 0 means that none is set, and the column gets the widest that a number may have. A
      // Currency column, read as a Decimal of width 0 with 4 places, is therefore written as a
      // Numeric of full width with 4 decimals.
      return {{name, DbaseType::Numeric, field.width ? field.width : DbaseField::maxNumberWidth, field.decimals}};
    case FieldType::Logical: return {{name, DbaseType::Logical}};
    case FieldType::Date: return {{name, DbaseType::Date}};
    case FieldType::DateTime: return {{name, DbaseType::DateTime}};
    // A file gets no column for a Blob; the empty result tells writeDbase to leave the field out.
    case FieldType::Blob: break;
  }
  return std::nullopt;
}

/// Puts rows, of whichever tables, into the records of a file.
class RowWriter {
 public:
  explicit RowWriter(DbaseTable file) : file_(std::move(file)) {
    // Runs parallel to the columns of the file, so that put can look up a type by the same
    // position inFile.
    for (const DbaseField& field : file_.structure().fields) types_.push_back(tableField(field).type);
  }

  RowWriter& append(const std::vector<Record>& rows) {
    for (const Record& row : rows) {
      // The new record gets its own number; the one that the row carries from elsewhere is not
      // used.
      const qint64 recno = file_.append();
      for (const Match& match : matchesOf(row)) put(recno, row, match);
    }
    return *this;
  }

  RowWriter& update(const std::vector<Record>& rows) {
    for (const Record& row : rows) {
      for (const Match& match : matchesOf(row)) {
        // Writes only what was changed in the row, into the record that its number names, so the
        // other columns keep what the file holds.
        if (row.isChanged(match.field)) put(row.recno(), row, match);
      }
    }
    return *this;
  }

  /// Sets the deletion flags of the records from the first on.
  RowWriter& flag(const std::vector<bool>& deleted) {
    // Records count from 1 and the vector from 0: deleted[0] belongs to record 1.
    for (size_t index = 0; index < deleted.size(); ++index) file_.setDeleted(qint64(index) + 1, deleted[index]);
    return *this;
  }

  void save(const Folder::Entry& file) const { file_.save(file.folder, file.name); }

 private:
  const std::vector<Match>& matchesOf(const Record& row) {
    // The match is worked out once for each table definition and then reused for its other rows.
    // The map holds the TablePtr itself, which keeps the definition alive as long as its entry.
    const auto [entry, isNew] = matches_.try_emplace(row.tablePtr());
    if (isNew) entry->second = matchFields(row.table(), file_.structure());
    return entry->second;
  }

  void put(qint64 recno, const Record& row, const Match& match) {
    // Converts to the type of the file's column and not to that of the table's field, since the
    // two may differ in an existing file.
    file_.set(recno, match.inFile, toPlain(row.value(match.field), types_[match.inFile]));
  }

  DbaseTable file_;
  std::vector<FieldType> types_;
  std::map<TablePtr, std::vector<Match>> matches_;
};

}  // namespace

QStringList dbaseFieldNames(const TableDef& table) { return fileNames(table); }

TablePtr dbaseStructure(const Folder::Entry& file) {
  const DbaseReader reader(file.folder, file.name);
  auto table = std::make_shared<TableDef>();
  for (const DbaseField& field : reader.structure().fields) table->addField(tableField(field));
  return table;
}

namespace {

void visitRecords(const Folder::Entry& file, const TablePtr& table, bool withDeleted,
                  const std::function<bool(const Record&, bool deleted)>& visit, const DbaseOptions& options) {
  DbaseReader reader(file.folder, file.name, options);
  const std::vector<Match> matches = matchFields(*table, reader.structure());
  const Record blank(table);
  while (const auto record = reader.next()) {
    if (record->deleted && !withDeleted) continue;
    // Starts from a fresh blank each time, so that a field which the file lacks does not keep a
    // value from the record before.
    Record row = blank;
    for (const Match& match : matches) row.setValue(match.field, fromPlain(record->values[match.inFile]));
    // Gives the row the number by which update and deleteDbaseRows find its record again.
    row.markStored(reader.recno());
    // A visitor that returns false ends the reading at once, and the rest of the file is not read.
    if (!visit(row, record->deleted)) return;
  }
}

}  // namespace

void forEachDbaseRecord(const Folder::Entry& file, const TablePtr& table,
                        const std::function<bool(const Record&)>& visit, const DbaseOptions& options) {
  visitRecords(
      file, table, false, [&](const Record& row, bool) { return visit(row); }, options);
}

MarkedRows readDbaseWithMarks(const Folder::Entry& file, const TablePtr& table) {
  MarkedRows marked;
  visitRecords(file, table, true,
               [&](const Record& row, bool deleted) {
                 // Both lists grow together, so rows[i] and deleted[i] speak of the same record,
                 // as replaceDbaseRowsWithMarks expects.
                 marked.rows.push_back(row);
                 marked.deleted.push_back(deleted);
                 return true;
               },
               {});
  return marked;
}

void replaceDbaseRowsWithMarks(const Folder::Entry& file, const MarkedRows& rows) {
  DbaseTable table = loadTable(file);
  table.clear();
  // The flags fit only because the table was cleared first: the appended rows then start at record
  // 1, in the order of the flags.
  RowWriter(std::move(table)).append(rows.rows).flag(rows.deleted).save(file);
}

std::vector<Record> readDbase(const Folder::Entry& file, const TablePtr& table, const Condition& condition,
                              const DbaseOptions& options) {
  std::vector<Record> rows;
  const auto collect = [&](const Record& row) {
    if (condition.matches(row)) rows.push_back(row);
    return true;
  };
  forEachDbaseRecord(file, table, collect, options);
  return rows;
}

AnyCursor openDbase(const Folder::Entry& file, const DbaseOptions& options) {
  // The definition comes from the file itself, so no table has to be known beforehand; the file is
  // opened once for its structure and again for its rows.
  const TablePtr table = dbaseStructure(file);
  return AnyCursor::workingList(table, readDbase(file, table, {}, options));
}

void writeDbase(const Folder::Entry& file, const TableDef& table, const std::vector<Record>& rows,
                const DbaseOptions& options) {
  // Names are made for all fields, Blobs included, because matchFields does the same when the rows
  // are put in; leaving Blobs out first could number the cut names differently.
  const QStringList names = fileNames(table);
  std::vector<DbaseField> fields;
  for (qsizetype i = 0; i < names.size(); ++i) {
    if (const auto field = fileField(names[i], table.fields()[i])) fields.push_back(*field);
  }
  RowWriter(DbaseTable(fields, options)).append(rows).save(file);
}

void writeDbase(const Folder::Entry& file, const AnyCursor& cursor, const DbaseOptions& options) {
  writeDbase(file, cursor.table(), cursor.records(), options);
}

void appendToDbase(const Folder::Entry& file, const std::vector<Record>& rows, const DbaseOptions& options) {
  RowWriter(loadTable(file, options)).append(rows).save(file);
}

void replaceDbaseRows(const Folder::Entry& file, const std::vector<Record>& rows, const DbaseOptions& options) {
  DbaseTable table = loadTable(file, options);
  // The file is loaded for its columns, which stay as they are whatever tables the rows come from.
  // The records are numbered anew, so rows read earlier must not be used afterwards to update or
  // delete.
  table.clear();
  RowWriter(std::move(table)).append(rows).save(file);
}

void updateDbaseRows(const Folder::Entry& file, const std::vector<Record>& rows, const DbaseOptions& options) {
  RowWriter(loadTable(file, options)).update(rows).save(file);
}

void deleteDbaseRows(const Folder::Entry& file, const std::vector<Record>& rows) {
  DbaseTable table = loadTable(file);
  // Only sets the deletion flag: forEachDbaseRecord then passes the record over, while
  // readDbaseWithMarks still returns it.
  for (const Record& row : rows) table.setDeleted(row.recno());
  table.save(file.folder, file.name);
}
