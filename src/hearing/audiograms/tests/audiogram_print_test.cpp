/*
 * Checks how measured curves become the pictures of a printed audiogram: symbols at the points,
 * dots along the lines that join them, and the name of the PDF. A layout row gives the raster and
 * the corner of a chart, and expected positions are such units multiplied by pixvalue. Both
 * picture functions return symbols and dots in one list, so the tests separate them by the prefix
 * of uniqueid, PIC or LIN.
 */
#include "hearing/audiograms/rules/audiogram_print.h"

#include "support/test.h"

namespace hearing {
namespace {

using R = Repolist;

// Each key is built from the fields of a curve: 3_3_THR stands for site 3, output 3 and curve
// _THR.
Rows<Hgbitmap> symbols() {
  return {Row<Hgbitmap>{Hgbitmap::bmpkey.to("3_3_THR"), Hgbitmap::status1.to("o.bmp"), Hgbitmap::status1m.to("t.bmp")},
          Row<Hgbitmap>{Hgbitmap::bmpkey.to("3_3_2_2_SDL"), Hgbitmap::status1.to("s.bmp")}};
}

// Takes levels in dB and stores them in tenths, so 40 becomes 400.
AudioCurve tone(std::vector<std::pair<int, int>> points) {
  AudioCurve curve{.kind = AudioKind::ToneTHR, .site = 3, .signalOutput = 3, .curve = "_THR"};
  for (const auto& [frequency, level] : points)
    curve.points.push_back({.freq1 = frequency, .intensity1 = level * 10, .status = 1});
  return curve;
}

TEST(AudiogramPrinting, PlacesToneSymbolsAtTheCataloguePositions) {
  const Row<R> layout{R::raster.to(20), R::a_r_left.to(100), R::a_r_top.to(50)};
  // With a raster of 20, 10 dB are 20 units: from -10 to 40 dB the symbol moves down by 100, from
  // 65.5 to 165.5.
  const auto pictures = toneAudiogramPictures({tone({{125, -10}, {1000, 40}, {10000, 40}})}, symbols(), layout);
  std::vector<PrintedPicture> placed;
  for (const PrintedPicture& picture : pictures)
    if (picture.uniqueid.startsWith("PIC")) placed.push_back(picture);
  ASSERT_EQ(placed.size(), 2u) << "10000 Hz has no column";
  EXPECT_EQ(placed[0].uniqueid, "PIC000001");
  EXPECT_NEAR(placed[0].hpos, 94.5 * pixvalue, 0.01);
  EXPECT_NEAR(placed[0].vpos, 65.5 * pixvalue, 0.01);
  EXPECT_NEAR(placed[1].hpos, 214.5 * pixvalue, 0.01);
  EXPECT_NEAR(placed[1].vpos, 165.5 * pixvalue, 0.01);
  EXPECT_EQ(placed[1].picture, "o.bmp");

  // Only the left ear's chart has a place here, so a curve of the right ear yields neither symbols
  // nor dots.
  const Row<R> withoutRight{R::raster.to(20), R::a_l_left.to(100)};
  EXPECT_TRUE(toneAudiogramPictures({tone({{1000, 40}})}, symbols(), withoutRight).empty());
}

TEST(AudiogramPrinting, DotsFollowTheSegments) {
  const Row<R> layout{R::raster.to(20), R::a_r_left.to(100), R::a_r_top.to(50)};
  const auto dotsOf = [&](std::vector<std::pair<int, int>> points) {
    std::vector<PrintedPicture> dots;
    for (const PrintedPicture& picture : toneAudiogramPictures({tone(points)}, symbols(), layout))
      if (picture.uniqueid.startsWith("LIN")) dots.push_back(picture);
    return dots;
  };
  // 10 dB up are 20 units, as wide as the column, so each dot moves one unit both ways.
  const auto rising = dotsOf({{1000, 40}, {1500, 30}});
  ASSERT_EQ(rising.size(), 20u);
  EXPECT_EQ(rising.front().uniqueid, "LIN000002");
  EXPECT_EQ(rising.front().picture, R"(bitmaps\redpoint.bmp)");
  EXPECT_NEAR(rising[1].hpos - rising[0].hpos, pixvalue, 0.01);
  EXPECT_NEAR(rising[1].vpos - rising[0].vpos, -pixvalue, 0.01);
  // 20 dB down are 40 units over a column of 20, so the dots step one unit down and half a unit
  // across.
  const auto falling = dotsOf({{1000, 40}, {1500, 60}});
  ASSERT_EQ(falling.size(), 40u);
  EXPECT_NEAR(falling[1].hpos - falling[0].hpos, pixvalue / 2, 0.01);
  EXPECT_NEAR(falling[1].vpos - falling[0].vpos, pixvalue, 0.01);
  EXPECT_EQ(dotsOf({{1000, 40}, {1500, 0}}).size(), 20u) << "a steep rise gets one dot per column pixel";
}

TEST(AudiogramPrinting, PlacesSpeechPointsOnTheirGrid) {
  const Row<R> layout{R::raster.to(18), R::sp_left.to(50), R::sp_top.to(40)};
  AudioCurve curve{
      .kind = AudioKind::SpeechDL, .site = 3, .signalOutput = 3, .auxparm = 2, .condition = 2, .curve = "_SDL"};
  // Of these five points, 62 dB lies between the 5 dB columns, and the first and last are placed.
  curve.points = {{.intensity1 = 600, .scorepct = 8000},
                  {.intensity1 = 1, .scorepct = 0},
                  {.intensity1 = 620, .scorepct = 8000},
                  {.intensity1 = 700, .scorepct = emptyValue},
                  {.intensity1 = 700, .scorepct = 8000}};
  const auto pictures = speechAudiogramPictures({curve}, symbols(), layout);
  std::vector<PrintedPicture> placed;
  for (const PrintedPicture& picture : pictures)
    if (picture.uniqueid.startsWith("PIC")) placed.push_back(picture);
  ASSERT_EQ(placed.size(), 2u) << "empty, off-grid and scoreless points are passed over";
  // 60 dB is the twelfth 5 dB column, hence 12 times the raster of 18.
  EXPECT_NEAR(placed[0].hpos, 50 * pixvalue + 12 * 18 * pixvalue - picSize / 2, 0.01);
  EXPECT_NEAR(placed[0].vpos, 40 * pixvalue + 5 * 9 * pixvalue + picSize / 2, 0.01);
  // Points passed over still use up their number: the second symbol belongs to the fifth point.
  EXPECT_EQ(placed[1].uniqueid, "PIC000005");
  EXPECT_EQ(pictures.size(), 2u + 36u) << "a level line across two columns gets one dot per pixel";
  EXPECT_TRUE(speechAudiogramPictures({curve}, symbols(), Row<R>{R::raster.to(18)}).empty());
}

TEST(AudiogramPrinting, NamesThePdfByTitleAndMoment) {
  EXPECT_EQ(audiogramPdfName("Anpassung Huber", QDateTime({2026, 12, 24}, {9, 5, 7})),
            "Anpassung-Huber24122026090507.Pdf");
}

}  // namespace
}  // namespace hearing
