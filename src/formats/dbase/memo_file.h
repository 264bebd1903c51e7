#pragma once

#include "formats/dbase/structure.h"

class Folder;

/// The .dbt or .fpt file beside a table, held in memory. Records refer to their long texts by block number.
class MemoFile {
 public:
  /// Without any memo.
  explicit MemoFile(DbaseDialect dialect = DbaseDialect::Classic);
  /// The one that belongs to the table of that name in the folder; an empty one when the table has no memo field.
  static MemoFile of(const Folder& folder, const QString& tableName, const DbaseStructure& structure);
  /// The memo file's name in the folder, in the letter case in which it exists.
  static QString nameFor(const Folder& folder, const QString& tableName, DbaseDialect dialect);

  /// Block 0 stands for the empty memo.
  QByteArray memo(qint64 block) const;
  /// Answers the block. Earlier memos stay where they are.
  qint64 append(const QByteArray& memo);
  const QByteArray& bytes() const { return bytes_; }

 private:
  qint64 blockSize() const;
  void markEnd();

  DbaseDialect dialect_;
  QByteArray bytes_;
};
