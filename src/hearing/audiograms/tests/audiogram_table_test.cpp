/*
 * Checks the table that stands between measured curves and the drawn chart: curves are filled into
 * rows by kind and ear, speech cells are ordered, close scores are separated, and the cells are
 * turned back into points for plotting. A cell is text such as 35:AA for a tone or 80:90:AA for
 * speech, with the level first, then the score for speech, and the symbol code last. The functions
 * change the rows in place, so each test starts from the delivered rows of its own fixture.
 */
#include "hearing/audiograms/rules/audiogram_table.h"

#include "shop/test_shop.h"
#include "support/test.h"

namespace hearing {
namespace {

using A = Aktuellesaudiogramm;

class AudiogramTable : public EmptyShopTest {
 protected:
  // The code must be that of a delivered row, because the search result is dereferenced directly.
  // The reference points into rows, so it shows what a later fill writes.
  const Row<A>& row(const QString& kurve) const {
    return *std::ranges::find_if(rows, [&](const Row<A>& each) { return each[A::kurve] == kurve; });
  }
  AudiogramRows rows = setclientaudiogrammnew(session);
};

// The site follows from the output: multiples of 3 give site 3, the others used here (5 and 8)
// give site 2.
AudioCurve tone(int output, const QString& code, std::vector<AudioPoint> points) {
  return {.kind = AudioKind::ToneTHR,
          .site = 2 + (output % 3 == 0),
          .signalOutput = output,
          .curve = code,
          .points = std::move(points)};
}

// Unlike the tone helper of the printing tests, this takes raw values: levels in tenths of a dB
// and scores in hundredths of a percent, so {800, 9000} is 80 dB at 90 %.
AudioCurve speech(AudioKind kind, int output, int aux, int condition, const QString& code,
                  std::vector<std::pair<int, int>> points) {
  AudioCurve curve{
      .kind = kind, .site = 3, .signalOutput = output, .auxparm = aux, .condition = condition, .curve = code};
  for (const auto& [level, score] : points) curve.points.push_back({.intensity1 = level, .scorepct = score});
  return curve;
}

TEST_F(AudiogramTable, TheDeliveredRowsComeInTheirOrder) {
  QStringList curves;
  for (const Row<A>& each : rows) curves << each[A::kurve];
  EXPECT_EQ(curves, QStringList({"LL", "KL", "MCL", "UCL", "SV", "HV", "SVMHG", "SPUCL"}));
}

// The first letter of the code tells whether a masking level is present (V) or empty (A), the
// second follows the status: 1 gives A, 3 gives N and 4 gives K. A masking level of 0 is a value,
// so only emptyValue means unmasked.
TEST_F(AudiogramTable, FillsToneCellsWithLevelAndSymbolCode) {
  const QStringList missing =
      fillAudiogramTable(rows, {tone(3, "_THR",
                                     {{.freq1 = 100, .intensity1 = 300, .status = 1},
                                      {.freq1 = 500, .intensity1 = 350, .intensity2 = emptyValue, .status = 1},
                                      {.freq1 = 1000, .intensity1 = 400, .intensity2 = 0, .status = 3},
                                      {.freq1 = 12000, .intensity1 = 400, .status = 1}}),
                                tone(5, "_THR", {{.freq1 = 2000, .intensity1 = 200, .intensity2 = 400, .status = 4}}),
                                tone(8, "_MCL", {{.freq1 = 4000, .intensity1 = 600, .status = 1}})});
  EXPECT_TRUE(missing.isEmpty());
  EXPECT_EQ(row("LL")[A::reton500], "35:AA");
  EXPECT_EQ(row("LL")[A::reton1000], "40:VN") << "0 counts as masked";
  EXPECT_EQ(row("LL")[A::reton125], "") << "below 125 Hz nothing is written";
  EXPECT_EQ(row("KL")[A::liton2000], "20:VK");
  EXPECT_EQ(row("MCL")[A::liton4000], "60:AA") << "free field left is the left ear";
}

// The row depends on kind and condition: condition 2 of SpeechDL goes to SV, condition 3 to SVMHG.
// The output picks the side, with 3 right, 2 left and 4 binaural. A curve without a row is
// returned by its key.
TEST_F(AudiogramTable, FillsSpeechCellsAndNamesCurvesWithoutARow) {
  const QStringList missing = fillAudiogramTable(
      rows, {speech(AudioKind::SpeechDL, 3, 2, 2, "_SDL", {{800, 9000}, {550, 4000}, {50, 0}, {650, 7000}}),
             speech(AudioKind::SpeechDL, 2, 2, 3, "_SDL", {{700, 6000}}),
             speech(AudioKind::SpeechMCL, 3, 2, 2, "_SMC", {{700, 0}}),
             speech(AudioKind::SpeechUCL, 4, 2, 2, "_SUC", {{1000, 8000}})});
  EXPECT_EQ(missing, QStringList({"3_3_2_2_SMC"})) << "speech MCL overwrites nothing";
  EXPECT_EQ(row("SV")[A::spre01], "80:90:AA");
  // The skipped 5 dB point takes no cell, so 65 dB, the fourth point, lands in the third.
  EXPECT_EQ(row("SV")[A::spre03], "65:70:AA") << "5 dB is below the written range";
  EXPECT_EQ(row("SVMHG")[A::spli01], "70:60:AA");
  EXPECT_EQ(row("SPUCL")[A::spbin01], "100:80:AA");
}

TEST_F(AudiogramTable, EachSideOfASpeechRowIsOrderedByLevel) {
  const std::vector<std::pair<int, int>> measured{{800, 9000}, {550, 4000}, {650, 7000}};
  std::vector<AudioCurve> curves;
  for (const int output : {3, 2, 4}) curves.push_back(speech(AudioKind::SpeechDL, output, 2, 2, "_SDL", measured));
  fillAudiogramTable(rows, curves);
  // A copy is ordered, so the fixture's rows keep the order of measurement.
  Row<A> sv = row("SV");
  orderSpeechCells(sv);
  for (const QString side : {"RE", "LI", "BIN"}) {
    QStringList cells;
    for (int number = 1; number <= 4; ++number)
      cells << sv.value(QString("SP%1%2").arg(side).arg(number, 2, 10, QChar('0'))).toText();
    // The trailing blank comes from the fourth cell, which is empty and must stay behind the
    // filled ones.
    EXPECT_EQ(cells.join(' '), "55:40:AA 65:70:AA 80:90:AA ") << side.toStdString();
  }
}

// Scores 5 apart are too close, so the left one moves 10 further away from the right: 55 beside 60
// becomes 45, and 45 beside 40 becomes 55. A distance of 10, as with 70 beside 60, is left alone.
TEST_F(AudiogramTable, SeparatesCloseDiscomfortScores) {
  for (const auto& [right, left, expected] :
       std::vector<std::tuple<QString, QString, QString>>{{"90:60:AA", "95:55:AA", "95:45:AA"},
                                                          {"90:40:AA", "95:45:AA", "95:55:AA"},
                                                          {"90:60:AA", "95:70:AA", "95:70:AA"}}) {
    AudiogramRows table = setclientaudiogrammnew(session);
    for (Row<A>& each : table)
      if (each[A::kurve] == "SPUCL") each.assign({A::spre01.to(right), A::spli01.to(left)});
    separateDiscomfortScores(table);
    // SPUCL is the last of the delivered rows, so back() is the row that was assigned above.
    EXPECT_EQ(table.back()[A::spli01], expected) << left.toStdString();
  }
}

TEST_F(AudiogramTable, PlotsWhatLiesInRange) {
  for (Row<A>& each : rows) {
    if (each[A::kurve] == "LL")
      each.assign({A::reton500.to("-10:AA"), A::reton2000.to("125:AA"), A::reton4000.to("120:VA")});
    if (each[A::kurve] == "KL") each.set(A::liton1000, "20:AA");
    if (each[A::kurve] == "SV") each.assign({A::spre01.to("62:50:AA"), A::spre02.to("63:70:AA")});
  }
  // Rows without points give no curve, so three of the eight rows remain, in table order: LL, KL,
  // SV. Speech levels snap to the nearest 5 dB, 62 to 60 and 63 to 65.
  const std::vector<PlotCurve> curves = plotAudiogramTable(rows);
  ASSERT_EQ(curves.size(), 3u);
  ASSERT_EQ(curves[0].points.size(), 2u) << "125 dB is not drawn";
  EXPECT_EQ(curves[0].points[1].picture, R"(Bitmaps\TonAudioPictogramme\triangle_red.bmp)");
  EXPECT_TRUE(curves[1].dotted);
  EXPECT_EQ(curves[1].ear, 1);
  EXPECT_EQ(curves[2].points[0].x, 60);
  EXPECT_EQ(curves[2].points[1].x, 65);
}

}  // namespace
}  // namespace hearing
