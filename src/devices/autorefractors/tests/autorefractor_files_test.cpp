/*
 * Checks the autorefractor readers on records built in memory, without a device or a capture file.
 * `placed` sets texts at fixed columns, and the readers get these bytes together with one fixed
 * day. The tests compare the values, the keratometry flag and `trimmed`, which holds the last
 * record when it was cut out of several. Half-written records must raise a FileFault that names
 * their place.
 */
#include "devices/autorefractors/rules/autorefractor_files.h"
#include "devices/hub/rules/file_faults.h"
#include "support/test.h"

namespace devices {
namespace {

// The Topcon records dated "2026_03_18" match this day, those dated "2026_03_17" do not.
const QDate day{2026, 3, 18};

/// A line of blanks with texts placed at their offsets.
QByteArray placed(int width, const std::vector<std::pair<int, QByteArray>>& texts) {
  QByteArray line(width, ' ');
  // As many blanks are replaced as the text is long, so the width and the later offsets stay put.
  // Offsets count from 0, and a text must fit within the width.
  for (const auto& [offset, text] : texts) line.replace(offset, text.size(), text);
  return line;
}

TEST(Autorefractors, Auto2ReadsSignsAndKeratometryOfTheLeftEye) {
  // The sphere's sign has a column of its own: "-" at 5 and "1.25" at 6 give -1.25. The cylinder
  // at 14 carries its sign in the same text.
  const QByteArray right = placed(
      80, {{0, "R S "}, {5, "-"}, {6, "1.25"}, {14, "+0.50"}, {24, "175"}, {35, "7.80"}, {45, "7.70"}, {74, "12"}});
  const QByteArray left = placed(80, {{0, "L S "}, {5, "+"}, {6, "0.75"}, {14, "-1.00"}, {24, "5"}, {35, "7.90"}});
  const auto reading = readAutorefractorFile("AUTO 2", right + "\r\n" + left, day);
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->values.nr_sph, -1.25_dec);
  EXPECT_EQ(reading->values.nr_cyl, 0.5_dec);
  EXPECT_EQ(reading->values.nr_ax, 175);
  EXPECT_EQ(reading->values.nr_hor, 7.8_dec);
  EXPECT_EQ(reading->values.nr_ach, 12);
  EXPECT_EQ(reading->values.nl_sph, 0.75_dec);
  EXPECT_EQ(reading->values.nl_cyl, -1);
  EXPECT_TRUE(reading->values.keratomess);
  // The right line alone holds 7.80 and 7.70, yet the flag stays false: it follows the left eye's
  // keratometry. The left sphere that was not measured reads as 0.
  EXPECT_FALSE(readAutorefractorFile("AUTO 2", right, day)->values.keratomess);
  EXPECT_EQ(readAutorefractorFile("AUTO 2", right, day)->values.nl_sph, 0);
}

TEST(Autorefractors, Auto1LeavesTheRightAxis) {
  // Three records of 30 bytes follow each other without line breaks, told apart by their labels.
  const QByteArray text = placed(30, {{0, "S-R-R"}, {6, "-2.00"}, {13, "-0.25"}, {21, "90"}}) +
                          placed(30, {{0, "S-R-L"}, {6, "-1.50"}, {13, "-0.75"}, {21, "80"}}) +
                          placed(30, {{0, "S-K-L"}, {6, "7.75"}, {13, "7.65"}, {21, "170"}});
  const auto reading = readAutorefractorFile("AUTO 1", text, day);
  EXPECT_EQ(reading->values.nr_sph, -2);
  // The file does hold 90 for the right axis, but this model's reader leaves the field at 0, while
  // the left 80 is taken.
  EXPECT_EQ(reading->values.nr_ax, 0);
  EXPECT_EQ(reading->values.nl_ax, 80);
  EXPECT_EQ(reading->values.nl_ach, 170);
  EXPECT_TRUE(reading->values.keratomess);
}

TEST(Autorefractors, CanonIsCutToItsLastRecordOnlyWhenThereAreSeveral) {
  // Offsets start anew at "RIGHT" and at "LEFT". The sign stands one column before its number, so
  // "-" at 56 and "1.00" at 57 give -1.
  const QByteArray record = "\nCANON" + placed(60, {}) + "\n" +
                            placed(200, {{0, "RIGHT"},
                                         {56, "-"},
                                         {57, "1.00"},
                                         {63, "-"},
                                         {64, "0.50"},
                                         {69, "10"},
                                         {80, "KER"},
                                         {128, "7.80"},
                                         {142, "5"},
                                         {152, "7.60"},
                                         {166, "95"}}) +
                            placed(60, {{0, "LEFT"}, {41, "+"}, {42, "0.25"}, {48, "-"}, {49, "0.25"}, {54, "170"}});
  const auto one = readAutorefractorFile("CANON RK-3", record, day);
  // A single record needs no cutting, so `trimmed` stays empty.
  EXPECT_FALSE(one->trimmed);
  EXPECT_EQ(one->values.nr_sph, -1);
  EXPECT_EQ(one->values.nr_ach2, 95);
  EXPECT_EQ(one->values.nl_sph, 0.25_dec);
  EXPECT_TRUE(one->values.keratomess);
  // The leading "x" and the first two records must go; what is left equals the third record byte
  // for byte, its opening line break included.
  const auto three = readAutorefractorFile("CANON RK-3", "x" + record + record + record, day);
  EXPECT_EQ(three->trimmed, record);
}

TEST(Autorefractors, TopconTakesTodaysLastRecordAndArk760ItsLast) {
  // A record is 210 bytes long with the date in front, the right eye from 36 and the left eye from
  // 194.
  const auto topcon = [](const char* date, const char* sphere) {
    return placed(210, {{0, date}, {36, sphere}, {42, "-0.50"}, {48, "90"}, {194, "+1.00"}, {206, "5"}});
  };
  const QByteArray todays = topcon("2026_03_18", "-3.00");
  // Of yesterday's -1.00 and today's -2.00 and -3.00, the last one of today counts.
  const auto reading = readAutorefractorFile(
      "TOPCON 7900P", topcon("2026_03_17", "-1.00") + topcon("2026_03_18", "-2.00") + todays, day);
  EXPECT_EQ(reading->values.nr_sph, -3);
  EXPECT_EQ(reading->values.nl_sph, 1);
  EXPECT_EQ(reading->trimmed, todays);
  // With records of another day only, there is no reading at all.
  EXPECT_FALSE(readAutorefractorFile("TOPCON 7900P", topcon("2026_03_17", "-1.00"), day));

  // The literal is split after "\x01" because D is a hex digit and would otherwise be read as part
  // of the escape.
  const QByteArray label =
      "\x01"
      "DRM\x02IDNIDEK/ARK-760";
  const QByteArray last = label + "\r\nOR-1.25 -0.50 179\r\nOL+0.50 -0.25  10\r\n\x04";
  // The earlier record with -9.00 must lose to the last one, which "\x04" closes.
  const auto nidek = readAutorefractorFile("NIDEK ARK-760A", label + "\r\nOR-9.00\r\n" + last, day);
  EXPECT_EQ(nidek->values.nr_sph, -1.25_dec);
  EXPECT_EQ(nidek->values.nl_ax, 10);
  EXPECT_EQ(nidek->trimmed, last);
}

TEST(Autorefractors, ALastRecordStillBeingWrittenIsRefusedWithItsPlace) {
  // The record has 67 bytes of head, 80 for the right eye and 60 for the left. Cutting off 20
  // leaves 40 of the left block, short of its axis at 54; the first 100 bytes end 33 into the
  // right block, short of the axis at 69.
  const QByteArray canon = "\nCANON" + placed(60, {}) + "\n" + placed(80, {{0, "RIGHT"}, {57, "1.00"}, {69, "10"}}) +
                           placed(60, {{0, "LEFT"}, {42, "0.25"}, {54, "170"}});
  const auto topcon = placed(210, {{0, "2026_03_18"}, {36, "-1.00"}, {206, "5"}});
  const QByteArray ark =
      "\x01"
      "DRM\x02IDNIDEK/ARK-760\r\nOR-1.25 -0.50 179\r\nOL+0.50 -0.25  10\r\n\x04";
  // Places count the records of other days too: yesterday's Topcon record is number 1. Its cut at
  // 208 keeps the "5" at 206 but not the full record, and is still refused. The NIDEK case lacks
  // nothing but the closing "\x04", so no field is named.
  const struct {
    const char* model;
    QByteArray bytes;
    QString place;
  } cases[] = {
      {"CANON RK-3", canon + canon.left(canon.size() - 20), "Satz 2, Feld „Achse links“"},
      {"CANON RK-3", canon.left(100), "Satz 1, Feld „Achse rechts“"},
      {"TOPCON 7900P", topcon + topcon.left(150), "Satz 2, Feld „Achse links“"},
      {"TOPCON 7900P", placed(210, {{0, "2026_03_17"}}) + topcon.left(208), "Satz 2, Feld „Achse links“"},
      {"NIDEK ARK-760A", ark + ark.chopped(1), "Satz 2"},
  };
  for (const auto& [model, bytes, place] : cases) {
    try {
      readAutorefractorFile(model, bytes, day);
      // Reached only when the reader accepts the half record instead of throwing.
      ADD_FAILURE() << model << " took a half record";
    } catch (const FileFault& fault) {
      EXPECT_TRUE(fault.stillWritten) << model;
      EXPECT_EQ(fault.place, place) << model;
    }
  }
  // The same records in full length are read, so the refusals above come from the cut alone.
  EXPECT_TRUE(readAutorefractorFile("CANON RK-3", canon + canon, day));
  EXPECT_TRUE(readAutorefractorFile("TOPCON 7900P", topcon + topcon, day));
}

TEST(Autorefractors, RodenstockReadsItsLastHeaderAndVisionixItsExport) {
  const QByteArray head =
      placed(62, {{0, "SPH   CYL    AX"}, {21, "+1.25"}, {27, "-0.75"}, {34, "45"}, {44, "-0.50"}, {57, "130"}});
  // The header also appears in the older text in front; the values must come from behind the last
  // one.
  const auto reading = readAutorefractorFile("RODENSTOCK CX 500", "old SPH   CYL    AX\r\n" + head, day);
  EXPECT_EQ(reading->values.nr_sph, 1.25_dec);
  EXPECT_EQ(reading->values.nl_ax, 130);
  EXPECT_FALSE(readAutorefractorFile("RODENSTOCK CX 500", "nothing", day));

  // The export holds the right eye only, so the left sphere stays 0 and the reading still counts.
  const auto visionix = readVisionixExport(R"(<optic><optometry><objective_mesurement><measure_WF>
<wf_right><Photopic><sphere>-1.25</sphere><cylinder>-0.50</cylinder><axis>176</axis></Photopic></wf_right>
</measure_WF></objective_mesurement></optometry></optic>)");
  ASSERT_TRUE(visionix);
  EXPECT_EQ(visionix->nr_ax, 176);
  EXPECT_EQ(visionix->nl_sph, 0);
  EXPECT_FALSE(readVisionixExport("garbage"));
}

}  // namespace
}  // namespace devices
