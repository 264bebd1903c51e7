/*
 * Feeds small hand-made results to the readers of the combined units and checks what reaches
 * `Measurement`. Covered are the TONOREF III and Visionix XML and the Huvitz column export, along
 * with the date conversion and the emptying of old values. The XML tests set a decimal comma
 * first, because pressures and notes are texts in the shop's notation while the files use points.
 * Values set beforehand show what a reader leaves alone.
 */
#include "devices/combined/rules/combined_results.h"
#include "core/files.h"
#include "core/numbers.h"
#include "devices/combined/rules/huvitz_export.h"
#include "devices/hub/rules/file_faults.h"
#include "support/test.h"

namespace devices {
namespace {

// One eye's element, named by `eye`. Just the sphere and the pressure vary; an empty `pressure`
// still writes the `mmHg` element, with nothing in it.
QByteArray tonorefEye(const char* eye, const char* sphere, const char* pressure) {
  return QByteArray("<") + eye + "><AR><ARMedian><Sphere>" + sphere +
         "</Sphere><Cylinder>-0.50</Cylinder><Axis>175.6</Axis><SE>-1.50</SE></ARMedian></AR>"
         "<KM condition=\"F2.4mm\"><KMMedian><R1><Radius>7.80</Radius></R1><R2><Radius>7.70</Radius></R2>"
         "<KMCylinder><Power>-0.75</Power><Axis>10</Axis></KMCylinder></KMMedian></KM>"
         "<NT><CorrectedIOP><Corrected><mmHg>" +
         pressure + "</mmHg></Corrected></CorrectedIOP></NT><CS><CSList No=\"1\">11.8</CSList></CS>" +
         "<PS><PSList No=\"1\">4.2</PSList></PS></" + eye + ">";
}

TEST(CombinedResults, TonorefThreeGivesRefractionPressuresHalfPdsAndNotes) {
  setDecimalSeparator(',');
  const QByteArray xml =
      "<?xml version=\"1.0\"?><Data><Date>2026-03-16</Date><Time> 09:12:13 </Time>"
      "<ModelName>TONOREF III</ModelName><PD><PDList No=\"1\"><FarPD>62.0</FarPD></PDList></PD>" +
      tonorefEye("R", "-1.25", "+15.5") + tonorefEye("L", "+0.75", "") + "</Data>";
  Measurement values;
  ASSERT_TRUE(readTonorefIII(xml, values));
  EXPECT_EQ(values.datum, QDate(2026, 3, 16));
  EXPECT_EQ(values.uhrzeit, "09:12:13");
  EXPECT_EQ(values.einheit, "TONOREF III");
  EXPECT_EQ(values.nr_sph, -1.25_dec);
  EXPECT_EQ(values.nr_ax, 175.6_dec);
  EXPECT_EQ(values.nl_sph, 0.75_dec);
  // The file gives one far PD of 62.0 for both eyes, so each half is 62 / 2 = 31.
  EXPECT_EQ(values.r_pd, 31);
  EXPECT_EQ(values.l_pd, 31);
  EXPECT_EQ(values.nr_pd, 0) << "the order's PD is not the unit's";
  // "+15.5" loses its plus sign and takes the comma; the left eye's empty element gives an empty
  // text and not "0".
  EXPECT_EQ(values.r_druck, "15,5");
  EXPECT_EQ(values.l_druck, "");
  EXPECT_EQ(values.r_hh, 11.8_dec);
  EXPECT_EQ(values.l_pu, 4.2_dec);
  const QStringList note = values.refbem.split('\r');
  ASSERT_EQ(note.size(), 13);
  EXPECT_EQ(note[0], "<R>");
  // The note rounds the axis to 176, while `nr_ax` above keeps 175.6.
  EXPECT_EQ(note[1], u"Ref: -1,25 -0,50 176º");
  EXPECT_EQ(note[5], u"KM 2,4mm: R1: 7,80 | R2: 7,70 | Cyl: -0,75 10º");
  EXPECT_EQ(note[7], "PD: 62,00");
  EXPECT_EQ(note[9], "");
  EXPECT_EQ(note[12], "") << "the last line ends with a carriage return too";
  EXPECT_TRUE(values.lrefbem.startsWith("<L>\rRef: 0,75"));

  Measurement undated;
  ASSERT_TRUE(readTonorefIII("<Data><R/></Data>", undated));
  EXPECT_FALSE(undated.datum.isValid());
  undated.nr_sph = 3;
  // Text that is no XML is refused, and the 3 set before shows that the refusal leaves that value
  // as it was.
  EXPECT_FALSE(readTonorefIII("R -1.25 -0.50 175", undated));
  EXPECT_EQ(undated.nr_sph, 3);
}

// Just the right eye has data here, so a value set for the left eye can show what happens to
// missing elements. The blank after the company name checks that it is trimmed before the model is
// joined on.
const QByteArray visionix =
    "<optic><optometry><company>Visionix </company><model_name>VX120</model_name><objective_mesurement>"
    "<measure_WF><VD unit=\"mm\">12.00</VD><wf_right><half_far_pupillary_distance>31.5</half_far_pupillary_distance>"
    "<Photopic><sphere>-1.25</sphere><cylinder>-0.50</cylinder><axis>176</axis><pupil unit=\"mm\">5.1</pupil>"
    "</Photopic></wf_right></measure_WF>"
    "<TONO><tono_right><average>15.5</average></tono_right></TONO>"
    "<measure_TOPO><topo_right><sim_k><K1><radius unit=\"mm\">7.85</radius></K1><K2><radius unit=\"mm\">7.70</radius>"
    "</K2></sim_k><eccentricity><Mer.><Horizontal>5</Horizontal><Vertical>95</Vertical></Mer.>"
    "<R0><Nasal>7.9</Nasal></R0><e30deg><Horizontal>0.553</Horizontal><Vertical>0.42</Vertical></e30deg>"
    "</eccentricity></topo_right></measure_TOPO></objective_mesurement></optometry></optic>";

TEST(CombinedResults, VisionixGivesWavefrontPressureAndTopometry) {
  setDecimalSeparator(',');
  Measurement values;
  values.nl_sph = 2;
  ASSERT_TRUE(readVisionixResult(visionix, values));
  EXPECT_EQ(values.einheit, "Visionix VX120");
  EXPECT_EQ(values.hsa_bvd, "12.00");
  EXPECT_EQ(values.r_pd, 31.5_dec);
  EXPECT_EQ(values.nr_sph, -1.25_dec);
  EXPECT_EQ(values.r_pu, 5.1_dec);
  EXPECT_EQ(values.nl_sph, 2) << "a missing element leaves its value";
  EXPECT_EQ(values.r_druck, "15,5");
  EXPECT_EQ(values.re_h, 7.85_dec);
  EXPECT_EQ(values.re_vax, 95);
  EXPECT_EQ(values.re_n, 7.9_dec);
  // The expected 0.49 fits the mean of the two 30-degree eccentricities: (0.553 + 0.42) / 2 =
  // 0.4865, rounded to two places.
  EXPECT_EQ(values.re_ges_exc, 0.49_dec);
  EXPECT_EQ(values.re_mw, 30);
  EXPECT_TRUE(values.addtopodata);

  Measurement pressures;
  EXPECT_EQ(readVisionixPressures(visionix, pressures), Pressures::Read);
  EXPECT_EQ(pressures.r_druck, "15,5");
  EXPECT_EQ(pressures.nr_sph, 0);
  // Readable XML without a pressure section and text that is no XML give different answers, so a
  // caller can tell them apart.
  EXPECT_EQ(readVisionixPressures("<optic/>", pressures), Pressures::NoTonometry);
  EXPECT_EQ(readVisionixPressures("no xml", pressures), Pressures::NoXml);
  EXPECT_FALSE(readVisionixResult("no xml", pressures));
}

TEST(CombinedResults, DatesAndTheEmptiedValues) {
  EXPECT_EQ(convertiso8601todate("2024-03-15T10:22:00"), QDate(2024, 3, 15));
  // February 2024 has 29 days, so the 30th must come out invalid and not roll over into March.
  EXPECT_FALSE(convertiso8601todate("2024-02-30").isValid());
  EXPECT_FALSE(convertiso8601todate("").isValid());

  Measurement values;
  values.re_mw = 30, values.nr_sph = 1, values.r_druck = "12";
  emptyForCombinedUnit(values, QDateTime(QDate(2026, 3, 17), QTime(10, 0, 5)));
  EXPECT_EQ(values.nr_sph, 0);
  EXPECT_EQ(values.r_druck, "");
  EXPECT_EQ(values.pmus, "");
  EXPECT_EQ(values.re_mw, 0);
  EXPECT_EQ(values.hsa_bvd, "0.00");
  EXPECT_EQ(values.uhrzeit, "10:00:05");
}

/// A line of the unit's export with the given columns filled, counted from 1.
QByteArray huvitzLine(const std::map<int, QByteArray>& columns) {
  // Unfilled columns hold a pair of quotes, and given values go in as they stand, so a quoted text
  // must bring its own quotes. Column 49 lands at index 48.
  QList<QByteArray> fields(62, "\"\"");
  for (const auto& [column, value] : columns) fields[column - 1] = value;
  return fields.join(',') + "\r\n";
}

// Column 53, "I1.50", splits into base "IN" and prism 1.5; " U0,5" in column 59 becomes "OB" and
// 0.5 despite the leading blank and the comma; "D2" in column 60 becomes "UN" and 2. The older
// line's -4.00 must not show up.
TEST(CombinedResults, HuvitzTakesTheLastLineWithItsPrisms) {
  const QByteArray older = huvitzLine({{49, "-4.00"}});
  const QByteArray last = huvitzLine({{10, "31.5"},
                                      {11, "32.0"},
                                      {49, "-1.25"},
                                      {50, "-0.50"},
                                      {51, "170"},
                                      {52, "2.00"},
                                      {53, "\"I1.50\""},
                                      {55, "+0.75"},
                                      {59, "\" U0,5\""},
                                      {60, "\"D2\""}});
  Measurement values;
  values.nr2_pris = 9;
  ASSERT_TRUE(readHuvitzExport(older + last, values));
  EXPECT_EQ(values.nr_sph, -1.25_dec);
  EXPECT_EQ(values.nr_ax, 170);
  EXPECT_EQ(values.nr_add, 2);
  EXPECT_EQ(values.nr_pd, 31.5_dec);
  EXPECT_EQ(values.nl_pd, 32);
  EXPECT_EQ(values.nr_bas, "IN");
  EXPECT_EQ(values.nr_pris, 1.5_dec);
  EXPECT_EQ(values.nr2_pris, 9) << "an empty prism column leaves the prism";
  EXPECT_EQ(values.nl_sph, 0.75_dec);
  EXPECT_EQ(std::pair(values.nl_bas, values.nl_pris), std::pair(QString("OB"), 0.5_dec));
  EXPECT_EQ(std::pair(values.nl2_bas, values.nl2_pris), std::pair(QString("UN"), Decimal(2)));
  EXPECT_EQ(huvitzBase('O'), "AU");
  // An empty export is no fault: the reader answers false and does not throw.
  EXPECT_FALSE(readHuvitzExport("", values));
  // Cut off, still being written, or with a decimal comma that split the sphere in two.
  for (const QByteArray& cut : {QByteArray("short,line\r\n"), last.chopped(4), huvitzLine({{49, "-1,25"}})}) {
    // `chopped(4)` takes off the last pair of quotes and the line end; the unquoted "-1,25" adds a
    // 63rd column. Each cut follows one good line, hence "Zeile 2", and the reader must throw
    // instead of falling back to that older line.
    try {
      readHuvitzExport(older + cut, values);
      ADD_FAILURE() << "a cut export was read";
    } catch (const FileFault& fault) {
      EXPECT_EQ(fault.place, "Zeile 2");
    }
  }
}

}  // namespace
}  // namespace devices
