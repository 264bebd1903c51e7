/*
 * Checks how values are cut by a device row, how the row is found by its name, and how the
 * combined unit's file is split. The DeviceRows and CombinedRows tests work on plain texts; the
 * lookup test needs a session with stored rows. The texts are laid out by column, so a blank added
 * or removed shifts the values behind it.
 */
#include "devices/search_strings/rules/device_rows.h"
#include "core/files.h"
#include "devices/search_strings/rules/combined_rows.h"
#include "shop/test_shop.h"

namespace devices {
namespace {

using P = Peripherie;

/// A row that finds "SPH" and "CYL" after the labels "R:" and "L:" of each measurement "#MEAS".
Row<P> labelledRow(const QString& search = "#MEAS") {
  // The offsets fit a line like "R:+1.00  -0.25  10 ": from 2 the sphere "+1.00 ", from 9 the
  // cylinder "-0.25 ", from 15 the axis " 10".
  return Row<P>{P::name.to("TESTGERAET"), P::suchstr.to(search), P::rsphstr.to("R:"), P::rsphdat.to(2),
                P::rsphlang.to(6),        P::rcylstr.to("R:"),   P::rcyldat.to(9),    P::rcyllang.to(6),
                P::raxstr.to("R:"),       P::raxdat.to(15),      P::raxlang.to(3),    P::lsphstr.to("L:"),
                P::lsphdat.to(2),         P::lsphlang.to(6),     P::lcylstr.to("L:"), P::lcyldat.to(9),
                P::lcyllang.to(6),        P::laxstr.to("L:"),    P::laxdat.to(15),    P::laxlang.to(3)};
}

QString measurement(const QString& right, const QString& left) {
  return "#MEAS\r\nR:" + right + "\r\nL:" + left + "\r\n";
}

TEST(DeviceRows, TheLastMeasurementIsReadAndAMissingLabelGivesZero) {
  const QString older = measurement("+1.00  -0.25  10 ", "+1.00  -0.25  20 ");
  const QString third = measurement("-2.25  -0.75 175 ", "+0,50  - 1.0   5 ");
  Measurement values;
  QStringList steps;
  // Two older measurements stand in front, so a search from the beginning would give +1.00 and not
  // -2.25.
  ASSERT_TRUE(readByRow(labelledRow(), older + older + third, Cut::Fixed, values, steps));
  EXPECT_EQ(values.nr_sph, -2.25_dec);
  EXPECT_EQ(values.nr_cyl, -0.75_dec);
  EXPECT_EQ(values.nr_ax, 175);
  EXPECT_EQ(values.nl_sph, 0.5_dec);
  EXPECT_EQ(values.nl_cyl, -1) << "blanks within a fixed value are removed";
  EXPECT_EQ(values.nl_ax, 5);
  EXPECT_TRUE(steps.isEmpty()) << "only the diagnostic mode tells its steps";

  // The left values exist only in the measurement before this one. `values` still holds them from
  // the first read, so the zeros below also show that they are overwritten.
  const QString rightOnly = "#MEAS\r\nR:-3.00  -1.00  90 \r\n";
  ASSERT_TRUE(readByRow(labelledRow(), third + rightOnly, Cut::Fixed, values, steps));
  EXPECT_EQ(values.nr_sph, -3);
  EXPECT_EQ(values.nr_ax, 90);
  EXPECT_EQ(values.nl_sph, 0) << "the other eye's or a header's digits must not be read";
  EXPECT_EQ(values.nl_ax, 0);

  // A value that no text here contains, to show that a failed read leaves it alone.
  values.nr_sph = 9;
  EXPECT_FALSE(readByRow(labelledRow(), "nothing measured", Cut::Fixed, values, steps));
  EXPECT_EQ(values.nr_sph, 9);
}

TEST(DeviceRows, WithoutSearchStringOnlyTheFirstFiftyCharactersCount) {
  Row<P> row = labelledRow("");
  row.set(P::rsphstr, "");
  // With the empty label the count starts at -1, so offset 3 leads to index 2, the minus of
  // "-1.50".
  row.set(P::rsphdat, 3);
  // The right part has 19 characters and the dots 40, so "L:" begins at index 59.
  const QString text = "R:-1.50  -0.50  30 " + QString(40, '.') + "L:+2.00  -0.25 100 ";
  Measurement values;
  QStringList steps;
  ASSERT_TRUE(readByRow(row, text, Cut::Fixed, values, steps));
  EXPECT_EQ(values.nr_sph, -1.5_dec) << "an empty label counts from just before the block";
  EXPECT_EQ(values.nr_ax, 30);
  EXPECT_EQ(values.nl_sph, 0) << "the left label stands beyond the first 50 characters";
}

TEST(DeviceRows, SeparatedValuesAndTheDiagnosticSteps) {
  Row<P> row = labelledRow("");
  row.set(P::trenner, ";");
  row.set(P::verify, "1");
  // Offset 1 asks for the text before the separator and offset 0 for the text after it, so sphere
  // and cylinder share a label.
  row.set(P::rsphstr, "R"), row.set(P::rsphdat, 1);
  row.set(P::rcylstr, "R"), row.set(P::rcyldat, 0);
  row.set(P::lsphstr, "L"), row.set(P::lsphdat, 1);
  row.set(P::lcylstr, "L"), row.set(P::lcyldat, 0);
  Measurement values;
  QStringList steps;
  ASSERT_TRUE(readByRow(row, "R1.50;2.0\r\nL-0.75;-1,25", Cut::Separated, values, steps));
  EXPECT_EQ(values.nr_sph, 1.5_dec);
  EXPECT_EQ(values.nr_cyl, 2);
  EXPECT_EQ(values.nl_sph, -0.75_dec);
  EXPECT_EQ(values.nl_cyl, 0) << "the last line has no line break";
  // Ends the test here if there are too few steps, before they are indexed below.
  ASSERT_GE(steps.size(), 3);
  EXPECT_EQ(steps[0], "50 Zeichen aus Datei= R1.50;2.0\r\nL-0.75;-1,25,......");
  EXPECT_EQ(steps[1], "SuchStr aus Peripherie= ");

  row.set(P::trenner, "");
  // The ';' stands at 8 and "L" at 12, so the left length is 8 - 12 = -4 and nothing is cut.
  ASSERT_TRUE(readByRow(row, "R- 1.25 ;x\r\nL", Cut::Separated, values, steps));
  EXPECT_EQ(values.nr_sph, -1.25_dec) << "without a separator the value runs to the first semicolon, blanks removed";
  EXPECT_EQ(values.nl_sph, 0) << "the semicolon stands before the left label";
}

class DeviceRowLookup : public ShopTest {};

TEST_F(DeviceRowLookup, TheFirstRowBeginningWithTheSettingAndItsCase) {
  // Both names begin with the setting, so the order of these inserts decides which row is found.
  session.insert(Row<P>{P::name.to("NIDEK LM 1000 S")});
  session.insert(Row<P>{P::name.to("NIDEK LM 1000"), P::suchstr.to("second")});
  EXPECT_FALSE(deviceRow(session, "nidek lm 1000", NameMatch::CaseSensitive));
  const auto row = deviceRow(session, " nidek lm 1000 ", NameMatch::IgnoringCase);
  ASSERT_TRUE(row);
  EXPECT_EQ((*row)[P::name], "NIDEK LM 1000 S");
  EXPECT_FALSE(deviceRow(session, "", NameMatch::IgnoringCase));

  const QString missing = shop.path("nicht.txt");
  Measurement values;
  DeviceRead read{values, session};
  EXPECT_FALSE(readFileByRow(*row, missing, Cut::Fixed, read));
  EXPECT_EQ(read.message, "Die Datei " + missing + " ist nicht vorhanden!");
}

TEST(CombinedRows, RowsByTheirKind) {
  Measurement values;
  // The literals are split after some \x02 marks because a hex escape takes in every hex digit
  // that follows: "\x02AL" would swallow the A.
  kombizuweis(QString("RT\r\x02") +
                  "FR- 1.25-00.50175\r\x02"
                  "fl+02.00+00.25010\r\x02" +
                  "ar+02.00\r\x02" + "AL+01.75\r\x02VR1.0 \r\x02VB0.8 \r\x02PD64.0\r\x02WD40.0",
              values);
  EXPECT_EQ(values.nr_sph, -1.25_dec);
  EXPECT_EQ(values.nr_cyl, -0.5_dec);
  EXPECT_EQ(values.nr_ax, 175);
  EXPECT_EQ(values.nl_sph, 2);
  EXPECT_EQ(values.nl_ax, 10);
  EXPECT_EQ(values.nr_add, 0) << "only FR and FL are read in any letter case";
  EXPECT_EQ(values.nl_add, 1.75_dec);
  EXPECT_EQ(values.nr_visus, 1);
  EXPECT_EQ(values.nvisbin, 0.8_dec);
  EXPECT_EQ(values.nr_pd, 32);
  EXPECT_EQ(values.nl_pd, 32);
}

TEST(CombinedRows, EachDeviceTakesItsBlocksAndTheLaterMeasurementWins) {
  const auto measurementOf = [](const QString& sphere) {
    // The cylinders differ, -0.25 for LM and -0.50 for RT, so the check on `nr_cyl` shows whose
    // block was read.
    return QString("\x01") + "@LM\r\x02 R" + sphere + "-00.25090\r@AR\r\x02OR-09.00-00.00000\r" + "@RT\r\x02 R" +
           sphere + "-00.50010\r\x02 L+01.00+00.00000" + "\r\x04\r";
  };
  // The text between the two measurements must be skipped; the second one then replaces the sphere
  // -1 with -2.
  const QByteArray bytes = toWindows1252(measurementOf("-01.00") + "noise" + measurementOf("-02.00"));
  Measurement values;
  ASSERT_TRUE(readCombinedFile(bytes, "RT", values));
  EXPECT_EQ(values.nr_sph, -2);
  EXPECT_EQ(values.nr_cyl, -0.5_dec);
  EXPECT_EQ(values.nl_sph, 1);
  EXPECT_EQ(combinedBlocks(QString::fromLatin1(bytes), "LM").size(), 2u);
  Measurement none;
  // Without a start mark there is no block, so the result is false.
  EXPECT_FALSE(readCombinedFile("no measurement", "RT", none));
}

}  // namespace
}  // namespace devices
