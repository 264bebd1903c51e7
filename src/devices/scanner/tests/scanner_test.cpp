/*
 * Runs Scanner against a script from the test tree and checks the files, the table field and the
 * error code it leaves. The fixture sets the command and creates the target folder before each
 * test. Pictures are recognised by their size of 4 by 3 pixels.
 */
#include <QImage>

#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/subscriptions/abo.h"
#include "devices/scanner/rules/scanner.h"
#include "shop/test_shop.h"
#include "support/folders.h"

namespace devices {
namespace {

class Scanning : public ShopTest {
 protected:
  Scanning() {
    oSettings.ScannerCommand = sourcePath("tests/standins/scanner.py");
    QDir().mkpath(dataPath("scans"));
  }
};

TEST_F(Scanning, AJpegIsWrittenInCapitalsAndTheBitmapRemoved) {
  Scanner scanner;
  scanner.PictureFile = dataPath("scans") + "/kunde.jpg";
  scanner.JpgQuality = 80;
  scanner.scan(session);
  EXPECT_EQ(scanner.lasterror, 0);
  EXPECT_TRUE(scanner.convert2jpg);
  // The name was given as "kunde.jpg"; scan turns the whole path to capitals before resolving it.
  const QString jpeg = resolvePath(dataPath("scans") + "/KUNDE.JPG");
  EXPECT_EQ(QImage(jpeg, "JPEG").size(), QSize(4, 3));
  EXPECT_FALSE(QFile::exists(resolvePath(dataPath("scans") + "/KUNDE.BMP")));
}

TEST_F(Scanning, ThePictureGoesIntoTheFieldOfANewRecord) {
  const Cursor<Abo> packages = session.fileselect<Abo>();
  Scanner scanner;
  scanner.PictureFile = dataPath("scans") + "/bild.bmp";
  scanner.savetable = "abo";
  scanner.savefield = "CLMEDIA";
  scanner.appendintable = true;
  scanner.scan(session);
  EXPECT_EQ(scanner.lasterror, 0);
  // The record is still new because scan does not store it.
  EXPECT_TRUE(packages.isNew());
  EXPECT_TRUE(QImage::fromData(packages[Abo::clmedia], "BMP").size() == QSize(4, 3));
}

TEST_F(Scanning, AFailedScanIsAnError) {
  // The scanning program inherits this variable from the test process, so it is removed again
  // before the second scan below.
  qputenv("SCANNER_FAILS", "1");
  Scanner scanner;
  scanner.PictureFile = dataPath("scans") + "/leer.jpg";
  scanner.scan(session);
  qunsetenv("SCANNER_FAILS");
  EXPECT_EQ(scanner.lasterror, -1);
  // Neither a BMP nor a JPEG may remain from a failed scan.
  EXPECT_TRUE(QDir(dataPath("scans")).isEmpty());

  oSettings.ScannerCommand = dataPath("no-such-program");
  // The name is set anew because the first scan changed it to "LEER.BMP" in capitals. A BMP name
  // also leaves the conversion out.
  scanner.PictureFile = dataPath("scans") + "/leer.bmp";
  scanner.scan(session);
  EXPECT_EQ(scanner.lasterror, -1);
}

}  // namespace
}  // namespace devices
