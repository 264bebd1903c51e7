/*
 * Reads dBase tables record by record, or holds one in memory to change and save it. The reader
 * takes the structure first, then the memos, and decodes records in file order. A table is loaded
 * through a reader, whose structure and memos it copies, and keeps its records as raw bytes: they
 * are decoded when asked for and encoded into place when set, so untouched fields are saved as
 * they were read.
 */
#include "formats/dbase/dbase_file.h"

#include "core/error.h"
#include "core/file_bound.h"

namespace {

constexpr char endOfFile = '\x1A';

[[noreturn]] void throwUnreadable(const QString& path, const QString& reason) {
  throw Error(QString("Die Tabelle %1 kann nicht gelesen werden. %2").arg(QDir::toNativeSeparators(path), reason));
}

}  // namespace

void refuseMissingTable(const QString& path) { throwUnreadable(path, "Die Datei fehlt oder ist gesperrt."); }

DbaseReader::DbaseReader(const Folder& folder, const QString& name, const DbaseOptions& options)
    : path_(folder.pathOf(name)) {
  if (!folder.openToRead(file_, name)) refuseMissingTable(path_);
  try {
    // This leaves the file at the end of the header, where the first record begins; `next` and
    // `DbaseTable::load` go on reading from there.
    structure_ = DbaseStructure::read(file_, options);
    memos_ = MemoFile::of(folder, name, structure_);
  } catch (const Error& error) {
    // The errors of structure and memo file do not name the table, so the path is added here.
    throwUnreadable(path_, error.message());
  }
}

std::optional<DbaseRecord> DbaseReader::next() {
  if (recno_ == structure_.recordCount) return std::nullopt;
  // Counted before reading, so that an error names the record that failed. At the end of the table
  // the number stays that of the last record.
  ++recno_;
  try {
    return decodeRecord(file_.read(structure_.recordSize()), structure_, memos_);
  } catch (const Error& error) {
    throwUnreadable(path_, QString("Satz %1: %2").arg(recno_).arg(error.message()));
  }
}

// The memos take their dialect from the member, as the parameter has been moved from by then. This
// needs structure_ to be declared before memos_.
DbaseTable::DbaseTable(DbaseStructure structure) : structure_(std::move(structure)), memos_(structure_.dialect) {}

DbaseTable::DbaseTable(std::vector<DbaseField> fields, const DbaseOptions& options)
    : DbaseTable(DbaseStructure::create(std::move(fields), options)) {}

DbaseTable DbaseTable::load(const Folder& folder, const QString& name, const DbaseOptions& options) {
  DbaseReader reader(folder, name, options);
  DbaseTable table(reader.structure_);
  table.memos_ = reader.memos_;
  // As many records as the header counts, read no further than the file goes and an import can hold.
  table.records_ = readOpenedFile(reader.file_, reader.path_, FileBound::import)
                       .left(qsizetype(table.structure_.recordCount) * table.structure_.recordSize());
  // The count is a whole division, so a last record that is cut off is missing from it: 25 bytes
  // at 10 a record count as 2.
  if (table.count() != table.structure_.recordCount) throwUnreadable(reader.path_, "Die Datei ist unvollständig.");
  return table;
}

qint64 DbaseTable::offsetOf(qint64 recno) const {
  if (recno < 1 || recno > count()) throw Error(QString("Die Tabelle hat keinen Satz %1.").arg(recno));
  return (recno - 1) * structure_.recordSize();
}

DbaseRecord DbaseTable::record(qint64 recno) const {
  return decodeRecord(records_.mid(offsetOf(recno), structure_.recordSize()), structure_, memos_);
}

qint64 DbaseTable::append(const PlainValues& values) {
  // Starting from the blank record leaves fields without a value empty in the way their type
  // requires, with blanks or zero bytes.
  records_ += structure_.blankRecord;
  for (size_t field = 0; field < values.size(); ++field) set(count(), int(field), values[field]);
  return count();
}

void DbaseTable::set(qint64 recno, int field, const PlainValue& value) {
  if (field < 0 || field >= std::ssize(structure_.fields)) throw Error("Die Tabelle hat dieses Feld nicht.");
  const DbaseField& target = structure_.fields[field];
  // The encoded value has the width of the field, so the replacement shifts no later byte. Setting
  // a memo field adds a new memo and leaves the former one in the memo file without a reference.
  records_.replace(offsetOf(recno) + target.offset, target.width,
                   encodeField(value, target, structure_.codePage, memos_));
}

void DbaseTable::setDeleted(qint64 recno, bool deleted) {
  // The first byte of a record is its deletion mark; the values stay as they are and can be
  // restored.
  records_[offsetOf(recno)] = deleted ? dbaseDeletedMark : ' ';
}

void DbaseTable::clear() {
  records_.clear();
  memos_ = MemoFile(structure_.dialect);
}

std::vector<std::pair<QString, QByteArray>> DbaseTable::files(const Folder& folder, const QString& name) const {
  std::vector<std::pair<QString, QByteArray>> files;
  if (structure_.hasMemos()) files.emplace_back(MemoFile::nameFor(folder, name, structure_.dialect), memos_.bytes());
  // The record count and the date are stamped into a copy of the header here, since appending does
  // not touch the header.
  files.emplace_back(name, structure_.headerFor(count()) + records_ + endOfFile);
  return files;
}

void DbaseTable::save(const Folder& folder, const QString& name) const {
  const QByteArray table = structure_.headerFor(count()) + records_ + endOfFile;
  if (!structure_.hasMemos()) return folder.write(name, table);

  // The memos go first, so that no record ever refers to a block that is not there yet.
  const QString memoName = MemoFile::nameFor(folder, name, structure_.dialect);
  // Read before it is overwritten, to be put back if the table cannot be written. Without a value
  // there was no memo file, and the new one is removed instead.
  const std::optional<QByteArray> formerMemos = folder.readIfThere(memoName, FileBound::import);
  folder.write(memoName, memos_.bytes());
  try {
    folder.write(name, table);
  } catch (const Error&) {
    formerMemos ? folder.write(memoName, *formerMemos) : void(folder.remove(memoName));
    throw;
  }
}
