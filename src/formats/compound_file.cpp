/*
 * Builds a compound file in memory around a single stream. Layout first works out from the
 * stream's size where the parts will lie; the functions after it then write header, directory,
 * allocation table and index with those sector numbers. The parts are joined at the end without
 * checking positions, so their order there and the sums in Layout must change together.
 */
#include "formats/compound_file.h"

#include "formats/binary.h"

// The sectors follow each other as: the stream, the directory, the allocation table, and the index of those sectors of
// the allocation table that the header has no room to name.

namespace {

constexpr int sectorSize = 512;
constexpr int numbersPerSector = sectorSize / 4;
/// Each sector of the index ends with the number of the next.
constexpr int numbersPerIndexSector = numbersPerSector - 1;
constexpr int numbersInHeader = 109;
/// A shorter stream would need a second allocation table, so it is filled up.
constexpr int shortestStream = 4096;

constexpr qint32 none = -1, endOfChain = -2, tableMark = -3, indexMark = -4;
enum class EntryKind { Unused = 0, Stream = 2, Root = 5 };

struct Layout {
  explicit Layout(qint64 streamSize) : directory(blocksFor(streamSize, sectorSize)) {
    // The table needs a number for each sector after the header, its own and those of the index
    // included, so adding to it can call for more of it. A stream of 4096 bytes takes sectors 0 to
    // 7 and the directory sector 8; one table sector then has 128 numbers for 10 sectors, and the
    // loop ends.
    while (tableSectors * numbersPerSector < firstIndex() + indexSectors) {
      ++tableSectors;
      indexSectors = blocksFor(std::max<qint64>(tableSectors - numbersInHeader, 0), numbersPerIndexSector);
    }
  }
  // Sector numbers start after the header. The directory takes one sector, as its four entries
  // have 128 bytes each.
  qint64 firstTable() const { return directory + 1; }
  qint64 firstIndex() const { return firstTable() + tableSectors; }

  /// The numbers of `count` sectors of the allocation table, from the `first` on.
  QByteArray tableNumbers(qint64 first, int count) const {
    QByteArray numbers;
    // Places beyond the last table sector are marked as unused, so the result has `count` numbers
    // in any case.
    for (qint64 i = first; i < first + count; ++i)
      numbers += packed<qint32>(i < tableSectors ? firstTable() + i : none);
    return numbers;
  }

  qint64 directory;
  qint64 tableSectors = 0;
  qint64 indexSectors = 0;
};

QByteArray header(const Layout& layout) {
  // The sizes are given as powers of two: 9 stands for 512 bytes and must agree with sectorSize, 6
  // for 64.
  constexpr int minorVersion = 0x3E, majorVersion = 3, byteOrder = 0xFFFE, sectorBits = 9, shortSectorBits = 6;
  // The parts add up to one sector, 8 + 16 + 16 + 36 + 436 = 512 bytes, or the sectors behind them
  // would be displaced.
  return QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(16, '\0') +
         packed<quint16>(minorVersion, majorVersion, byteOrder, sectorBits, shortSectorBits, 0, 0, 0) +
         packed<qint32>(0, layout.tableSectors, layout.directory, 0, shortestStream, endOfChain, 0,
                        layout.indexSectors ? layout.firstIndex() : endOfChain, layout.indexSectors) +
         layout.tableNumbers(0, numbersInHeader);
}

QByteArray directoryEntry(EntryKind kind, const QString& name = {}, qint32 firstSector = 0, qint64 size = 0) {
  constexpr int nameBytes = 64, black = 1, classAndTimesBytes = 36;
  QByteArray entry;
  for (const QChar c : name) entry += packed<quint16>(c.unicode());
  const bool used = kind != EntryKind::Unused;
  // The root refers to the stream by its position in the directory, which is 1.
  const qint32 child = kind == EntryKind::Root ? 1 : none;
  // The length counts bytes and includes a closing zero character: "Root Entry" gives 20 + 2 = 22.
  // An unused entry has length 0.
  return entry.leftJustified(nameBytes, '\0') + packed<quint16>(used ? entry.size() + 2 : 0) +
         packed<quint8>(kind, used ? black : 0) + packed<qint32>(none, none, child) +
         QByteArray(classAndTimesBytes, '\0') + packed<qint32>(firstSector, size, 0);
}

QByteArray allocationTable(const Layout& layout) {
  QByteArray table;
  // The number at a sector's place names the sector that follows it. With the directory at 8,
  // places 0 to 6 hold 1 to 7; the two ends of chain after them are for the last stream sector, 7,
  // and for the directory.
  for (qint64 next = 1; next < layout.directory; ++next) table += packed<qint32>(next);
  table += packed<qint32>(endOfChain, endOfChain);
  table += packed<qint32>(tableMark).repeated(layout.tableSectors);
  table += packed<qint32>(indexMark).repeated(layout.indexSectors);
  // Four filler bytes of 0xFF read as -1, the mark of an unused sector.
  return filledToBlocks(table, sectorSize, char(none));
}

QByteArray tableIndex(const Layout& layout) {
  QByteArray index;
  for (qint64 i = 0; i < layout.indexSectors; ++i) {
    // Goes on where the header stops: the first index sector begins with table sector 109, counted
    // from 0.
    index += layout.tableNumbers(numbersInHeader + i * numbersPerIndexSector, numbersPerIndexSector);
    index += packed<qint32>(i + 1 < layout.indexSectors ? layout.firstIndex() + i + 1 : endOfChain);
  }
  return index;
}

}  // namespace

QByteArray compoundFile(const QString& streamName, const QByteArray& content) {
  const QByteArray stream = content.leftJustified(shortestStream, '\0');
  const Layout layout(stream.size());
  // The root has no sectors of its own, as there are no short streams. The stream starts at sector
  // 0, and its recorded size includes the zeros that fill it up.
  const QByteArray directory = directoryEntry(EntryKind::Root, "Root Entry", endOfChain) +
                               directoryEntry(EntryKind::Stream, streamName, 0, stream.size()) +
                               directoryEntry(EntryKind::Unused).repeated(2);
  return header(layout) + filledToBlocks(stream, sectorSize) + directory + allocationTable(layout) + tableIndex(layout);
}
