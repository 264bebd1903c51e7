/*
 * Checks the reading rules on bytes and texts in memory, without window, database or folder. Each
 * reader fills the topography members of a fresh `Measurement`, so a member the file does not
 * supply shows up as 0. The patient checks are tested apart from the reading, because the readers
 * take the values without knowing the customer. Expected numbers are written so that they can be
 * worked out by hand from the input beside them.
 */
#include <gtest/gtest.h>

#include "devices/keratographs/rules/topographer_results.h"
#include "devices/keratographs/tests/medmont_files.h"

namespace devices {
namespace {

// Half a turn is added or taken off: 210 - 180 = 30 and -80 + 180 = 100. Both ends stay as they
// are, so 180 does not turn into 0.
TEST(TopographerResults, AxesAndEccentricities) {
  const std::pair<Decimal, Decimal> axes[] = {{210, 30}, {-80, 100}, {260, 80}, {90, 90}, {180, 180}, {0, 0}};
  for (const auto& [axis, within] : axes) EXPECT_EQ(withinHalfCircle(axis), within) << axis.toString().toStdString();
  // `fromUnits` counts millionths, so 400'000 is 0.4.
  EXPECT_EQ(totalEccentricity(Decimal::fromUnits(400'000), Decimal::fromUnits(500'000)), 0.45_dec);
  // The half of 0.455 is 0.2275, which is rounded to 0.23 and not cut to 0.22. A missing
  // eccentricity enters the mean as 0.
  EXPECT_EQ(totalEccentricity(Decimal::fromUnits(455'000), Decimal::fromUnits(0)), 0.23_dec);
}

// The setting must begin with the whole device name: a suffix such as "5M" does no harm, but
// "KERATRON" alone is too short. "OCULUSPV" has no import although a kind is called Oculus.
TEST(TopographerResults, TheSettingChoosesTheImport) {
  const std::pair<const char*, TopographerImport> kinds[] = {{"MEDMONT MERIDIA", TopographerImport::MedmontMeridia},
                                                             {"MEDMONT E-300", TopographerImport::MedmontE300},
                                                             {"TOPCON KR-1", TopographerImport::TopconKr1},
                                                             {"KERATOGRAPH 5M", TopographerImport::Oculus},
                                                             {"KERATRON SCOUT", TopographerImport::KeratronScout},
                                                             {"KERATRON", TopographerImport::None},
                                                             {"OCULUSPV", TopographerImport::None}};
  for (const auto& [setting, kind] : kinds) EXPECT_EQ(topographerImport(setting), kind) << setting;
}

TEST(TopographerResults, MedmontExportGivesRadiiFromDioptresAndTheMaps) {
  Measurement values;
  const auto patient = readMedmontFile(medmontFile(), ',', values);
  ASSERT_TRUE(patient);
  EXPECT_EQ(patient->id, "{11111111-2222-3333-4444-555555555555}");
  EXPECT_EQ(patient->lastName, "Müller-Lüdenscheid");
  // The file holds 12.5; this text takes the separator passed in, while the other members are
  // numbers.
  EXPECT_EQ(values.hsa_bvd, "12,5");
  EXPECT_EQ(values.nr_sph, -1.25_dec);
  EXPECT_EQ(values.nl_ax, 170);
  // The second right test carries only the flat meridian: it replaces that one and nothing else.
  EXPECT_EQ(values.re_h, 7.5_dec);
  // 337.5 / 44 written with whole numbers, both sides times ten; the digit mark shows where the
  // point belongs.
  EXPECT_EQ(values.re_v, Decimal(337'5) / 440);
  EXPECT_EQ(values.re_ax, 12);
  EXPECT_EQ(values.re_xh, 0.4_dec);
  EXPECT_EQ(values.re_ges_exc, 0.45_dec);
  // The horizontal eccentricity also fills the nasal member, the vertical one the inferior.
  EXPECT_EQ(values.re_xn, 0.4_dec);
  EXPECT_EQ(values.re_xi, 0.5_dec);
  EXPECT_EQ(values.li_h, Decimal(337'5) / 430);
  // The second right test has no picture, so the map of the first one remains.
  EXPECT_EQ(patient->rightMap, "right map");
  EXPECT_EQ(patient->leftMap, "left map");

  Measurement none;
  EXPECT_FALSE(readMedmontFile("no xml at all", ',', none));
  // Well-formed XML is not enough: this export has a Patient element with nothing in it.
  EXPECT_FALSE(readMedmontFile(
      "<MedmontStudioExportFile version=\"2\"><Patient version=\"3\"/></MedmontStudioExportFile>", ',', none));
}

// The patient's refraction gives the left eye a sphere of -1.00 and an axis of 170, yet both stay
// 0, because an eye's refraction is taken only together with a test of that eye.
TEST(TopographerResults, AMedmontEyeWithoutATestKeepsZeroValues) {
  Measurement values;
  const auto patient =
      readMedmontFile(medmontFile("{11111111-2222-3333-4444-555555555555}", "Müller", false), ',', values);
  ASSERT_TRUE(patient);
  EXPECT_TRUE(patient->leftMap.isEmpty());
  EXPECT_EQ(values.nr_sph, -1.25_dec);
  EXPECT_EQ(values.nr_ax, 5);
  for (const Decimal left : {values.nl_sph, values.nl_cyl, values.nl_ax, values.li_h, values.li_v})
    EXPECT_EQ(left, 0) << left.toString().toStdString();
  EXPECT_EQ(values.li_ges_exc, 0);
}

TEST(TopographerResults, MedmontPatientCheck) {
  Measurement values;
  const MedmontPatient patient = readMedmontFile(medmontFile(), ',', values).value();
  const QDate born(1961, 3, 24);
  // The file's longer name begins with the customer's, once the trailing space is dropped.
  EXPECT_TRUE(medmontBelongsTo(patient, "Müller ", "Anna", born));
  // An empty first name is the beginning of any name, so the last name and the date decide.
  EXPECT_TRUE(medmontBelongsTo(patient, "Müller", "", born));
  EXPECT_FALSE(medmontBelongsTo(patient, "Müller", "Anna", born.addDays(1)));
  EXPECT_FALSE(medmontBelongsTo(patient, "Maier", "Anna", born));
  // A customer without a birth date matches no dated file, even when the names fit.
  EXPECT_FALSE(medmontBelongsTo(patient, "Müller", "Anna", {}));

  EXPECT_FALSE(medmontIdDiffers(patient, ""));
  EXPECT_FALSE(medmontIdDiffers(patient, patient.id));
  EXPECT_TRUE(medmontIdDiffers(patient, "{99999999-2222-3333-4444-555555555555}"));
  // A file without an identifier has nothing to offer, so nobody is asked.
  EXPECT_FALSE(medmontIdDiffers(MedmontPatient{}, "{99999999-2222-3333-4444-555555555555}"));
}

TEST(TopographerResults, OculusFilesKeepTheirOwnSeparator) {
  // Left eye from line 2, right eye from line 11; nasal and temporal stand mirrored.
  const QByteArray commas =
      "x\r\n7,80\r\n7,60\r\n8,10\r\n8,20\r\n8,30\r\n8,40\r\n10\r\nx\r\nx\r\n"
      "7,70\r\n7,50\r\n8,50\r\n8,60\r\n8,70\r\n8,80\r\n170\r\n";
  Measurement values;
  readOculusParameters(commas, values);
  EXPECT_EQ(values.li_h, 7.8_dec);
  EXPECT_EQ(values.li_t, 8.1_dec);
  EXPECT_EQ(values.li_n, 8.3_dec);
  // The axis in the file is 10, and 10 + 90 = 100. On the right 170 + 90 = 260 lies beyond the
  // half circle and becomes 80.
  EXPECT_EQ(values.li_vax, 100);
  EXPECT_EQ(values.re_n, 8.5_dec);
  EXPECT_EQ(values.re_t, 8.7_dec);
  EXPECT_EQ(values.re_i, 8.8_dec);
  EXPECT_EQ(values.re_vax, 80);

  // One point anywhere makes the point the separator, and a short file reads its missing lines as 0.
  Measurement pointed;
  readOculusParameters("x\n7,80\n7.60\n", pointed);
  EXPECT_EQ(oculusSeparator("x\n7,80\n7.60\n"), '.');
  // With the point as separator, "7,80" is read up to the comma and gives 7.
  EXPECT_EQ(pointed.li_h, 7);
  EXPECT_EQ(pointed.li_v, 7.6_dec);
  EXPECT_EQ(pointed.re_h, 0);

  Measurement eccentricities;
  readOculusEccentricities("x\r0,41\r0,52\r0,1\r0,2\r0,3\r0,4\r0,47\rx\rx\r0,6\r\r\r\r\r\r0,65\r", eccentricities);
  EXPECT_EQ(eccentricities.li_xh, 0.41_dec);
  EXPECT_EQ(eccentricities.li_xt, 0.1_dec);
  EXPECT_EQ(eccentricities.li_xn, 0.3_dec);
  EXPECT_EQ(eccentricities.li_ges_exc, 0.47_dec);
  EXPECT_EQ(eccentricities.re_xh, 0.6_dec);
  EXPECT_EQ(eccentricities.re_ges_exc, 0.65_dec);
}

TEST(TopographerResults, OculusTableGivesTheCustomersCorneaDiameter) {
  // Fields 1 to 8 identify the record, 22 zeros follow, and the diameter is the 31st field. Some
  // fields are quoted, and the quotes do not count in the comparison.
  const auto record = [](const char* name, const char* born, const char* eye, const char* diameter) {
    QByteArray line = QByteArray(name) + ";\"Anna\";1;" + born + ";7;01.03.2025;10:00;\"" + eye + "\"";
    for (int column = 8; column < 30; ++column) line += ";0";
    return line + ";" + diameter + "\r\n";
  };
  // Two right records fit and the first one wins, 11,8 before 12,0. The first left record has
  // another birth date and is passed over.
  const QByteArray csv =
      "lastname;firstname;Pat;dateofBirth;ID;ExamDate;ExamTime;Eye\r\n" +
      record("HUBER", "24.03.1961", "Rechts", "11,8") + record("Huber", "24.03.1961", "RECHTS", "12,0") +
      record("Huber", "25.03.1961", "LINKS", "11,1") + record("Huber", "24.03.1961", "LINKS", "11,5");
  const QDate born(1961, 3, 24);
  // Upper and lower case make no difference in the names or the eye: HUBER, anna and Rechts all
  // match.
  EXPECT_EQ(oculusCorneaDiameter(csv, "Huber", "anna", born, "RECHTS", ','), 11.8_dec);
  EXPECT_EQ(oculusCorneaDiameter(csv, "Huber", "Anna", born, "LINKS", ','), 11.5_dec);
  EXPECT_EQ(oculusCorneaDiameter(csv, "Maier", "Anna", born, "LINKS", ','), 0);
}

TEST(TopographerResults, KeratronScoutResult) {
  // One key is in lower case on purpose: keys are found whatever their case.
  const IniText result(
      "[Patient data]\nName=Maier\nVorname=Anna\nGeburtstag=24.03.1961\n"
      "[Test Data OD]\nSimK flat mm=7.85\nsimk flat ax=12\nSimK steep mm=7.70\nSimK steep ax=102\n"
      "SimK flat Ro=7.9\nSimK steep Ro=7.6\nSimK flat e=0.4\nSimK steep e=0.6\n[Test Data OS]\nSimK flat mm=7.95\n");
  const QDate born(1961, 3, 24);
  const ScoutPatient patient = scoutPatient(result);
  EXPECT_TRUE(scoutBelongsTo(patient, "Maier-Huber", "Anna", born));
  // The comparison runs one way: the customer's name may be longer than the file's, but not
  // shorter.
  EXPECT_FALSE(scoutBelongsTo({"Maier-Huber", "Anna", "24.03.1961"}, "Maier", "Anna", born));
  // Empty names in the file fit every customer, which leaves the birth date as the deciding value.
  EXPECT_TRUE(scoutBelongsTo({"", "", "24.03.1961"}, "Huber", "Eva", born));
  EXPECT_FALSE(scoutBelongsTo(patient, "Maier", "Anna", {}));

  Measurement values;
  readScoutResult(result, values);
  EXPECT_EQ(values.re_h, 7.85_dec);
  EXPECT_EQ(values.re_ax, 12);
  // The flat Ro fills both the temporal and the nasal radius, the steep Ro the inferior one.
  EXPECT_EQ(values.re_t, 7.9_dec);
  EXPECT_EQ(values.re_n, 7.9_dec);
  EXPECT_EQ(values.re_i, 7.6_dec);
  EXPECT_EQ(values.re_xs, 0.6_dec);
  // (0.4 + 0.6) / 2; the left eye has neither value and keeps 0.
  EXPECT_EQ(values.re_ges_exc, 0.5_dec);
  EXPECT_EQ(values.li_h, 7.95_dec);
  EXPECT_EQ(values.li_ges_exc, 0);
}

TEST(TopographerResults, KeratometryTextForALook) {
  Measurement values;
  values.nr_sph = -1.25_dec;
  values.nr_ax = 5;
  values.re_h = 7.5_dec;
  values.re_ax = 12;
  values.li_xv = 0.5_dec;
  // A carriage return alone separates the lines, so the positions below count from 0 on that
  // split.
  const QStringList lines = keratometryText(values, ',').split('\r');
  ASSERT_EQ(lines.size(), 34);
  // Numbers are padded to a fixed width, so that -1,25 and 0,00 end in the same column.
  EXPECT_EQ(lines[1], "Rechtes Auge: sph  -1,25  cyl   0,00  ax   5,00");
  EXPECT_EQ(lines[4], "Hor :    7,50  ax:   12,00");
  EXPECT_EQ(lines[13], "Exzentrizität:");
  EXPECT_EQ(lines[18], "Linkes  Auge: sph   0,00  cyl   0,00  ax   0,00");
  EXPECT_EQ(lines[32], "Xver:    0,50");
}

}  // namespace
}  // namespace devices
