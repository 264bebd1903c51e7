#include "reports/barcodes.h"

#include "support/test.h"

TEST(Barcodes, Ean13) {
  const QString modules =
      "10100011010100111010111101111010001001011001101010100001010000101000010111010010000101100110101";
  EXPECT_EQ(ean13Modules("4006381333931"), modules);
  EXPECT_EQ(ean13Modules("400638133393"), modules);
  for (const char* wrong : {"", "4006381333932", "40063813339311", "12A"}) EXPECT_EQ(ean13Modules(wrong), "") << wrong;
}

TEST(Barcodes, Code128) {
  // Start B, "A", check symbol 34, stop; start C, 12, 34, check symbol 82, stop.
  EXPECT_EQ(code128Modules("A"), QString("11010010000") + "10100011000" + "10001011000" + "1100011101011");
  EXPECT_EQ(code128Modules("1234"),
            QString("11010011100") + "10110011100" + "10001011000" + "10010011110" + "1100011101011");
  EXPECT_EQ(code128Modules("Müller"), "");
}

TEST(Barcodes, TheImageHasABitForEachDotAndTheBarsWhereTheModulesSayIt) {
  const QImage image = barcodeImage("101");
  ASSERT_FALSE(image.isNull());
  // A thousand labels of a sheet each keep one; in colour they took a sixth of a megabyte each.
  EXPECT_EQ(image.depth(), 1);
  const int dots = image.width() / 23, middle = image.height() / 2;
  const auto isBar = [&](int module) { return image.pixelColor((10 + module) * dots + dots / 2, middle) == Qt::black; };
  EXPECT_TRUE(isBar(0));
  EXPECT_FALSE(isBar(1));
  EXPECT_TRUE(isBar(2));
  EXPECT_FALSE(isBar(-1)) << "the quiet zone";
  EXPECT_TRUE(barcodeImage("").isNull());
}
