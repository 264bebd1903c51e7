/*
 * Turns the header of a table into a structure and back. Reading collects the fields and,
 * alongside, a blank record whose growing length gives the offsets. Creating writes the header
 * bytes and then reads them through the same function, so new and loaded tables obey the same
 * checks. The header bytes are kept whole, and saving changes just the date and the record count
 * in them.
 */
#include "formats/dbase/structure.h"

#include "core/clock.h"
#include "core/text.h"
#include "formats/binary.h"

namespace {

using enum DbaseType;

/// The header is made of entries of this size: one for the file, then one for each field.
constexpr int entrySize = 32;
constexpr char endOfFields = '\r';
// These bytes lie between the end of the fields and the first record of a new Extended file. They
// count towards the header size and stay zero.
constexpr int containerLinkSize = 263;
constexpr size_t maxFields = 255;

// Offsets within the first entry of the header.
enum FileEntry { DateAt = 1, RecordCountAt = 4, HeaderSizeAt = 8, RecordSizeAt = 10, FlagsAt = 28, CodePageAt = 29 };
// Offsets within the entry of a field, whose first 11 bytes are its name.
enum FieldEntry { TypeAt = 11, OffsetAt = 12, WidthAt = 16, DecimalsAt = 17 };
enum Version : quint8 { Plain = 0x03, WithMemos = 0x83, WithCountedMemos = 0x8B, WithFptMemos = 0xF5, Binary = 0x30 };

[[noreturn]] void throwGarbled() { throw Error("Der Tabellenkopf ist beschädigt oder unbekannt."); }

DbaseDialect dialectOf(quint8 version) {
  if (version == Plain || version == WithMemos) return DbaseDialect::Classic;
  if (version == WithCountedMemos) return DbaseDialect::CountedMemos;
  // Three neighbouring versions, 0x30 to 0x32, are read alike.
  if (version == WithFptMemos || (version >= Binary && version <= Binary + 2)) return DbaseDialect::Extended;
  throwGarbled();
}

/// The marks by which files name a code page; new files get the first.
QByteArray marksOf(CodePage page) {
  if (page == CodePage::Dos437) return "\x01\x09\x0B\x0D\x0F\x11\x15\x18\x19\x1B";
  if (page == CodePage::Dos850) return "\x02\x0A\x0E\x10\x12\x14\x16\x1A\x1D\x25\x37";
  return "\x03\x57\x58\x59";
}

bool isBinary(DbaseType type) { return type == Integer || type == DateTime || type == Currency || type == Double; }

/// The width that a field must have; 0 when it is free, -1 for a type that is not known here.
int fixedWidth(DbaseType type, bool binaryMemos) {
  switch (type) {
    case Character:
    case Numeric:
    case Float: return 0;
    case Logical: return 1;
    case Integer: return 4;
    // A memo reference is a binary number of 4 bytes or a text of 10.
    case Memo: return binaryMemos ? 4 : 10;
    case Date:
    case DateTime:
    case Currency:
    case Double: return 8;
  }
  // Reached when the type byte of a file matches no DbaseType. As no field has the width -1,
  // addField then refuses the header.
  return -1;
}

void addField(DbaseStructure& structure, const QByteArray& entry) {
  const QByteArray name = entry.left(DbaseField::maxNameLength + 1);
  // The name ends at its first zero byte; what follows in the entry is ignored.
  const DbaseField field{decodeText(name.left(name.indexOf('\0')), structure.codePage).trimmed(),
                         DbaseType(entry[TypeAt]), quint8(entry[WidthAt]), quint8(entry[DecimalsAt]),
                         int(structure.recordSize())};
  const bool isReference = field.width == 4 && QByteArray("MGPW").contains(entry[TypeAt]);
  const bool isSystemField = entry[TypeAt] == '0';
  // The blank record grows even for fields that are left out below, or the offsets of later fields
  // and the record size would be wrong. Binary contents are blank as zeros, text as blanks.
  structure.blankRecord.append(field.width, isBinary(field.type) || isReference || isSystemField ? '\0' : ' ');
  // These fields are not offered to callers, but their bytes remain part of the records.
  if (isSystemField || QByteArray("GPW").contains(entry[TypeAt])) return;

  const int required = fixedWidth(field.type, isReference);
  if (field.name.isEmpty() || field.width == 0 || (required != 0 && required != field.width)) throwGarbled();
  structure.fields.push_back(field);
}

QByteArray entryOf(const DbaseField& field, CodePage page) {
  const int maxWidth = field.type == Character ? DbaseField::maxTextWidth : DbaseField::maxNumberWidth;
  if (field.name.isEmpty() || field.name.size() > DbaseField::maxNameLength || field.width < 1 ||
      field.width > maxWidth) {
    throw Error(QString("Das Feld %1 lässt sich in einer dBase-Datei nicht anlegen.").arg(field.name));
  }
  // The order follows FieldEntry: the name filled up to byte 11, then type, a 4-byte offset at 12,
  // width at 16 and decimals at 17.
  const QByteArray entry = encodeText(field.name.toUpper(), page).leftJustified(TypeAt, '\0') + char(field.type) +
                           packed<quint32>(field.offset) + packed<quint8>(field.width, field.decimals);
  return filledToBlocks(entry, entrySize);
}

}  // namespace

