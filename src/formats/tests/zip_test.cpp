/*
 * Packs archives with Python's zipfile, or forges them byte by byte with struct and zlib, and has
 * ZipArchive read them; the other way round, Python unpacks what ZipWriter wrote. The fixture
 * gives each test its own temporary folder with the archive "liste.zip" and a target folder "out".
 * Refusals are checked twice over: by the Error thrown and by the target folder staying empty.
 */
#include <filesystem>

#include "core/error.h"
#include "core/files.h"
#include "core/folder.h"
#include "formats/zip_archive.h"
#include "formats/zip_writer.h"
#include "support/independent_readers.h"
#include "support/test.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

class Zip : public testing::Test {
 protected:
  // Covers the kinds of entry the reader must tell apart: a folder, a deflated file of 200,000
  // bytes, an empty deflated file and a stored one. The stored one comes last under the name
  // given, so a test can choose a harmless or a forbidden name.
  void pack(const QString& lastName) const {
    const QString script = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as archive:
    archive.writestr('Gläser/', '')
    archive.writestr('Gläser/preise.dat', '0123456789' * 20000, zipfile.ZIP_DEFLATED)
    archive.writestr('leer', '', zipfile.ZIP_DEFLATED)
    archive.writestr(sys.argv[2], 'stored text')
)";
    runPython(script, {path, lastName});
  }

  /// The archive, read by its folder.
  ZipArchive archive() const { return ZipArchive(*Folder::at(folder.path()), "liste.zip"); }
  /// The folder to unpack into, which stays empty where nothing is written.
  Folder out() const { return Folder::made(target); }
  bool outIsEmpty() const { return QDir(target).isEmpty(); }

  // Must stay before path and target, whose initialisers ask it for their place; members are
  // initialised in the order they are declared.
  QTemporaryDir folder;
  QString path = folder.filePath("liste.zip");
  QString target = folder.filePath("out");
};

