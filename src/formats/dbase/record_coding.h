#pragma once

#include "formats/dbase/memo_file.h"
#include "formats/plain_value.h"

// Between the bytes of a record and its values. A number without decimals is a qint64, any other a Decimal.

constexpr char dbaseDeletedMark = '*';

struct DbaseRecord {
  /// One for each field of the structure. Texts have no trailing blanks.
  PlainValues values;
  bool deleted = false;
};

DbaseRecord decodeRecord(const QByteArray& bytes, const DbaseStructure& structure, const MemoFile& memos);
/// The bytes of one field; a memo is added to `memos`. A text is cut to the width, a number that is too wide is a
/// Refusal, and a value of another kind than the field is an Error.
QByteArray encodeField(const PlainValue& value, const DbaseField& field, CodePage page, MemoFile& memos);