DbaseStructure DbaseStructure::read(QIODevice& file, const DbaseOptions& options) {
  // The record begins with one blank, the deletion mark of a record that is not deleted, so the
  // first field has offset 1.
  DbaseStructure structure{.header = file.read(entrySize), .blankRecord = " ", .codePage = options.codePage};
  QByteArray& header = structure.header;
  // A file too short for these numbers fails here, before header[0] is touched.
  const int headerSize = numberAt<quint16>(header, HeaderSizeAt);
  const int recordSize = numberAt<quint16>(header, RecordSizeAt);
  structure.dialect = dialectOf(header[0]);
  structure.recordCount = numberAt<quint32>(header, RecordCountAt);
  // The least is a file entry, one field entry and the end mark, 65 bytes.
  if (headerSize <= 2 * entrySize) throwGarbled();
  if (file.size() < headerSize + structure.recordCount * recordSize) throw Error("Die Datei ist unvollständig.");

  header += file.read(headerSize - entrySize);
  // The page must be settled before the fields are read, as their names are decoded with it. A
  // mark that is in none of the lists leaves the page of the options.
  for (const CodePage page : {CodePage::Windows1252, CodePage::Dos850, CodePage::Dos437}) {
    if (marksOf(page).contains(numberAt<char>(header, CodePageAt))) structure.codePage = page;
  }
  // Stops at the end mark, so the bytes behind it are not taken for fields, and in a header
  // without a mark before an entry could run past the end.
  for (int at = entrySize; at + entrySize < header.size() && header[at] != endOfFields; at += entrySize) {
    addField(structure, header.mid(at, entrySize));
  }
  // The fields must add up to the record size that the file states, or values would be cut from
  // the wrong places.
  if (structure.fields.empty() || structure.recordSize() != recordSize) throwGarbled();
  return structure;
}

DbaseStructure DbaseStructure::create(std::vector<DbaseField> fields, const DbaseOptions& options) {
  if (fields.empty() || fields.size() > maxFields) throw Error("Eine dBase-Datei hat 1 bis 255 Felder.");
  // A binary field type makes the file Extended, whatever dialect the options name.
  const bool extended =
      options.dialect == DbaseDialect::Extended || std::ranges::any_of(fields, isBinary, &DbaseField::type);
  const bool memos = std::ranges::count(fields, Memo, &DbaseField::type) > 0;

  QByteArray header(entrySize, '\0');
  int recordSize = 1;
  for (DbaseField& field : fields) {
    // A type with a fixed width overrides the width that the caller gave.
    if (const int width = fixedWidth(field.type, extended)) field.width = width;
    // Takes the present size as the offset, then adds the width: fields of 10 and 8 bytes get the
    // offsets 1 and 11, and the record has 19 bytes.
    field.offset = std::exchange(recordSize, recordSize + field.width);
    header += entryOf(field, options.codePage);
  }
  header += endOfFields;
  if (extended) header.append(containerLinkSize, '\0');

  putNumber<quint8>(header, 0, extended ? Binary : memos ? WithMemos : Plain);
  // Set once the header has its full length: two fields without binary types make 32 + 64 + 1 = 97
  // bytes.
  putNumber<quint16>(header, HeaderSizeAt, header.size());
  putNumber<quint16>(header, RecordSizeAt, recordSize);
  // The flag 2 tells that an Extended table has a memo file, as its version byte is the same with
  // and without.
  header[FlagsAt] = extended && memos ? 2 : 0;
  header[CodePageAt] = marksOf(options.codePage).front();

  // The record count is still zero, so the header alone passes for a complete file without
  // records.
  QBuffer file(&header);
  file.open(QIODevice::ReadOnly);
  return read(file, options);
}

bool DbaseStructure::hasMemos() const { return std::ranges::count(fields, Memo, &DbaseField::type) > 0; }

int DbaseStructure::indexOf(const QString& name) const {
  const auto found = std::ranges::find_if(fields, [&](const DbaseField& field) { return sameText(field.name, name); });
  return found == fields.end() ? -1 : int(found - fields.begin());
}

QByteArray DbaseStructure::headerFor(qint64 records) const {
  const QDate day = today();
  QByteArray stamped = header;
  // The year is stored in one byte, counted from 1900: 2025 becomes 125.
  stamped.replace(DateAt, 3, packed<quint8>(day.year() - 1900, day.month(), day.day()));
  putNumber<quint32>(stamped, RecordCountAt, records);
  return stamped;
}
