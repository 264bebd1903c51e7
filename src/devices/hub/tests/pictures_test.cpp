/*
 * Checks how device pictures are filed: the stored name comes from the owner's numbers, the time
 * and the side, and a failure comes back as an empty path with an error text. The results are then
 * read back from disk or passed on into a measurement, to show that neither an earlier file nor an
 * earlier path is lost.
 */
#include "devices/hub/rules/pictures.h"

#include <QDir>

#include "core/files.h"
#include "core/paths.h"
#include "shop/test_shop.h"

namespace devices {
namespace {

using DevicePictures = ShopTest;

TEST_F(DevicePictures, EachReadingKeepsItsPictureAndAFailedCopyIsTold) {
  const PictureOwner owner{123, 45, QDateTime(QDate(2024, 3, 15), QTime(14, 15, 2))};
  const QString source = shop.path("scan.png");
  writeFileWhole(source, "first");
  const PictureCopy first = imagecopy(source, " R ", owner);
  // The side " R " is trimmed for the name, and without a folder argument the picture goes to
  // Topo.
  EXPECT_EQ(first.relativePath, "..\\Images\\Topo\\123_45_20240315_141502_R.png");
  writeFileWhole(source, "second");
  const PictureCopy second = imagecopy(source, "R", owner, "TONOMETER");
  EXPECT_EQ(second.relativePath, "..\\Images\\TONOMETER\\123_45_20240315_141502_R.png");
  const PictureCopy third = imagecopy(source, "R", owner);
  // Same owner, second and side as the first picture, so the name is taken in Topo and gets "_2".
  // The TONOMETER copy needed no suffix because its folder was still free of that name.
  EXPECT_EQ(third.relativePath, "..\\Images\\Topo\\123_45_20240315_141502_R_2.png");
  EXPECT_EQ(readFile(resolvePath(first.relativePath)), "first");
  EXPECT_EQ(readFile(resolvePath(second.relativePath)), "second");
  // The folder was made as TONOMETER; the other spelling must still resolve to it.
  EXPECT_TRUE(QDir(resolveFolder("..\\Images\\Tonometer")).exists());

  const PictureCopy failed = imagecopy(shop.path("missing.png"), "L", owner);
  EXPECT_TRUE(failed.relativePath.isEmpty());
  EXPECT_THAT(failed.error, HasText("kopieren fehlgeschlagen mit Fehler: "));
}

TEST_F(DevicePictures, PicturesAsBytesAreWrittenWholeAsJpegAndAFailedWriteIsTold) {
  const PictureOwner owner{123, 0, QDateTime(QDate(2024, 3, 15), QTime(14, 15, 2))};
  const PictureCopy written = imagestringcopy("\xff\xd8 picture", "L", owner, "TOPO");
  EXPECT_EQ(written.relativePath, "..\\Images\\TOPO\\123_0_20240315_141502_L.jpg");
  EXPECT_EQ(readFile(resolvePath(written.relativePath)), "\xff\xd8 picture");

  Measurement values;
  values.re_img = "..\\Images\\Topo\\earlier.jpg";
  QStringList notices;
  keepPicture(written, "L", values, notices);
  EXPECT_EQ(values.li_img, written.relativePath);

  // A plain file under the folder's name makes creating the folder fail.
  writeFileWhole(resolvePath("..\\Images\\Blocked"), "a file where the folder belongs");
  const PictureCopy failed = imagestringcopy("picture", "R", owner, "Blocked");
  EXPECT_TRUE(failed.relativePath.isEmpty());
  keepPicture(failed, "R", values, notices);
  // The failed copy must not blank the path kept from before; it only adds a notice.
  EXPECT_EQ(values.re_img, "..\\Images\\Topo\\earlier.jpg");
  EXPECT_THAT(notices.join('\n'), HasText("kopieren fehlgeschlagen mit Fehler: "));

  // A folder of the pictures made a link to a place outside: nothing is made there, and the copy is told as failed.
  const QTemporaryDir outside;
  ASSERT_TRUE(QFile::link(outside.path(), resolvePath("..\\Images\\Planted")));
  const PictureCopy planted = imagestringcopy("picture", "R", owner, "Planted\\Sub");
  EXPECT_TRUE(planted.relativePath.isEmpty());
  EXPECT_THAT(planted.error, HasText("einen Verweis auf " + outside.path()));
  // Checking the returned path alone would miss a folder "Sub" created through the link, so the
  // outside folder itself must still be empty.
  EXPECT_THAT(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), testing::IsEmpty());
}

}  // namespace
}  // namespace devices
