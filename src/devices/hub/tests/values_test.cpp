/*
 * Pins down the building blocks that the device readers share: number, date and text conversion,
 * labelled fields, XML paths and the reset of a measurement. The inputs are literals and no shop
 * is set up. One test sends the same deeply nested document through the readers of many devices,
 * so that the depth limit is checked where each of them parses and not just in the XML class.
 */
#include "core/files.h"
#include "devices/autorefractors/rules/autorefractor_files.h"
#include "devices/combined/rules/combined_results.h"
#include "devices/consultation/rules/b2boptic_order.h"
#include "devices/eyesuite/rules/eyesuite_exchange.h"
#include "devices/hub/rules/device_values.h"
#include "devices/hub/rules/measurement.h"
#include "devices/hub/rules/xml_path.h"
#include "devices/keratographs/rules/topographer_results.h"
#include "devices/lintavo/rules/lintavo_exchange.h"
#include "devices/phoropters/rules/phoropter_files.h"
#include "devices/phoropters/rules/topcon_cv5000s.h"
#include "devices/refraction_units/rules/cnxt_exchange.h"
#include "devices/refraction_units/rules/refractometer_files.h"
#include "devices/refraction_units/rules/tonoref_file.h"
#include "devices/refraction_units/rules/visureal_job.h"
#include "support/deep_xml.h"
#include "support/test.h"

