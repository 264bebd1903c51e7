/*
 * Holds a memo file as one byte array and finds or adds memos by block number. The three dialects
 * differ in block size, byte order and in how a memo's end is known: by an end mark in Classic, by
 * a stored length in the others. The header at the start names the next free block, which must be
 * brought up to date after the array grows.
 */
#include "formats/dbase/memo_file.h"

#include "core/folder.h"
#include "core/paths.h"
#include "formats/binary.h"

namespace {

using enum DbaseDialect;

constexpr int headerSize = 512;
constexpr int dbtBlockSize = 512;
constexpr int dbtBlockSizeAt = 20;
constexpr int fptBlockSize = 64;
constexpr int fptBlockSizeAt = 6;
constexpr char endOfMemo = '\x1A';
/// A counted memo begins with a mark and its length.
constexpr int prefixSize = 8;
constexpr quint32 countedMark = 0x0008FFFF;
constexpr quint32 fptTextMark = 1;

[[noreturn]] void throwGarbled() { throw Error("Die Memodatei ist beschädigt oder unvollständig."); }

}  // namespace

// The numbers of a .fpt file have their high byte first, hence qbswap.

MemoFile::MemoFile(DbaseDialect dialect) : dialect_(dialect), bytes_(headerSize, '\0') {
  // The block size has to be in the header before markEnd, which reads it back from there. Classic
  // files store none and use 512.
  if (dialect == Extended) putNumber<quint16>(bytes_, fptBlockSizeAt, qbswap<quint16>(fptBlockSize));
  if (dialect == CountedMemos) putNumber<quint16>(bytes_, dbtBlockSizeAt, dbtBlockSize);
  markEnd();
}

MemoFile MemoFile::of(const Folder& folder, const QString& tableName, const DbaseStructure& structure) {
  MemoFile file(structure.dialect);
  if (!structure.hasMemos()) return file;
  file.bytes_ = folder.read(nameFor(folder, tableName, structure.dialect), FileBound::import);
  // A block size of 0 would make blocksFor divide by zero at the next append.
  if (file.blockSize() == 0) throwGarbled();
  return file;
}

QString MemoFile::nameFor(const Folder& folder, const QString& tableName, DbaseDialect dialect) {
  const QString suffix = dialect == Extended ? ".fpt" : ".dbt";
  const QString table = lastNameOf(tableName);
  // The folders on the way to the table, where its name has any.
  const QString way = tableName.chopped(table.size());
  const QString name = stemOf(table) + (extensionOf(table) == "DBF" ? suffix.toUpper() : suffix);
  // A folder that is not there yields no names, and the name built above is used.
  const std::optional<Folder> holder = way.isEmpty() ? std::optional<Folder>(folder) : folder.folder(way);
  const QStringList present = holder ? holder->files({'*' + suffix}) : QStringList();
  const auto found = std::ranges::find_if(
      present, [&](const QString& other) { return other.compare(name, Qt::CaseInsensitive) == 0; });
  // A file with exactly this name goes before one that differs in case, which matters where both
  // can exist. With neither, the built name serves for a file yet to be written.
  return way + (found == present.end() || present.contains(name) ? name : *found);
}

qint64 MemoFile::blockSize() const {
  if (dialect_ == Extended) return qbswap(numberAt<quint16>(bytes_, fptBlockSizeAt));
  return dialect_ == CountedMemos ? numberAt<quint16>(bytes_, dbtBlockSizeAt) : dbtBlockSize;
}

QByteArray MemoFile::memo(qint64 block) const {
  if (block == 0) return {};
  const qint64 start = block * blockSize();
  // Blocks within the header hold no memo. With blocks of 64 bytes these are 0 to 7, and 8 is the
  // first that can be read.
  if (start < headerSize || start >= bytes_.size()) throwGarbled();
  if (dialect_ == Classic) {
    const qint64 end = bytes_.indexOf(endOfMemo, start);
    if (end < 0) throwGarbled();
    return bytes_.mid(start, end - start);
  }
  const auto stored = numberAt<quint32>(bytes_, start + 4);
  // CountedMemos includes the prefix in the length and Extended does not: 100 bytes of text are
  // stored as 108 and 100. The subtraction is signed, so a length below 8 turns negative and is
  // refused below.
  const qint64 length = dialect_ == Extended ? qbswap(stored) : qint64(stored) - prefixSize;
  if (length < 0 || start + prefixSize + length > bytes_.size()) throwGarbled();
  return bytes_.mid(start + prefixSize, length);
}

qint64 MemoFile::append(const QByteArray& memo) {
  // No block is spent on an empty memo; `memo` answers 0 with an empty text.
  if (memo.isEmpty()) return 0;
  QByteArray entry;
  switch (dialect_) {
    // An end mark inside the text would cut the memo short when it is read, so it becomes a blank.
    case Classic: entry = QByteArray(memo).replace(endOfMemo, ' ') + endOfMemo + endOfMemo; break;
    case CountedMemos: entry = packed<quint32>(countedMark, prefixSize + memo.size()) + memo; break;
    case Extended: entry = packed<quint32>(qbswap(fptTextMark), qbswap<quint32>(memo.size())) + memo; break;
  }
  // A file that was read may end within a block, so the new memo starts at the next full one and
  // the gap is filled with zeros. A new Extended file has 512 bytes and gets its first memo at
  // block 8.
  const qint64 block = blocksFor(bytes_.size(), blockSize());
  bytes_.append(block * blockSize() - bytes_.size(), '\0');
  bytes_ += filledToBlocks(entry, blockSize());
  markEnd();
  return block;
}

void MemoFile::markEnd() {
  // If that first memo has 100 bytes, it takes 108 with its prefix, so two blocks; the file grows
  // to 640 bytes and the next free block is 10.
  const quint32 nextFree = blocksFor(bytes_.size(), blockSize());
  putNumber<quint32>(bytes_, 0, dialect_ == Extended ? qbswap(nextFree) : nextFree);
}
