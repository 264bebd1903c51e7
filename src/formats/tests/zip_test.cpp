#include "core/error.h"
#include "core/files.h"
#include "formats/zip_archive.h"
#include "formats/zip_writer.h"
#include "support/independent_readers.h"
#include "support/test.h"

namespace {

class Zip : public testing::Test {
 protected:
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

  QTemporaryDir folder;
  QString path = folder.filePath("liste.zip");
  QString target = folder.filePath("out");
};

TEST_F(Zip, UnpacksStoredAndDeflatedFiles) {
  pack("info..txt");
  const ZipArchive archive(path);
  EXPECT_EQ(archive.names(), QStringList({"Gläser/preise.dat", "leer", "info..txt"}));
  EXPECT_EQ(archive.read("INFO..TXT"), "stored text");
  EXPECT_EQ(archive.extractTo(target).size(), 3);
  EXPECT_EQ(readFile(target + "/Gläser/preise.dat"), QByteArray("0123456789").repeated(20'000));
}

TEST_F(Zip, NamesCannotLeaveTheFolder) {
  for (const char* name : {"../x", "a/../../x", "..\\x", "/tmp/x", "C:\\x", ".. /x"}) {
    pack(name);
    EXPECT_THROW(ZipArchive{path}, Error) << name;
  }
}

TEST_F(Zip, NothingOfADamagedArchiveIsWritten) {
  pack("info.txt");
  const QByteArray whole = readFile(path);
  for (const QByteArray& damaged : {QByteArray(whole).replace("stored", "stoned"), whole.chopped(5), whole.mid(40),
                                    QByteArray(whole).replace(120, 4, "????"), QByteArray()}) {
    writeFileWhole(path, damaged);
    EXPECT_THROW(ZipArchive(path).extractTo(target), Error);
    EXPECT_FALSE(QFile::exists(target));
  }
}

TEST_F(Zip, WritesWhatAnotherReaderUnpacks) {
  ZipWriter writer;
  writer.add("word/document.xml", QByteArray("<w:document>Grüße</w:document>").repeated(300));
  writer.add("[Content_Types].xml", "");
  writeFileWhole(path, writer.bytes());
  const QString script = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as archive:
    assert archive.testzip() is None
    for info in archive.infolist():
        print(info.filename, len(archive.read(info.filename).decode('utf-8')))
)";
  EXPECT_EQ(runPython(script, {path}), "word/document.xml 9000\n[Content_Types].xml 0");
  EXPECT_EQ(ZipArchive(path).read("word/document.xml").size(), 9600);
}

}  // namespace
