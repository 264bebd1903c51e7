/*
 * Checks how a b2bOptic XML text becomes lens and frame readings, and how a prism's base angle
 * becomes a short direction code per eye. The reading cases pass a two-item document, or a small
 * one built in place, to `iComSaveData` and compare the fields of the order it returns; texts that
 * cannot be an order have to end in a `Refusal`. The catalogue case first writes supplier tables
 * below the shop's folder, because lens and coating texts are looked up by the maker's name given
 * as second argument. The direction codes are checked on their own, without a document.
 */
#include "devices/consultation/rules/b2boptic_order.h"
#include "support/folders.h"

#include <QDir>

#include "core/error.h"
#include "core/settings.h"
#include "data/dbase_rows.h"
#include "shop/test_shop.h"
#include "suppliers/catalogue/rules/sf6_tables.h"

namespace devices {
namespace {

/// An order of two items: the first one's lenses carry one prism each, the second one's right lens two more.
const QString twoItems = QString::fromUtf8(
    u8"\uFEFF"
    R"(<?xml version="1.0" encoding="UTF-8"?>
<b2bOptic><header><text>Error-free</text></header><items>
 <item><pair>
  <lens side="RIGHT">
   <rxData><sphere>-1.25</sphere><cylinder><power>-0.50</power><axis>90</axis></cylinder><addition>2.25</addition>
    <prism><power>2</power><base>270</base></prism></rxData>
   <centration><monocularCentrationDistance>31.5</monocularCentrationDistance>
    <height reference="BOXING" referenceHeight="2">22.5</height><backVertexDistance>12</backVertexDistance></centration>
   <commercialCode>PR160</commercialCode>
   <coating coatingType="HARD">HC</coating><coating coatingType="ANTIREFLEX">LT</coating>
   <coating coatingType="ANTIREFLEX">XX</coating><coating coatingType="OTHER">UV</coating>
   <geometry><diameter><physical>70</physical><optical>65</optical><elliptic>true</elliptic></diameter>
    <thickness reference="EDGE">2.1</thickness><thicknessReduction>true</thicknessReduction>
    <designType>PROGRESSIVE</designType></geometry>
   <frameFit>STANDARD</frameFit>
  </lens>
  <lens side="LEFT">
   <rxData><sphere>-1.00</sphere><prism><power>1.5</power><base>180</base></prism></rxData>
   <centration><monocularCentrationDistance>32</monocularCentrationDistance><height>23</height></centration>
   <geometry><diameter><elliptic>false</elliptic></diameter><thickness reference="CENTER">1.9</thickness>
    <thicknessReduction>false</thicknessReduction></geometry>
  </lens>
  <frame><material>METAL</material><model>Alto</model><shape><radii count="4">25 25 25 25</radii></shape>
   <boxWidth>50</boxWidth><boxHeight>40</boxHeight><distanceBetweenLenses>18</distanceBetweenLenses>
   <pantoscopicAngle>8</pantoscopicAngle><frameBowAngle>5</frameBowAngle></frame>
 </pair></item>
 <item><pair>
  <lens side="RIGHT"><rxData><sphere>4</sphere><prism><power>1.5</power><base>0</base></prism>
   <prism><power>2</power><base>90</base></prism></rxData></lens>
  <frame><model>Zweitbrille</model></frame>
 </pair></item>
</items></b2bOptic>)");

// Adds nothing to `ShopTest`; the catalogue case needs the shop folder that comes with it.
class B2bopticOrderReading : public ShopTest {};

// The numbers differ between the two lenses and the two items, so a value taken from the wrong
// place shows up as a mismatch.
TEST_F(B2bopticOrderReading, ReadsTheFirstLensOfEachSideWithItsOwnPrisms) {
  const B2bopticOrder order = iComSaveData(twoItems);
  const LensReading& right = order.right;
  EXPECT_EQ(right.sph, -1.25_dec);
  EXPECT_EQ(right.cyl, -0.5_dec);
  EXPECT_EQ(right.ax, 90);
  EXPECT_EQ(right.add, 2.25_dec);
  EXPECT_EQ(right.pd, 31.5_dec);
  EXPECT_EQ(right.eh, 22.5_dec);
  // These stay texts as the document has them: 22.5 is a number in `eh` and the text "22.5" in
  // `height`.
  EXPECT_EQ(QStringList({right.height, right.heightreference, right.heightreferenceheight, right.backvertexdistance}),
            QStringList({"22.5", "BOXING", "2", "12"}));
  // The second item's two prisms belong to another lens.
  EXPECT_EQ(right.prismcount, 1);
  // A single prism counts as the resulting one: 2 at base 270 lands in `respris` and `resprisax`,
  // while `pr1` and `pr2` stay 0.
  EXPECT_EQ(std::pair(right.respris, right.resprisax), std::pair(Decimal(2), Decimal(270)));
  EXPECT_EQ(std::pair(right.pr1, right.pr2), std::pair(Decimal(0), Decimal(0)));
  EXPECT_EQ(order.left.prismcount, 1);
  EXPECT_EQ(std::pair(order.left.respris, order.left.resprisax), std::pair(1.5_dec, Decimal(180)));

  // Coatings are sorted by their `coatingType`. Of the two ANTIREFLEX entries the first, LT, is
  // kept and XX is dropped; the colour code stays empty because no coating of that type is in the
  // document.
  EXPECT_EQ(QStringList({right.lenscomcode, right.coatinghardcomcode, right.coatingantireflexcomcode,
                         right.coatingothercomcode, right.coatingcolorcomcode}),
            QStringList({"PR160", "HC", "LT", "UV", ""}));
  // Flags and references are translated: elliptic true becomes "E", EDGE becomes "rd" and a
  // reduction of true becomes "ja", while the design type and frame fit pass unchanged.
  EXPECT_EQ(
      QStringList({right.lensdiameterphysical, right.lensdiameteroptical, right.lensdiameterelliptic, right.thickness,
                   right.thicknessreference, right.thicknessreduction, right.lensdesigntype, right.lensframefit}),
      QStringList({"70", "65", "E", "2.1", "rd", "ja", "PROGRESSIVE", "STANDARD"}));
  // The two false flags differ: elliptic false gives an empty text, a reduction of false gives
  // "nein". CENTER becomes "md", and a height without a reference attribute leaves the reference
  // empty.
  EXPECT_EQ(QStringList({order.left.lensdiameterelliptic, order.left.thicknessreference, order.left.thicknessreduction,
                         order.left.heightreference}),
            QStringList({"", "md", "nein", ""}));

  // The frame comes from the first item too, so the second item's "Zweitbrille" must not replace
  // it.
  EXPECT_EQ(order.frame.model, "Alto");
  // The shape is kept as its XML element, with the radii unparsed.
  EXPECT_EQ(order.frame.shape, R"(<shape><radii count="4">25 25 25 25</radii></shape>)");
  EXPECT_EQ(QStringList({order.frame.material, order.frame.boxwidth, order.frame.boxheight,
                         order.frame.distancebetweenlenses, order.frame.pantoscopicangle, order.frame.bowangle}),
            QStringList({"METAL", "50", "40", "18", "8", "5"}));
  // The document starts with a byte order mark, which must neither stop the parser nor stay in the
  // kept text.
  EXPECT_FALSE(order.xmlstring.contains(QChar(0xFEFF)));
}

TEST_F(B2bopticOrderReading, CountsPrismsPerLensAndReadsOneOrTwoOfThem) {
  // Builds the smallest order with one right lens whose `rxData` holds nothing but the given
  // prisms.
  const auto lensWith = [](const QString& prisms) {
    return iComSaveData("<b2bOptic><items><item><pair><lens side=\"RIGHT\"><rxData>" + prisms +
                        "</rxData></lens></pair></item></items></b2bOptic>")
        .right;
  };
  const QString a = "<prism><power>1.5</power><base>0</base></prism>";
  const QString b = "<prism><power>2</power><base>90</base></prism>";
  const LensReading two = lensWith(a + b);
  // Two prisms are kept apart in document order: 1.5 at 0 goes to `pr1` and `prbas1`, 2 at 90 to
  // `pr2` and `prbas2`, and no resulting prism is worked out, so `respris` is 0.
  EXPECT_EQ(two.prismcount, 2);
  EXPECT_EQ(QList<Decimal>({two.pr1, two.prbas1, two.pr2, two.prbas2, two.respris}),
            QList<Decimal>({1.5_dec, 0, 2, 90, 0}));
  // Three prisms have no fields to go to. The values stay 0 and `prismcount` says 3, which lets a
  // caller tell this from a lens without prisms, where the count is 0.
  const LensReading three = lensWith(a + b + a);
  EXPECT_EQ(three.prismcount, 3);
  EXPECT_EQ(QList<Decimal>({three.pr1, three.pr2, three.respris}), QList<Decimal>({0, 0, 0}));
  EXPECT_EQ(lensWith("").prismcount, 0);
}

TEST_F(B2bopticOrderReading, ATextWithoutAnOrderOrALensIsRefusedAndAnErrorWordInATextIsNoFailure) {
  // In turn: plain text, XML that is never closed, a foreign root element, a pair with a frame but
  // no lens, and a document that has a lens but opens with a document type declaration.
  for (const QString text : {"Error 17", "<b2bOptic><items>", "<order/>",
                             "<b2bOptic><items><item><pair><frame/></pair></item></items></b2bOptic>",
                             "<!DOCTYPE b2bOptic [<!ENTITY x \"1\">]><b2bOptic><items><item><pair><lens "
                             "side=\"RIGHT\"/></pair></item></items></b2bOptic>"})
    EXPECT_THROW(iComSaveData(text), Refusal) << text.toStdString();
  // The decision rests on the text being a b2bOptic document; searching it for the word would turn
  // this order away.
  EXPECT_TRUE(isB2bopticDocument(twoItems)) << "its header text holds the word Error";
  EXPECT_FALSE(isB2bopticDocument("Error 17"));
}

TEST_F(B2bopticOrderReading, LensAndCoatingTextsComeFromTheCatalogueOfTheMaker) {
  using namespace suppliers;
  // The tables have to lie in the maker's subfolder of this path before the order is read, as
  // `iComSaveData` is given just the maker's name and finds the folder through the setting.
  oSettings.store(&Settings::DeliverGlassPath, shop.path("glas"));
  const QString zeiss = shop.path("glas/zeiss/");
  QDir().mkpath(zeiss);
  Row<LensType> lens;
  // The blanks around the description are there on purpose: the reading has to return "Progressiv
  // 1.6" without them.
  lens.assign({LensType::hstcodegg.to("PR160"), LensType::bez.to(" Progressiv 1.6 ")});
  writeDbase<LensType>(fileAt(zeiss + "LensType.dbf"), Rows<LensType>({lens}));
  Row<Options> hard, antireflex;
  hard.assign({Options::hstcodes.to("HC"), Options::bez.to("Hartschicht")});
  antireflex.assign({Options::hstcodes.to("LT"), Options::bez.to("Entspiegelung")});
  writeDbase<Options>(fileAt(zeiss + "Options.dbf"), Rows<Options>({hard, antireflex}));

  // The codes PR160, HC and LT of the right lens each find their row here. The colour text is
  // empty, since the lens has no such code.
  const LensReading read = iComSaveData(twoItems, "ZEISS Vision").right;
  EXPECT_EQ(read.manufacturer, "ZEISS Vision");
  EXPECT_EQ(QStringList({read.lenstext, read.coatinghardtext, read.coatingantireflextext, read.coatingcolortext}),
            QStringList({"Progressiv 1.6", "Hartschicht", "Entspiegelung", ""}));
  // With these makers no text is found although the tables exist, so even "Zeiss" is not enough to
  // reach the folder. The commercial code stays, because it comes from the document and not from
  // the catalogue.
  for (const QString maker : {"Zeiss", "", "RODENSTOCK"}) {
    const LensReading other = iComSaveData(twoItems, maker).right;
    EXPECT_EQ(other.lenstext + other.coatinghardtext, "") << maker.toStdString();
    EXPECT_EQ(other.lenscomcode, "PR160");
  }
}

TEST(PrismBase, NamesTheFourDirectionsForEachEye) {
  struct Case {
    int angle;
    const char *right, *left;
  };
  // Horizontal bases mirror between the eyes: 0 is "IN" on the right and "AU" on the left, and 180
  // the reverse. 90 and 270 read the same for both, 360 counts as 0, and an angle between the four
  // directions, such as 45, gives an empty text.
  for (const Case& c :
       {Case{0, "IN", "AU"}, {90, "OB", "OB"}, {180, "AU", "IN"}, {270, "UN", "UN"}, {360, "IN", "AU"}, {45, "", ""}}) {
    EXPECT_EQ(createprismbase(c.angle, Side::Right), c.right) << c.angle;
    EXPECT_EQ(createprismbase(c.angle, Side::Left), c.left) << c.angle;
  }
}

}  // namespace
}  // namespace devices