TEST_F(Zip, UnpacksStoredAndDeflatedFiles) {
  pack("info..txt");
  // The variable hides the method of the same name, hence this->.
  const ZipArchive archive = this->archive();
  // The entry "Gläser/" is a folder and not listed. Two dots inside a name, as in "info..txt", do
  // not lead upwards and are allowed.
  EXPECT_EQ(archive.names(), QStringList({"Gläser/preise.dat", "leer", "info..txt"}));
  EXPECT_EQ(archive.read("INFO..TXT"), "stored text");
  // What is unpacked is kept by its reader: it holds no room beside its bytes.
  const QByteArray prices = archive.read("Gläser/preise.dat");
  EXPECT_EQ(prices.size(), 200'000);
  EXPECT_LE(prices.capacity(), prices.size() + 64);
  EXPECT_EQ(archive.extractTo(out()), archive.names());
  EXPECT_EQ(readFile(target + "/Gläser/preise.dat"), QByteArray("0123456789").repeated(20'000));
  // Read from bytes, it names the file that they were read from.
  EXPECT_THAT([&] { ZipArchive(QByteArray("PK"), path); },
              ThrowsMessage<Error>(HasSubstr("Das ZIP-Archiv " + path.toStdString() + " kann nicht entpackt")));
}

TEST_F(Zip, NamesCannotLeaveTheFolder) {
  // Backslashes count as slashes, a colon may name a drive, and ".. " is ".." to Windows.
  for (const char* name : {"../x", "a/../../x", "..\\x", "/tmp/x", "C:\\x", ".. /x"}) {
    pack(name);
    // The names are checked while the directory is read, so the constructor already throws and no
    // file can be asked for.
    EXPECT_THROW(archive(), Error) << name;
  }
}

TEST_F(Zip, NothingOfADamagedArchiveIsWritten) {
  pack("info.txt");
  const QByteArray whole = readFile(path);
  // In turn: a stored text of the same length with a wrong check sum, an end record cut short,
  // offsets that are 40 bytes off, a broken deflate stream and an empty file. Byte 120 lies in the
  // stream of the prices, which starts at 86: the folder's header takes 30 + 8 bytes, the next one
  // 30 + 18, as ä is two bytes in UTF-8.
  for (const QByteArray& damaged : {QByteArray(whole).replace("stored", "stoned"), whole.chopped(5), whole.mid(40),
                                    QByteArray(whole).replace(120, 4, "????"), QByteArray()}) {
    writeFileWhole(path, damaged);
    EXPECT_THROW(archive().extractTo(out()), Error);
    // The damaged file may be the last entry, as with "stoned". The folder is still empty because
    // extractTo unpacks everything once before it writes.
    EXPECT_TRUE(outIsEmpty());
  }
}

/// Forged archives of 11 KB: twenty files that share one stream of 10 MB, a stored file whose data hold the next
/// file's header and data, and three files that claim 400 MB each.
TEST_F(Zip, RefusesFilesThatShareTheirDataAndMoreThanItsBound) {
  const QString script = R"(
import struct, sys, zlib
def local(name, method, crc, packed, size):
    return struct.pack('<IHHHHHIIIHH', 0x04034b50, 20, 0, method, 0, 0, crc, packed, size, len(name), 0) + name
def central(name, method, crc, packed, size, offset):
    return struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, 20, 20, 0, method, 0, 0, crc, packed, size, len(name),
                       0, 0, 0, 0, 0, offset) + name
data = bytes(10 * 1024 * 1024)
packer = zlib.compressobj(9, zlib.DEFLATED, -15)
packed = packer.compress(data) + packer.flush()
crc = zlib.crc32(data)
kind = sys.argv[2]
if kind == 'shared':
    body = local(b'a.dat', 8, crc, len(packed), len(data)) + packed
    entries = [central(b'f%02d.dat' % n, 8, crc, len(packed), len(data), 0) for n in range(20)]
elif kind == 'quoted':
    inner = local(b'b.dat', 8, crc, len(packed), len(data)) + packed
    outer = local(b'a.dat', 0, zlib.crc32(inner), len(inner), len(inner))
    body = outer + inner
    entries = [central(b'a.dat', 0, zlib.crc32(inner), len(inner), len(inner), 0),
               central(b'b.dat', 8, crc, len(packed), len(data), len(outer))]
else:
    body, entries = b'', []
    for n in range(3):
        entries.append(central(b'f%d.dat' % n, 8, crc, len(packed), 400 * 1024 * 1024, len(body)))
        body += local(b'f%d.dat' % n, 8, crc, len(packed), 400 * 1024 * 1024) + packed
directory = b''.join(entries)
end = struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, len(entries), len(entries), len(directory), len(body), 0)
open(sys.argv[1], 'wb').write(body + directory + end)
)";
  // Twenty files of 10 MB make 200 MB, well below the bound, so "shared" is caught only by its
  // common offset 0. In "quoted" the second header starts at the first byte of a.dat's data,
  // before those data end. In "large" nothing overlaps, but three times 400 MB is 1200 MB. The
  // claimed sizes are enough for the refusal; nothing is unpacked.
  for (const auto& [kind, reason] : {std::pair{"shared", "teilen sich ihre Daten"},
                                     {"quoted", "teilen sich ihre Daten"},
                                     {"large", "Entpackt wäre es größer als 1024 MB."}}) {
    runPython(script, {path, kind});
    EXPECT_THAT([&] { archive().extractTo(out()); },
                ThrowsMessage<Error>(AllOf(HasSubstr("liste.zip kann nicht entpackt werden"), HasSubstr(reason))))
        << kind;
    EXPECT_TRUE(outIsEmpty());
  }
  // An archive that takes no room on the disk but claims 64 GB is refused before it is read.
  writeFileWhole(path, "PK");
  // The cast comes before the shift, as 64 << 30 does not fit into a 32-bit int.
  std::filesystem::resize_file(path.toStdString(), std::uintmax_t(64) << 30);
  EXPECT_THAT([&] { archive(); }, ThrowsMessage<Error>(AllOf(HasSubstr("liste.zip ist 64,0 GB groß"))));
}

TEST_F(Zip, WritesWhatAnotherReaderUnpacks) {
  ZipWriter writer;
  writer.add("word/document.xml", QByteArray("<w:document>Grüße</w:document>").repeated(300));
  // An empty file still gets a deflate stream and has to pass the other reader's check.
  writer.add("[Content_Types].xml", "");
  writeFileWhole(path, writer.bytes());
  const QString script = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as archive:
    assert archive.testzip() is None
    for info in archive.infolist():
        print(info.filename, len(archive.read(info.filename).decode('utf-8')))
)";
  // Python counts letters and the reader below counts bytes. One repetition has 30 letters but 32
  // bytes, since ü and ß take two each: 300 times that is 9000 and 9600.
  EXPECT_EQ(runPython(script, {path}), "word/document.xml 9000\n[Content_Types].xml 0");
  EXPECT_EQ(archive().read("word/document.xml").size(), 9600);
}

}  // namespace