namespace devices {
namespace {

TEST(DeviceValues, NumbersReadAsDevicesWriteThem) {
  // Point and comma both separate decimals, and a unit behind the number is ignored. Reading stops
  // at the first character that does not fit: "3.2.1" gives 3.2, and "- 1.00" gives 0 because a
  // blank follows the sign. Text without a number also gives 0, so the result alone cannot tell it
  // from a measured zero.
  const std::pair<QString, Decimal> cases[] = {
      {"  -1.25", -1.25_dec}, {"-1,25", -1.25_dec}, {"+0.50D", 0.5_dec}, {"179.6", 179.6_dec}, {"  ", 0}, {"abc", 0},
      {"- 1.00", 0},          {"12", 12},           {"3.2.1", 3.2_dec}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(deviceNumber(text), expected) << text.toStdString();
}

TEST(DeviceValues, PairsDatesAndLetters) {
  EXPECT_EQ(makeval("4.00;-3.75", "R"), 4);
  EXPECT_EQ(makeval("4.00;-3.75", "L"), -3.75_dec);
  // A value without a semicolon counts as the left eye's, so the right eye gets 0.
  EXPECT_EQ(makeval("2.50", "R"), 0);
  EXPECT_EQ(makeval("2.50", "L"), 2.5_dec);
  EXPECT_EQ(makeval("4.00;-3.75", "X"), 0);
  EXPECT_EQ(makeyoldate("2024-03-07T10:11:12"), QDate(2024, 3, 7));
  EXPECT_FALSE(makeyoldate("").isValid());
  // An impossible day makes the date invalid; it does not roll over into March.
  EXPECT_FALSE(makeyoldate("2024-02-31").isValid());
  // The two UTF-8 bytes of "ü" are first read as two Windows-1252 characters, then joined again,
  // and the outer blanks are trimmed. The literal is split before the last "e" because a hex
  // escape would otherwise take that letter as a further digit.
  EXPECT_EQ(utf82unicode(fromWindows1252("  M\xC3\xBCller-Stra\xC3\x9F"
                                         "e ")),
            u"Müller-Straße");
  EXPECT_EQ(utf82unicode(" Meier "), "Meier");
}

TEST(DeviceValues, AMissingLabelGivesAnEmptyField) {
  const QString text = "xxR: S= -1.25";
  // The offset counts from the start of the label, not from its end: the label stands at index 2,
  // so 5 further on is index 7, and six characters from there are " -1.25".
  EXPECT_EQ(labelledField(text, "R: S=", 5, 6), " -1.25");
  // A label that is not found must not be treated as a position, or characters from elsewhere in
  // the text would pass for a value.
  EXPECT_EQ(labelledField(text, "L: S=", 5, 6), "");
  EXPECT_EQ(labelledField(text, "", 2, 2), "R:");
  EXPECT_EQ(lastRecord("A1 A2 A3", "A"), "A3");
  EXPECT_EQ(lastRecord("B1", "A"), "");
}

TEST(XmlPaths, ElementsAreFoundByPathAndAttribute) {
  const auto document = XmlDocument::parse(R"(<?xml version="1.0"?>
<Data><Eye side="R"><Sphere>-1.25</Sphere></Eye><Eye side="L"><Sphere>+0.50</Sphere></Eye><Company>X</Company></Data>)");
  ASSERT_TRUE(document);
  EXPECT_EQ(document->text("/Data/Eye[@side='L']/Sphere"), "+0.50");
  EXPECT_EQ(document->text("Data/Eye[@side=\"R\"]/Sphere"), "-1.25");
  // Without a test both eyes match, and the first in document order wins; a reader that needs a
  // certain eye has to name the side.
  EXPECT_EQ(document->text("/Data/Eye/Sphere"), "-1.25");
  EXPECT_EQ(document->texts("/Data/Eye/Sphere").size(), 2u);
  EXPECT_EQ(document->attribute("/Data/Eye", "side"), "R");
  EXPECT_EQ(document->text("/Data/Missing"), "");
  EXPECT_FALSE(document->has("/Data/Eye[@side='X']"));
}

TEST(XmlPaths, AStepPassesAllItsTests) {
  const auto document = XmlDocument::parse(
      R"(<I><D format="bmp" side="OD">1</D><D format="jpg" side="OS">2</D><D format="jpg" side="OD">3</D></I>)");
  ASSERT_TRUE(document);
  // The first D passes only the side test and the second only the format test, so just the third
  // is left.
  EXPECT_EQ(document->text("I/D[@format='jpg'][@side='OD']"), "3");
  EXPECT_EQ(document->text("I/D[@format='jpg'] [@side='OS']"), "2");
  // Each test is met by some D, but no single D passes both.
  EXPECT_FALSE(document->has("I/D[@format='bmp'][@side='OS']"));
}

TEST(XmlPaths, NoDtdNoEntitiesNoBrokenFiles) {
  // The declaration alone is enough for refusal, before the entity is used.
  EXPECT_FALSE(XmlDocument::parse(R"(<?xml version="1.0"?><!DOCTYPE d [<!ENTITY x SYSTEM "file:///etc/passwd">]>
<d>&x;</d>)"));
  // An entity is refused even without a DTD in front of it.
  EXPECT_FALSE(XmlDocument::parse("<d>&x;</d>"));
  EXPECT_FALSE(XmlDocument::parse("not xml at all"));
  // The reader has already delivered both start tags when the error comes, so this shows that no
  // partial tree is returned.
  EXPECT_FALSE(XmlDocument::parse("<d><e></d>"));
  EXPECT_FALSE(XmlDocument::parse(""));
}

TEST(XmlPaths, NoReaderTakesAFileNestedDeeperThanARealOne) {
  const QByteArray deep = "<Data>" + nestedXml() + "</Data>";
  // The limit leaves room: 200 levels still parse, while the default depth of the helper does not.
  EXPECT_TRUE(XmlDocument::parse(nestedXml(200)));
  EXPECT_FALSE(XmlDocument::parse(deep));

  Measurement values;
  const QDateTime now({2026, 5, 4}, {10, 0});
  // Each reader is wrapped to answer true when it accepts the bytes, so that results of type bool,
  // optional and Pressures fit into one loop. A reader that is not listed here is not covered by
  // this test.
  const std::pair<const char*, std::function<bool()>> readers[] = {
      {"Tonoref III", [&] { return readTonorefIII(deep, values); }},
      {"Visionix", [&] { return readVisionixResult(deep, values); }},
      {"Visionix pressures", [&] { return readVisionixPressures(deep, values) != Pressures::NoXml; }},
      {"Visionix export", [&] { return readVisionixExport(deep).has_value(); }},
      {"EyeSuite", [&] { return readEyeSuiteExport(deep, values).has_value(); }},
      {"Medmont", [&] { return readMedmontFile(deep, ',', values).has_value(); }},
      {"KR-1", [&] { return readRefractometerFile(Refractometer::TopconKr1, deep, now, ',', values); }},
      {"ARK-1", [&] { return readRefractometerFile(Refractometer::NidekArk1, deep, now, ',', values); }},
      {"Tonoref", [&] { return readTonorefFile(deep, ',').has_value(); }},
      {"CNXT", [&] { return readCnxtExport(deep, ',', values); }},
      {"visuReal", [&] { return readVisurealJob(deep).has_value(); }},
      {"VX65", [&] { return readVx65(deep, values); }},
      {"CV-5000S", [&] { return readCv5000sResult(deep, values); }},
      {"b2bOptic", [&] { return isB2bopticDocument(QString::fromLatin1(deep)); }},
      {"Lintavo", [&] { return isWellFormedXml(QString::fromLatin1(deep)); }},
  };
  for (const auto& [device, reads] : readers) EXPECT_FALSE(reads()) << device;
}

TEST(Measurements, TheResetLeavesTheSecondCorrectionAndTheCallersValues) {
  Measurement values;
  // Sets fields of both kinds, those that the reset clears and those that it must keep, so that
  // each check below starts from a value other than the one a cleared field would have.
  values.nr_sph = 2, values.nr2_sph = 3, values.nvisbin2 = 1, values.keratomess = true, values.refart = "x";
  values.nr_uvisus = 0.5_dec, values.pmus = "+";
  values.resetdata(QDateTime(QDate(2026, 3, 18), QTime(9, 5, 7)), 32);
  EXPECT_EQ(values.nr_sph, 0);
  EXPECT_EQ(values.nr2_sph, 3);
  // The acuity of the second pair is cleared although its sphere is kept.
  EXPECT_EQ(values.nvisbin2, 0);
  EXPECT_TRUE(values.keratomess);
  EXPECT_EQ(values.nr_uvisus, 0.5_dec);
  // Hours, minutes and seconds are padded to two digits each.
  EXPECT_EQ(values.uhrzeit, "09:05:07");
  // The sign returns to "-" and not to an empty text.
  EXPECT_EQ(values.pmus, "-");
  EXPECT_EQ(values.refart, "");
  EXPECT_EQ(values.li_mw, 32);
}

}  // namespace
}  // namespace devices
