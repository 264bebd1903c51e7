#include <QDir>

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "devices/combined/rules/topography_images.h"
#include "devices/hub/rules/readers.h"
#include "shop/test_shop.h"

namespace devices {
namespace {

using CombinedUnits = ShopTest;

TEST_F(CombinedUnits, EachReadingKeepsItsPictureAndAFailedCopyIsTold) {
  const ImageOwner owner{123, 45, QDate(2024, 3, 15), "14:15:02"};
  const QString source = shop.path("scan.png");
  writeFileWhole(source, "first");
  const ImageCopy first = imagecopy(source, owner, " R ");
  EXPECT_EQ(first.relativePath, "..\\Images\\Topo\\123_45_20240315_141502_R.png");
  writeFileWhole(source, "second");
  const ImageCopy second = imagecopy(source, owner, "R", "TONOMETER");
  EXPECT_EQ(second.relativePath, "..\\Images\\TONOMETER\\123_45_20240315_141502_R.png");
  const ImageCopy third = imagecopy(source, owner, "R");
  EXPECT_EQ(third.relativePath, "..\\Images\\Topo\\123_45_20240315_141502_R_2.png");
  EXPECT_EQ(readFile(resolvePath(first.relativePath)), "first");
  EXPECT_EQ(readFile(resolvePath(second.relativePath)), "second");
  EXPECT_TRUE(QDir(resolveFolder("..\\Images\\Tonometer")).exists());

  const ImageCopy failed = imagecopy(shop.path("missing.png"), owner, "L");
  EXPECT_TRUE(failed.relativePath.isEmpty());
  EXPECT_THAT(failed.error, HasText("kopieren fehlgeschlagen mit Fehler "));
}

TEST_F(CombinedUnits, ACombinedUnitWithoutReaderReadsNothingAndEmptiesTheValues) {
  for (const char* model : {"Visionix", "GERAET 9", ""}) {
    oSettings.KombiSystem = model;
    Measurement values;
    values.nr_sph = 2, values.r_druck = "17";
    DeviceRead read{values, session};
    EXPECT_FALSE((*readerFor("KOMBISYSTEM"))(read)) << model;
    EXPECT_EQ(values.nr_sph, 0);
    EXPECT_EQ(values.r_druck, "");
    EXPECT_FALSE(read.message.isEmpty());
  }
}

}  // namespace
}  // namespace devices
