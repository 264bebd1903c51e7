/*
 * Gives XML texts of two refractometers to readRefractometerFile and checks the Measurement it
 * fills. The caller names the device, because each has its own element layout, and passes the time
 * of the reading and the decimal separator for values kept as text. Refraction, keratometry and
 * the distance of the pupils land in separate fields, and what a file lacks stays zero. A file
 * that cannot be used returns false and leaves the measurement as it was.
 */
#include "devices/refraction_units/rules/refractometer_files.h"

#include "support/test.h"

namespace devices {
namespace {

// Passed in as the time of the reading, which the measurement returns as uhrzeit.
const QDateTime reading(QDate(2025, 3, 12), QTime(9, 30, 0));

// Only the unit of the right sphere can be changed, so a test can spoil one value and leave the
// rest valid. The company name is padded with blanks that the reader has to trim, and the
// peripheral block has no namespace prefix, unlike the rest.
QByteArray kr1File(const QString& sphereUnit = "D") {
  return QString(R"(<?xml version="1.0" encoding="UTF-8"?>
<Ophthalmology xmlns:nsCommon="http://www.joia.or.jp/standardized/namespaces/Common"
    xmlns:nsREF="http://www.joia.or.jp/standardized/namespaces/REF"
    xmlns:nsKM="http://www.joia.or.jp/standardized/namespaces/KM">
 <nsCommon:Common><nsCommon:Company> TOPCON </nsCommon:Company><nsCommon:ModelName>KR-1</nsCommon:ModelName></nsCommon:Common>
 <nsREF:Measure type="REF">
  <nsREF:VD unit="mm">12.00</nsREF:VD><nsREF:CylinderMode>-</nsREF:CylinderMode>
  <nsREF:REF>
   <nsREF:R><nsREF:Median><nsREF:Sphere unit="%1">-1.25</nsREF:Sphere><nsREF:Cylinder unit="D">-0.50</nsREF:Cylinder><nsREF:Axis unit="deg">176</nsREF:Axis></nsREF:Median></nsREF:R>
   <nsREF:L><nsREF:Median><nsREF:Sphere unit="D">+0.75</nsREF:Sphere><nsREF:Cylinder unit="D">-1.00</nsREF:Cylinder><nsREF:Axis unit="deg">5</nsREF:Axis></nsREF:Median></nsREF:L>
  </nsREF:REF>
  <nsREF:PD><nsREF:Distance unit="mm">63.0</nsREF:Distance></nsREF:PD>
 </nsREF:Measure>
 <nsKM:Measure type="KM">
  <nsKM:KM><nsKM:R><nsKM:Median>
   <nsKM:R1><nsKM:Radius unit="mm">7.80</nsKM:Radius><nsKM:Axis unit="deg">180</nsKM:Axis></nsKM:R1>
   <nsKM:R2><nsKM:Radius unit="mm">7.65</nsKM:Radius><nsKM:Axis unit="deg">90</nsKM:Axis></nsKM:R2>
  </nsKM:Median></nsKM:R></nsKM:KM>
  <Peripheral><R><Median>
   <R No="0"><Radius unit="mm">8.10</Radius></R><R No="2"><Radius unit="mm">8.20</Radius></R>
   <R No="4"><Radius unit="mm">8.30</Radius></R><R No="6"><Radius unit="mm">8.40</Radius></R>
  </Median></R></Peripheral>
 </nsKM:Measure>
</Ophthalmology>)")
      .arg(sphereUnit)
      .toUtf8();
}

Decimal d(const char* text) { return Decimal::parse(QString(text)).value(); }

TEST(RefractometerFiles, TheKr1GivesRefractionKeratometryAndHalfPds) {
  Measurement values;
  ASSERT_TRUE(readRefractometerFile(Refractometer::TopconKr1, kr1File(), reading, ',', values));
  EXPECT_EQ(values.einheit, "TOPCON KR-1");
  EXPECT_EQ(values.refart, "Objektive Refraktion");
  EXPECT_EQ(values.refmit, "Refraktometer");
  EXPECT_EQ(values.uhrzeit, "09:30:00");
  // This value is a text and follows the separator given, "12,00" here and "12.00" with a point,
  // whereas the Decimal fields do not depend on it.
  EXPECT_EQ(values.hsa_bvd, "12,00");
  EXPECT_EQ((std::vector{values.nr_sph, values.nr_cyl, values.nr_ax, values.nl_sph, values.nl_cyl, values.nl_ax}),
            (std::vector{d("-1.25"), d("-0.50"), d("176"), d("0.75"), d("-1"), d("5")}));
  // The single distance of 63.0 is halved, and the 31.5 goes into both pairs of fields.
  EXPECT_EQ((std::vector{values.nr_pd, values.nl_pd, values.r_pd, values.l_pd}), std::vector(4, d("31.5")));
  EXPECT_EQ((std::vector{values.re_h, values.re_ax, values.re_v, values.re_vax}),
            (std::vector{d("7.8"), d("180"), d("7.65"), d("90")}));
  // The points are assigned by their No attribute: 0 to re_n, 2 to re_s, 4 to re_t and 6 to re_i.
  // The four radii differ, so that a swapped pair would show.
  EXPECT_EQ((std::vector{values.re_n, values.re_s, values.re_t, values.re_i}),
            (std::vector{d("8.1"), d("8.2"), d("8.3"), d("8.4")}));
  // The eccentricities stay free: the device delivers none.
  EXPECT_EQ((std::vector{values.re_xn, values.re_xs, values.re_xi, values.re_xt}), std::vector(4, Decimal()));
  // The file has keratometry for the right eye alone, and the left must not inherit it.
  EXPECT_EQ(values.li_h, Decimal());
}

TEST(RefractometerFiles, OtherUnitsMissingValuesAndNoXml) {
  Measurement values;
  ASSERT_TRUE(readRefractometerFile(Refractometer::TopconKr1, kr1File("mm"), reading, '.', values));
  // A sphere in another unit than D is dropped, not converted, while the file as a whole still
  // counts as read.
  EXPECT_EQ(values.nr_sph, Decimal());
  EXPECT_EQ(values.hsa_bvd, "12.00");

  // The second text is well-formed XML with the right root, but without a measurement it is
  // refused like the others.
  for (const QByteArray& bad : {QByteArray("no xml <"), QByteArray("<Ophthalmology/>"), QByteArray()}) {
    Measurement untouched;
    EXPECT_FALSE(readRefractometerFile(Refractometer::TopconKr1, bad, reading, ',', untouched)) << bad.data();
    // A successful read sets refart, so an empty one shows that nothing was written before the
    // refusal.
    EXPECT_EQ(untouched.refart, "");
  }
}

TEST(RefractometerFiles, TheArk1LeavesThePeripheryAlone) {
  const QByteArray file = R"(<?xml version="1.0"?>
<Data><Company>NIDEK</Company><ModelName>ARK-1</ModelName><CylinderMode>+</CylinderMode>
 <R><AR><ARMedian><Sphere>+2.00</Sphere><Cylinder>+0.25</Cylinder><Axis>90</Axis></ARMedian></AR>
  <KM><KMMedian><R1><Radius>7.70</Radius><Axis>10</Axis></R1><R2><Radius>7.60</Radius><Axis>100</Axis></R2></KMMedian></KM></R>
 <PD><PDList No="2"><FarPD>66</FarPD></PDList><PDList No="1"><FarPD>64.0</FarPD></PDList></PD>
</Data>)";
  Measurement values;
  ASSERT_TRUE(readRefractometerFile(Refractometer::NidekArk1, file, reading, ',', values));
  EXPECT_EQ(values.einheit, "NIDEK ARK-1");
  EXPECT_EQ(values.pmus, "+");
  // The file names no vertex distance; the default is this fixed text with a point, even though a
  // comma was asked for.
  EXPECT_EQ(values.hsa_bvd, "0.00");
  EXPECT_EQ((std::vector{values.nr_sph, values.nr_cyl, values.nr_ax, values.re_h, values.re_vax}),
            (std::vector{d("2"), d("0.25"), d("90"), d("7.7"), d("100")}));
  // The list numbered 1 counts, although the other stands first in the file: 64.0 / 2 = 32, where
  // 66 would give 33.
  EXPECT_EQ(values.r_pd, d("32"));
  EXPECT_EQ(values.re_n + values.re_t + values.re_s + values.re_i, Decimal());
}

}  // namespace
}  // namespace devices
