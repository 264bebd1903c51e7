#pragma once

#include <QIODevice>
#include <vector>

#include "formats/code_pages.h"

/// The field types by the letters that the file stores.
enum class DbaseType : char {
  Character = 'C',
  Numeric = 'N',
  Float = 'F',
  Date = 'D',
  Logical = 'L',
  Memo = 'M',
  Integer = 'I',
  DateTime = 'T',
  Currency = 'Y',
  Double = 'B',
};

struct DbaseField {
  static constexpr int maxNameLength = 10;
  static constexpr int maxTextWidth = 254;
  static constexpr int maxNumberWidth = 20;

  QString name;
  DbaseType type = DbaseType::Character;
  /// Needs to be given for Character, Numeric and Float only.
  int width = 0;
  int decimals = 0;
  /// Its place within a record; set by the structure.
  int offset = 0;
};

enum class DbaseDialect {
  /// The one that every program reads, with memos in a .dbt file.
  Classic,
  /// Memos in a .dbt file, each with its length. Read and extended, but never chosen for a new file.
  CountedMemos,
  /// With the binary field types, and memos in a .fpt file.
  Extended,
};

struct DbaseOptions {
  /// For a new file, and for one that does not name its code page.
  CodePage codePage = CodePage::Windows1252;
  /// For a new file. A binary field type makes it Extended.
  DbaseDialect dialect = DbaseDialect::Classic;
};

/// What the header of a dBase table file says.
struct DbaseStructure {
  /// The header as it is stored, with all that other programs keep in it.
  QByteArray header;
  /// Without system fields and embedded objects, which stay untouched.
  std::vector<DbaseField> fields;
  /// A new record, its deletion flag included.
  QByteArray blankRecord;
  qint64 recordCount = 0;
  CodePage codePage = CodePage::Windows1252;
  DbaseDialect dialect = DbaseDialect::Classic;

  /// Reads the header and checks it against the size of the file, which then stands on the first record.
  static DbaseStructure read(QIODevice& file, const DbaseOptions& options);
  static DbaseStructure create(std::vector<DbaseField> fields, const DbaseOptions& options);

  qint64 recordSize() const { return blankRecord.size(); }
  bool hasMemos() const;
  /// The position of the field of that name in any letter case, or -1.
  int indexOf(const QString& name) const;
  /// The header with today's date and that number of records.
  QByteArray headerFor(qint64 records) const;
};
