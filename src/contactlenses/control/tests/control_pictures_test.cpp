/*
 * Checks, on the test shop's data, how camera files become picture records of one eye and how the
 * stored files are named.
 */
#include "contactlenses/control/rules/control_pictures.h"

#include <QFile>
#include <QTemporaryDir>

#include "core/files.h"
#include "core/paths.h"
#include "shop/test_shop.h"

namespace contactlenses {
namespace {

using ControlPictures = ShopTest;

TEST_F(ControlPictures, TheCameraPicturesAreTakenWithTheirTexts) {
  QTemporaryDir camera;
  const QString folder = camera.path() + "/";
  writeFileWhole(folder + "bilder/final0.bmp", "BM0");
  writeFileWhole(folder + "bilder/final2.bmp", "BM2");
  writeFileWhole(folder + "bilder/final2.TXT", "Hornhaut oben");
  const Row<Prtkontrl> control = *session.find<Prtkontrl>(Prtkontrl::cont_nr == "1");
  // Two pictures are taken although there is no final1.bmp: a gap in the numbering does not end
  // the import.
  EXPECT_EQ(importCameraPictures(session, control, Side::Left, folder), 2);
  EXPECT_FALSE(QFile::exists(folder + "bilder/final0.bmp"));
  EXPECT_FALSE(QFile::exists(folder + "bilder/final2.TXT"));
  const Rows<Prtpic> pictures = eyePictures(session, control, Side::Left, 3);
  ASSERT_EQ(pictures.size(), 2u);
  // final0 came without a text file, so its record gets the text "Startvision"; final2 gets the
  // content of its own.
  EXPECT_EQ(pictures[0][Prtpic::bildtext], "Startvision");
  EXPECT_EQ(pictures[1][Prtpic::bildtext], "Hornhaut oben");
  EXPECT_TRUE(pictures[0][Prtpic::bildname].startsWith("..\\cambild\\100001_1000001_"));
  EXPECT_EQ(readFile(resolvePath(pictures[1][Prtpic::bildname])), "BM2");
  EXPECT_TRUE(eyePictures(session, control, Side::Right, 3).empty());
  EXPECT_EQ(eyePictures(session, control, Side::Left, 1).size(), 2u) << "The customer's pictures.";
}

TEST(ControlPictureNames, HoldCustomerOrderAndSixDigits) {
  // The number is trimmed, padded with zeros to six digits and cut to its last six, so "1234567"
  // becomes "234567".
  EXPECT_EQ(pictureFileName(100001, 1000001, " 42", ".jpg"), "100001_1000001_000042.jpg");
  EXPECT_EQ(pictureFileName(1, 2, "1234567", ".bmp"), "1_2_234567.bmp");
}

}  // namespace
}  // namespace contactlenses
