#pragma once

#include <QFile>

#include "core/folder.h"

#include "formats/dbase/record_coding.h"

// dBase table files. A missing, cut-off or garbled one is an Error that names the file.

/// Refuses a table whose file or folder is missing, naming it as a reader does.
[[noreturn]] void refuseMissingTable(const QString& path);

/// Reads the records one by one, so that a catalogue need not fit into memory.
class DbaseReader {
 public:
  /// The table file of that name in the folder.
  DbaseReader(const Folder& folder, const QString& name, const DbaseOptions& options = {});

  const DbaseStructure& structure() const { return structure_; }
  /// Nothing after the last record. Deleted records are delivered too.
  std::optional<DbaseRecord> next();
  /// Of the record delivered last, counted from 1.
  qint64 recno() const { return recno_; }

 private:
  friend class DbaseTable;

  QString path_;
  QFile file_;
  DbaseStructure structure_;
  MemoFile memos_;
  qint64 recno_ = 0;
};

/// A table file that is made or changed in memory and then saved whole. What is not changed keeps its bytes. Index
/// files beside it are left to the program that owns them. Records are counted from 1.
class DbaseTable {
 public:
  explicit DbaseTable(std::vector<DbaseField> fields, const DbaseOptions& options = {});
  static DbaseTable load(const Folder& folder, const QString& name, const DbaseOptions& options = {});

  const DbaseStructure& structure() const { return structure_; }
  qint64 count() const { return records_.size() / structure_.recordSize(); }
  DbaseRecord record(qint64 recno) const;

  /// Adds a record with these values in its leading fields, and answers its number.
  qint64 append(const PlainValues& values = {});
  /// `field` is a position in the structure; see `encodeField` for the value.
  void set(qint64 recno, int field, const PlainValue& value);
  void setDeleted(qint64 recno, bool deleted = true);
  /// Removes all records and memos.
  void clear();

  /// Replaces the table file of that name in the folder and its memo file, or leaves both as they were.
  void save(const Folder& folder, const QString& name) const;
  /// What `save` writes, by the files' names in the folder, for a writer of its own: the memo file first, where the
  /// table has memos, then the table.
  std::vector<std::pair<QString, QByteArray>> files(const Folder& folder, const QString& name) const;

 private:
  explicit DbaseTable(DbaseStructure structure);
  qint64 offsetOf(qint64 recno) const;

  DbaseStructure structure_;
  QByteArray records_;
  MemoFile memos_;
};
