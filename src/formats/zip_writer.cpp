/*
 * Builds a ZIP archive in memory. Each add deflates one file and appends its local header, name
 * and data to the body, keeping an entry with the same figures. From these entries bytes() makes
 * the directory and the end record and puts them behind the body, so the archive can be taken at
 * any point and added to afterwards.
 */
#include "formats/zip_writer.h"

#include <zlib.h>
#include <QScopeGuard>

#include "core/error.h"
#include "formats/binary.h"

namespace {

constexpr quint16 deflatedMethod = 8;
constexpr quint16 utf8Names = 0x0800;
constexpr quint16 neededVersion = 20;
// 1 January 2000, 00:00, in the packed form of the file headers; no reader of ours looks at it.
constexpr quint16 fixedTime = 0;
// Years count from 1980 in the upper seven bits, then four bits for the month and five for the
// day: 20, 1, 1.
constexpr quint16 fixedDate = (20 << 9) | (1 << 5) | 1;

QByteArray deflated(const QByteArray& content) {
  z_stream stream{};
  // Negative window bits give a bare deflate stream. ZIP expects it without zlib's header and
  // trailer, as its own headers carry the check sum.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw Error("Die ZIP-Datei kann nicht angelegt werden.");
  const auto cleanUp = qScopeGuard([&] { deflateEnd(&stream); });
  // With room for the worst case, a single call with Z_FINISH can complete the stream; any other
  // outcome is an error.
  QByteArray packed(int(deflateBound(&stream, uLong(content.size()))), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.constData()));
  stream.avail_in = uInt(content.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = uInt(packed.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw Error("Die ZIP-Datei kann nicht angelegt werden.");
  packed.resize(int(stream.total_out));
  return packed;
}

}  // namespace

void ZipWriter::add(const QString& name, const QByteArray& content) {
  // The offset is the body's size before this header is appended, so the entry has to be made
  // first.
  Entry entry{.name = name.toUtf8(),
              .packed = deflated(content),
              .checkSum = quint32(crc32_z(0, reinterpret_cast<const Bytef*>(content.constData()), content.size())),
              .size = quint32(content.size()),
              .offset = quint32(body_.size())};
  body_ += packed<quint32>(0x04034b50);
  body_ += packed<quint16>(neededVersion, utf8Names, deflatedMethod, fixedTime, fixedDate);
  body_ += packed<quint32>(entry.checkSum, entry.packed.size(), entry.size);
  body_ += packed<quint16>(entry.name.size(), 0);
  body_ += entry.name + entry.packed;
  entries_.push_back(std::move(entry));
}

QByteArray ZipWriter::bytes() const {
  QByteArray directory;
  for (const Entry& entry : entries_) {
    directory += packed<quint32>(0x02014b50);
    directory += packed<quint16>(neededVersion, neededVersion, utf8Names, deflatedMethod, fixedTime, fixedDate);
    directory += packed<quint32>(entry.checkSum, entry.packed.size(), entry.size);
    // The zeros stand for no extra field, no comment, the first disk and no internal attributes.
    directory += packed<quint16>(entry.name.size(), 0, 0, 0, 0);
    directory += packed<quint32>(0, entry.offset);
    directory += entry.name;
  }
  QByteArray end = packed<quint32>(0x06054b50);
  end += packed<quint16>(0, 0, entries_.size(), entries_.size());
  // The directory follows the body directly, so the body's size is also the directory's offset.
  end += packed<quint32>(directory.size(), body_.size());
  end += packed<quint16>(0);
  return body_ + directory + end;
}
