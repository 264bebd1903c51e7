/*
 * Tests the lens catalogue against the shop's sample data: first the price and range queries, then
 * the import of deliveries into the catalogue's folder. `deliver` writes a folder of fixed-width
 * files with one record each, a test then damages or replaces some of them, and the import's
 * report and the tables read afterwards show what was taken.
 */
#include <QFile>

#include "core/error.h"
#include "data/dbase_rows.h"
#include "shop/test_shop.h"
#include "suppliers/catalogue/rules/catalogue_import.h"
#include "suppliers/catalogue/rules/lens_catalogue.h"
#include "suppliers/catalogue/tests/deliveries.h"
#include "support/folders.h"
#include "support/test.h"

namespace suppliers {
namespace {

class Catalogue : public ShopTest {
 protected:
  // Builds a new object on each call. A `LensCatalogue` keeps the tables it has read, so one held
  // across an import would still show the old rows.
  LensCatalogue alpenglas() const { return LensCatalogue::of(*session.find<LiefGl>(LiefGl::filiale == 1)); }
  ImportReport import(const QString& priceFile) const {
    return importCatalogue(sf6(), alpenglas().folder(), priceFile);
  }
};

TEST_F(Catalogue, PricesFollowFromLensMaterialDiameterAndPowers) {
  // A lens without a matching price group yields a sale price of 0, so an expected 0 below means
  // that no price was found.
  const auto sale = [&](const QString& lens, LensMaterial material, const QString& diameter, LensPower power) {
    return alpenglas().lensPrice(lens, material, diameter, power).value_or(CataloguePrice()).sale;
  };
  using enum LensMaterial;
  EXPECT_EQ(sale("ALP160", Kunstst, "65", {-1.75_dec}), 95);
  EXPECT_EQ(sale("alp160", Any, "", {-1.75_dec}), 95);
  EXPECT_EQ(sale("ALP160", Kunstst, "70", {-1.75_dec}), 105);
  EXPECT_EQ(sale("ALP160", Kunstst, "65", {-3.5_dec, -1}), 115) << "the stronger meridian counts";
  // The same lens as in the line above, written with a plus cylinder; its stronger meridian is
  // 4.50 in both cases.
  EXPECT_EQ(sale("ALP160", Kunstst, "65", {-4.5_dec, 1}), 115) << "in either notation";
  EXPECT_EQ(sale("ALP160", Kunstst, "65", {0, -2.25_dec}), 135);
  EXPECT_EQ(sale("ALP160", Kunstst, "65", {-14}), 0);
  EXPECT_EQ(sale("ALP160", Silikat, "65", {-1}), 0);
  EXPECT_EQ(sale("ALP150", Silikat, "65", {-1}), 39);
  // Two lenses get different prices for the same extra, so at least one of them has a price row of
  // its own.
  EXPECT_EQ(alpenglas().optionPrice("SET", "ALP150"), (CataloguePrice{18, 45}));
  EXPECT_EQ(alpenglas().optionPrice("SET", "PAN160"), (CataloguePrice{10, 25}));
  EXPECT_EQ(alpenglas().diameters("ALP160"), QStringList({"65", "70", "75"}));
  EXPECT_TRUE(alpenglas().isMade("PAN160", "65", {1.75_dec, -0.5_dec}, 2.5_dec));
  EXPECT_FALSE(alpenglas().isMade("PAN160", "65", {1.75_dec}, 4));
  EXPECT_FALSE(alpenglas().isMade("ALP160", "75", {6}));
}

// Sets up three different gaps: a file that is not delivered, a file that is delivered empty and a
// table that is missing in the catalogue. Only the first and the last are reported; the empty file
// counts as delivered and empties its table.
TEST_F(Catalogue, ImportReplacesWhatIsDeliveredAndNamesTheRest) {
  const QString priceFile = deliver(sf6(), shop.path("Lieferung"));
  QFile::remove(shop.path("Lieferung/head.DAT"));
  writeFileWhole(shop.path("Lieferung/options.DAT"), {});
  QFile::remove(pathWithin(alpenglas().folder(), "LensGeo.dbf"));

  const ImportReport report = import(priceFile);
  EXPECT_TRUE(report.sourceMissing && report.targetMissing);
  EXPECT_EQ(report.notImported, QStringList({"Head", "LensGeo"}));
  ASSERT_EQ(alpenglas().rows<LensType>().size(), 1U);
  EXPECT_EQ(alpenglas().rows<LensType>()[0][LensType::hstcodegg], "NEU150");
  EXPECT_TRUE(alpenglas().rows<Options>().empty());
  EXPECT_TRUE(alpenglas().find<Head>(Head::hstcode == "ALP"));
  EXPECT_FALSE(alpenglas().rows<OrderOptionsRange>().empty());
  // The delivery folder is the same as before, so the longer list comes from choosing lenstype.DAT
  // instead of the price file.
  EXPECT_EQ(import(shop.path("Lieferung/lenstype.DAT")).notImported.size(), 14);
}

TEST_F(Catalogue, ABrokenFileLeavesTheOldCatalogueWhole) {
  const QString priceFile = deliver(sf6(), shop.path("Lieferung"));
  // A record of this table is 44 characters wide, 4 for the group and 40 for its name. The
  // contents are too short, too long without a line end, and of the right width but made of zero
  // bytes.
  for (const QByteArray& broken : {QByteArray("EIN Einst"), QByteArray(90, 'x'), QByteArray(44, '\0')}) {
    writeFileWhole(shop.path("Lieferung/productgroup.DAT"), broken);
    try {
      import(priceFile);
      ADD_FAILURE() << "taken";
    } catch (const Refusal& refusal) {
      EXPECT_THAT(refusal.message(), HasText("productgroup.DAT wurde nicht übernommen: Satz 1"));
      EXPECT_THAT(refusal.message(), HasText("Es wurde nichts geändert."));
    }
    // The delivered lens types were intact and hold only "NEU150", so finding "ALP160" shows that
    // one broken file holds back the others too.
    EXPECT_TRUE(alpenglas().find<LensType>(LensType::hstcodegg == "ALP160"));
  }
}

TEST_F(Catalogue, ADeliveryInUtf8IsReadWithoutMovingItsFields) {
  const QString priceFile = deliver(sf6(), shop.path("Lieferung"));
  // The fields follow the order of `LensType`: code, name padded to 50, four material flags, lens
  // kind, refractive index and a blank group.
  const QString line = QString("ALP150") + QString("Kunststoff für Kinder").leftJustified(50) + "0100" + "1" + "1500" +
                       QString(4, ' ') + "\r\n";
  // In UTF-8 the "ü" takes two bytes. Cutting the record by bytes would move each later field by
  // one, and the flags "0100" would give "0" for `kunstst`. The third form adds a byte order mark.
  for (const QByteArray& bytes : {line.toUtf8(), toWindows1252(line), "\xEF\xBB\xBF" + line.toUtf8()}) {
    writeFileWhole(shop.path("Lieferung/lenstype.DAT"), bytes);
    import(priceFile);
    const auto lens = alpenglas().find<LensType>(LensType::hstcodegg == "ALP150");
    ASSERT_TRUE(lens);
    EXPECT_EQ((*lens)[LensType::bez], u"Kunststoff für Kinder");
    EXPECT_EQ((*lens)[LensType::kunstst], "1") << "a plastic lens stays one";
    EXPECT_EQ((*lens)[LensType::trivex], "0");
    EXPECT_EQ((*lens)[LensType::brechzahl], "1500");
  }
}

TEST_F(Catalogue, ANewFolderGetsItsTablesAndOldOnesKeepTheirStructure) {
  const QString folder = cataloguesFolder() + "neu/";
  EXPECT_TRUE(importCatalogue(sf4(), folder, deliver(sf4(), shop.path("alt"))).notImported.isEmpty());
  EXPECT_EQ(openDbase(fileAt(folder + "gltyp.dbf")).count(), 1);

  // Replaces the table by one with a structure of its own, which the next import has to keep.
  writeDbase(fileAt(folder + "glpreis.dbf"),
             TableDef("", {{"code", FieldType::Text, 3}, {"preis", FieldType::Decimal, 6, 2}}), {});
  // The literal is split because the hex escape would otherwise take in the digit "1" that
  // follows. The record is 3 characters of code and 6 of price, followed by the DOS end-of-file
  // character.
  writeFileWhole(shop.path("alt/glpreis.DAT"),
                 "A\xD6"
                 "1 12.50\r\n\x1A");
  importCatalogue(sf4(), folder, shop.path("alt/glpreis.DAT"));
  const Record price = openDbase(fileAt(folder + "glpreis.dbf")).record();
  EXPECT_EQ(price.value("code").toText(), "AÖ1");
  EXPECT_EQ(price.value("preis").toDecimal(), 12.5_dec);
}

}  // namespace
}  // namespace suppliers
