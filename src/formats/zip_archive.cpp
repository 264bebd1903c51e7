#include "formats/zip_archive.h"

#define ZLIB_CONST
#include <zlib.h>

#include "core/error.h"
#include "core/folder.h"
#include "core/text.h"
#include "formats/binary.h"
#include "formats/code_pages.h"

namespace {

constexpr int endRecordSize = 22;
constexpr int directoryEntrySize = 46;
constexpr int localHeaderSize = 30;

/// All files of an archive together, unpacked. No file that a shop gets comes near it, and a forged archive, which
/// may claim any size for any file, cannot fill the memory or the disk.
constexpr qint64 largestUnpacked = qint64(1) << 30;

enum Flag { Encrypted = 0x0001, Utf8Name = 0x0800 };
enum Method { Stored = 0, Deflated = 8 };

bool staysInFolder(const QString& name) {
  // Windows drops the dots and blanks at the end of a name, so ".. " leads upwards too.
  static const QRegularExpression leaving(R"(^/|[:\x00-\x1F]|(^|/)\.\.[. ]*(/|$))");
  return !name.isEmpty() && !name.contains(leaving);
}

/// Unpacks in portions and stops beyond `size`, so that a garbled size or stream cannot exhaust the memory. What is
/// answered holds no spare room, since its reader keeps it.
QByteArray inflated(QByteArrayView packedBytes, qint64 size) {
  z_stream stream{.next_in = reinterpret_cast<const Bytef*>(packedBytes.data()), .avail_in = uInt(packedBytes.size())};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return {};
  const auto cleanUp = qScopeGuard([&] { inflateEnd(&stream); });
  QByteArray content;
  std::array<char, 65'536> portion;
  for (int status = Z_OK; status == Z_OK && content.size() <= size;) {
    stream.next_out = reinterpret_cast<Bytef*>(portion.data());
    stream.avail_out = portion.size();
    status = inflate(&stream, Z_NO_FLUSH);
    content.append(portion.data(), qsizetype(portion.size() - stream.avail_out));
  }
  content.squeeze();
  return content;
}

}  // namespace

ZipArchive::ZipArchive(const Folder& folder, const QString& name)
    : ZipArchive(folder.read(name, FileBound::archive), folder.pathOf(name)) {}

ZipArchive::ZipArchive(QByteArray bytes, QString shown) : path_(std::move(shown)), bytes_(std::move(bytes)) {
  readDirectory();
}

void ZipArchive::fail(const QString& reason) const {
  throw Error(QString("Das ZIP-Archiv %1 kann nicht entpackt werden. %2").arg(QDir::toNativeSeparators(path_), reason));
}

QByteArrayView ZipArchive::part(qint64 offset, qint64 size) const {
  if (offset < 0 || offset + size > bytes_.size()) fail();
  return QByteArrayView(bytes_).sliced(offset, size);
}

void ZipArchive::readDirectory() {
  const QByteArrayView end = part(bytes_.lastIndexOf("PK\5\6"), endRecordSize);
  qint64 at = numberAt<quint32>(end, 16);
  std::vector<Entry> entries;
  for (int left = numberAt<quint16>(end, 10); left > 0; --left) {
    const QByteArrayView head = part(at, directoryEntrySize);
    if (!head.startsWith("PK\1\2")) fail();
    Entry entry{.flags = numberAt<quint16>(head, 8),
                .method = numberAt<quint16>(head, 10),
                .checkSum = numberAt<quint32>(head, 16),
                .packedSize = numberAt<quint32>(head, 20),
                .size = numberAt<quint32>(head, 24),
                .offset = numberAt<quint32>(head, 42)};
    const QByteArray name = part(at + directoryEntrySize, numberAt<quint16>(head, 28)).toByteArray();
    const int extraAndComment = numberAt<quint16>(head, 30) + numberAt<quint16>(head, 32);
    at += directoryEntrySize + name.size() + extraAndComment;

    entry.name = entry.flags & Utf8Name ? QString::fromUtf8(name) : decodeText(name, CodePage::Dos437);
    entry.name.replace('\\', '/');
    if (!staysInFolder(entry.name)) fail(QString("Der Dateiname \"%1\" ist nicht zulässig.").arg(entry.name));
    const QByteArrayView local = part(entry.offset, localHeaderSize);
    if (!local.startsWith("PK\3\4")) fail();
    entry.dataOffset =
        qint64(entry.offset) + localHeaderSize + numberAt<quint16>(local, 26) + numberAt<quint16>(local, 28);
    entries.push_back(entry);
  }
  refuseSharedData(entries);
  std::ranges::copy_if(entries, std::back_inserter(entries_),
                       [](const Entry& entry) { return !entry.name.endsWith('/'); });
}

/// Each file has data of its own, as every program writes them: an archive whose files share their data unpacks to
/// many times its size. So does one that claims more than the bound.
void ZipArchive::refuseSharedData(std::vector<Entry> entries) const {
  std::ranges::sort(entries, {}, &Entry::offset);
  qint64 unpacked = 0;
  for (size_t at = 0; at < entries.size(); ++at) {
    if (at > 0 && entries[at].offset < entries[at - 1].dataOffset + entries[at - 1].packedSize)
      fail(
          QString("Die Dateien \"%1\" und \"%2\" teilen sich ihre Daten.").arg(entries[at - 1].name, entries[at].name));
    unpacked += entries[at].size;
  }
  if (unpacked > largestUnpacked)
    fail(QString("Entpackt wäre es größer als %1 MB.").arg(largestUnpacked / (1024 * 1024)));
}

QByteArray ZipArchive::contentOf(const Entry& entry) const {
  if (entry.flags & Encrypted) fail("Es ist mit einem Kennwort geschützt.");
  if (entry.method != Stored && entry.method != Deflated) fail("Sein Packverfahren wird nicht unterstützt.");
  const QByteArrayView stored = part(entry.dataOffset, entry.packedSize);
  const QByteArray content = entry.method == Stored ? stored.toByteArray() : inflated(stored, entry.size);
  const auto checkSum = crc32_z(0, reinterpret_cast<const Bytef*>(content.constData()), content.size());
  if (content.size() != entry.size || checkSum != entry.checkSum) fail();
  return content;
}

QStringList ZipArchive::names() const {
  QStringList names;
  for (const Entry& entry : entries_) names << entry.name;
  return names;
}

QByteArray ZipArchive::read(const QString& name) const {
  const auto found = std::ranges::find_if(entries_, [&](const Entry& entry) { return sameText(entry.name, name); });
  if (found == entries_.end()) fail(QString("Es enthält keine Datei \"%1\".").arg(name));
  return contentOf(*found);
}

QStringList ZipArchive::extractTo(const Folder& folder) const {
  // Unpacking twice finds damage before anything is written, with only one file in memory at a time.
  for (const Entry& entry : entries_) contentOf(entry);
  QStringList names;
  for (const Entry& entry : entries_) {
    folder.write(entry.name, contentOf(entry));
    names << entry.name;
  }
  return names;
}
