/*
 * Checks the reading of trace files, the exchange through the tool's folder, the outline geometry
 * and the marks against fixed values. `traceText` and `radiiLine` build well-formed files, while
 * the refusal tables spell theirs out, since each row needs its own text. Refusals are compared by
 * their whole message, so a changed wording in the reader fails here too. Pixel expectations rest
 * on a scale of 5.25 to the millimetre.
 */
#include <QDir>
#include <QTemporaryDir>

#include "core/files.h"
#include "core/ini_file.h"
#include "devices/tracers/rules/tracer_link.h"
#include "devices/tracers/rules/tracer_marks.h"
#include "devices/tracers/rules/tracer_outline.h"
#include "support/folders.h"
#include "support/test.h"

namespace devices {
namespace {

/// A radii line of fields of four digits.
QString radiiLine(const std::vector<int>& radii) {
  QString line;
  // The width of 4 is a minimum: 800 becomes "0800", but a radius above 9999 would take five
  // characters and shift the fields after it.
  for (const int radius : radii) line += QString("%1").arg(radius, 4, 10, QChar('0'));
  return line;
}

// The right lens comes first, as the reader takes the records in their order and does not look at
// the R or L. An empty `dbl` leaves a blank last line, which still ends in a line break, so the
// reader takes the file as complete.
QString traceText(const std::vector<int>& right, const std::vector<int>& left, const QString& dbl = "DBL=18.00") {
  return QString("REQ=FIL\r\nTRCFMT=1;%1;E;R;F\r\n%2\r\nTRCFMT=1;%3;E;L;F\r\n%4\r\n%5\r\n")
      .arg(right.size())
      .arg(radiiLine(right))
      .arg(left.size())
      .arg(radiiLine(left), dbl);
}

TraceRecord lens(const std::vector<double>& radii) { return {radii}; }

// Different counts, 4 and 6, show that the second lens is read by its own record line rather than
// by the first one's. `DBL=` stands at the end of the text here: it is found by search, not by
// position.
TEST(TracerData, TakesTheDistanceAndEachLensWithItsOwnCount) {
  const TracerData data =
      readTracerData(traceText({2500, 2500, 2500, 2500}, {2000, 2100, 2200, 2300, 2400, 2500}, "DBL=12.45"));
  EXPECT_DOUBLE_EQ(data.dbl, 12.45);
  EXPECT_EQ(data.lenses[0].radii, (std::vector<double>{2500, 2500, 2500, 2500}));
  EXPECT_EQ(data.lenses[1].radii, (std::vector<double>{2000, 2100, 2200, 2300, 2400, 2500}));

  const TracerData sample =
      readTracerData(QString::fromLatin1(readFile(sourcePath("src/devices/tracers/tests/sample_trace.dat"))));
  EXPECT_DOUBLE_EQ(sample.dbl, 18.45);
  EXPECT_EQ(sample.lenses[0].radii.size(), 400);
  EXPECT_EQ(sample.lenses[1].radii.size(), 400);
  EXPECT_EQ(sample.lenses[0].radii[0], 2599);
}

TEST(TracerData, AMissingDistanceIsNothingAndBadFilesAreRefused) {
  // With no `DBL=` in the text the distance keeps its default of 0; a lens of a single radius is
  // accepted.
  EXPECT_EQ(readTracerData(traceText({2500}, {2500}, "")).dbl, 0);
  const QString full = radiiLine({2500, 2500, 2500, 2500});
  // The limit itself is allowed. The second record's `+4` passes as well, since the sign stands
  // outside the captured digits.
  EXPECT_EQ(readTracerData("TRCFMT=1;10000;E;R\r\n" + radiiLine(std::vector<int>(10'000, 2500)) +
                           "\r\nTRCFMT=1;+4;E;L\r\n" + full + "\r\n")
                .lenses[0]
                .radii.size(),
            10'000u)
      << "the most points a tracer takes";

  // A trace still being written misses radii at its end: it is refused, never drawn with them as 0.
  const QString stillWritten = "Die Tracer-Daten sind noch nicht vollständig geschrieben: ";
  // The radii are checked before the final line break, so a cut file names the lens and radius
  // where it stops. In the third row, nine characters hold two whole fields and one of a single
  // character: radius 3 is missing. In the fourth, the unreadable second field is met before the
  // missing fourth one, so the file counts as damaged, not unfinished.
  const struct {
    QString text, message;
  } unfinished[] = {
      {"TRCFMT=1;4;E;R\r\n" + full + "\r\nTRCFMT=1;4;E;L\r\n25002500",
       stillWritten + "linkes Glas, Radius 3 von 4 fehlt. Holen Sie die Daten noch einmal."},
      {"TRCFMT=1;4;E;R\r\n" + full + "\r\nTRCFMT=1;4;E;L\r\n",
       stillWritten + "linkes Glas, Radius 1 von 4 fehlt. Holen Sie die Daten noch einmal."},
      {"TRCFMT=1;4;E;R\r\n250025002\r\nTRCFMT=1;4;E;L\r\n" + full,
       stillWritten + "rechtes Glas, Radius 3 von 4 fehlt. Holen Sie die Daten noch einmal."},
      {"TRCFMT=1;4;E;R\r\n2500 x101250\r\nTRCFMT=1;4;E;L\r\n" + full,
       "Die Tracer-Daten sind beschädigt: rechtes Glas, Radius 2 von 4 ist keine Zahl („ x10“)."},
  };
  for (const auto& [text, message] : unfinished) EXPECT_EQ(refusalOf([&] { readTracerData(text); }), message) << text;

  const QString tooMany =
      "Die Tracer-Daten nennen für ein Glas mehr Messpunkte, als ein Tracer je misst (mehr als 10000).";
  const struct {
    QString text, message;
  } refused[] = {
      {"", "Die Tracer-Daten enthalten nicht beide Gläser: der Satz „TRCFMT“ des rechten Glases fehlt."},
      {"TRCFMT=1;4;E;R\r\n2500250025002500\r\n",
       "Die Tracer-Daten enthalten nicht beide Gläser: der Satz „TRCFMT“ des linken Glases fehlt."},
      {"TRCFMT=1;4;E;R\r\n2500250025002500\r\nTRCFMT=1;4;E;L\r\n2500250025002500\r\nDBL=1",
       "Die Tracer-Daten sind noch nicht vollständig geschrieben: Zeile 5 ist nicht beendet. Holen Sie die Daten "
       "noch einmal."},
      {"TRCFMT=1;0;E;R\r\n\r\nTRCFMT=1;4;E;L\r\n2500250025002500\r\n",
       "Die Tracer-Daten enthalten ein Glas ohne Messpunkte."},
      {"TRCFMT=1;4;E;R\r\n2500250025002500\r\nTRCFMT=1;10001;E;L\r\n2500\r\n", tooMany},
      {"TRCFMT=1;3000000000;E;R\r\n2500\r\nTRCFMT=1;4;E;L\r\n2500\r\n", tooMany},
      {"TRCFMT=1;" + QString(400, '9') + ";E;R\r\n2500\r\nTRCFMT=1;4;E;L\r\n2500\r\n", tooMany},
      {"TRCFMT=1;00000000000004;E;R\r\n" + full + "\r\nTRCFMT=1;4;E;L\r\n" + full + "\r\n", ""},
  };
  for (const auto& [text, message] : refused) EXPECT_EQ(refusalOf([&] { readTracerData(text); }), message) << text;

  // A count below the range of a whole number of the machine, a negative one and one that is no whole number.
  for (const QString count : {"-2147483649", "-4", "4.5", "4x", "x", "", "1e3"}) {
    // The first lens is complete, so the refusal comes from the second. The message quotes at most
    // 20 characters of the field, which these counts stay within.
    const QString text = "TRCFMT=1;4;E;R\r\n" + full + "\r\nTRCFMT=1;" + count + ";E;L\r\n2500\r\n";
    EXPECT_EQ(
        refusalOf([&] { readTracerData(text); }),
        "Die Tracer-Daten nennen für ein Glas keine Zahl der Messpunkte von 0 bis 10000, sondern „" + count + "“.")
        << count;
  }
}

// One `link` serves the whole test although the file changes under it, because its methods look up
// the ini anew on each call.
TEST(TracerLink, ResetsTheFlagOnlyForAConfiguredTracerAndSeesTheToolAnswer) {
  QTemporaryDir folder;
  const TracerLink link{folder.path() + "/"};
  EXPECT_EQ(link.start(), TracerLink::Start::NoTool);
  EXPECT_FALSE(link.data());

  const IniFile ini = iniFileAt(folder.filePath("ComportServer.ini"));
  // This leaves an ini with a flag but no `DeviceName`; `start` must then keep the flag at 1.
  ini.write("GLOBAL", "DataReceived", "1");
  EXPECT_EQ(link.start(), TracerLink::Start::NoDevice);
  EXPECT_EQ(ini.value("GLOBAL", "DataReceived"), "1");

  ini.write("GLOBAL", "DeviceName", "Tracer LT 900");
  EXPECT_EQ(link.start(), TracerLink::Start::Waiting);
  EXPECT_EQ(link.deviceName(), "Tracer LT 900");
  EXPECT_FALSE(link.isReady());
  // Any value but 0 counts as an answer, an empty one too.
  for (const QString answer : {"1", ""}) {
    ini.write("GLOBAL", "DataReceived", answer);
    EXPECT_TRUE(link.isReady()) << answer;
  }
  writeFileWhole(folder.filePath("comportserver.dat"), "DBL=18\r\n");
  EXPECT_EQ(link.data(), "DBL=18\r\n");
}

// Four radii lie at 90, 180, 270 and 360 degrees, which are top, right, bottom and left. Mirroring
// swaps the second and the fourth point and leaves the others.
TEST(TracerOutline, FourEqualRadiiGiveADiamondInItsBox) {
  const TracerOutline diamond = tracerOutline(lens({2500, 2500, 2500, 2500}), false);
  EXPECT_NEAR(diamond.boxWidth, 50, 1e-9);
  EXPECT_NEAR(diamond.boxHeight, 50, 1e-9);
  EXPECT_NEAR(diamond.frameWidth, 50, 1e-9);
  EXPECT_NEAR(diamond.frameHeight, 50, 1e-9);
  EXPECT_NEAR(framePd(diamond.boxWidth, 18), 68, 1e-9);
  const std::vector<QPointF> expected{{50, 0}, {100, 50}, {50, 100}, {0, 50}};
  const std::vector<QPointF> mirrored{{50, 0}, {0, 50}, {50, 100}, {100, 50}};
  const auto near = [](const std::vector<QPointF>& points, const std::vector<QPointF>& wanted) {
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      EXPECT_NEAR(points[i].x(), wanted[i].x(), 1e-9) << i;
      EXPECT_NEAR(points[i].y(), wanted[i].y(), 1e-9) << i;
    }
  };
  near(diamond.points, expected);
  near(tracerOutline(lens({2500, 2500, 2500, 2500}), true).points, mirrored);

  // 262.5 pixels square; at DBL 18 the right-hand one begins 47.25 pixels right of the centre.
  const QSizeF size(diamond.boxWidth * tracerScale, diamond.boxHeight * tracerScale);
  const TracerBoxes boxes = placeBoxes({400, 200}, 18, size, size);
  EXPECT_DOUBLE_EQ(boxes.right.width(), 262.5);
  EXPECT_DOUBLE_EQ(boxes.right.left(), 447.25);
  EXPECT_DOUBLE_EQ(boxes.left.right(), 352.75);
  EXPECT_DOUBLE_EQ(boxes.right.top(), 200 - 131.25);
  // From 18 to 20 each box moves 5.25 pixels away from the centre.
  EXPECT_DOUBLE_EQ(placeBoxes({400, 200}, 20, size, size).right.left() - boxes.right.left(), 5.25);
  EXPECT_DOUBLE_EQ(outlineIn(diamond, boxes.right)[1].x(), boxes.right.right());
}

TEST(TracerOutline, MeasuresCirclesAndCountsThatAreNoMultipleOfFour) {
  const TracerOutline circle = tracerOutline(lens(std::vector<double>(400, 2000)), false);
  EXPECT_NEAR(circle.boxWidth, 40, 1e-9);
  EXPECT_NEAR(circle.boxHeight, 40, 1e-3);
  EXPECT_NEAR(circle.frameWidth, 40, 1e-9);
  EXPECT_NEAR(circle.frameHeight, 40, 1e-9);

  // Six radii lie at 60, 120, ... 360 degrees: 90 and 270 are taken between their neighbours.
  const TraceRecord six = lens({2000, 2200, 2400, 2600, 2800, 3000});
  EXPECT_DOUBLE_EQ(radiusAt(six, 90), 2100);
  EXPECT_DOUBLE_EQ(radiusAt(six, 180), 2400);
  EXPECT_DOUBLE_EQ(radiusAt(six, 270), 2700);
  EXPECT_DOUBLE_EQ(radiusAt(six, 360), 3000);
  EXPECT_DOUBLE_EQ(radiusAt(six, 30), 2500);
  // The height is 21 + 27 from the interpolated radii at 90 and 270 degrees, the width 24 + 30
  // from traced ones.
  const TracerOutline outline = tracerOutline(six, false);
  EXPECT_NEAR(outline.frameHeight, 48, 1e-9);
  EXPECT_NEAR(outline.frameWidth, 54, 1e-9);
  EXPECT_NEAR(framePd(50, 17.456), 67.46, 1e-9);
}

TEST(TracerMarks, CrossesBlanksAndNearPointsStandWhereTheLensesAre) {
  const std::array<QRectF, 2> boxes{QRectF(100, 50, 210, 210), QRectF(500, 50, 210, 210)};
  const std::array<LensMarkValues, 2> lenses{LensMarkValues{31, 20, 17, 3}, LensMarkValues{32, 24, 17, 3}};
  // Default switches hide the blank and the near point, but the crosses are placed all the same.
  const CentringMarks plain = centringMarks(400, boxes, lenses, {});
  EXPECT_DOUBLE_EQ(plain.cross[1].x(), 400 + 168);
  EXPECT_DOUBLE_EQ(plain.cross[1].y(), 260 - 24 * 5.25);
  EXPECT_DOUBLE_EQ(plain.cross[0].x(), 400 - 31 * 5.25);
  EXPECT_FALSE(plain.blankShown);
  EXPECT_FALSE(plain.nearShown);

  const CentringMarks blank = centringMarks(400, boxes, lenses, {.blank = true, .progressive = true, .diameter = 80});
  EXPECT_DOUBLE_EQ(blank.blank[1].width(), 420);
  EXPECT_EQ(blank.blank[1].center(), blank.cross[1]);
  EXPECT_TRUE(blank.nearShown);
  EXPECT_DOUBLE_EQ(blank.near[1].width(), 21);
  // 89.25 pixels below and 15.75 pixels towards the nose.
  EXPECT_EQ(blank.near[1].center(), blank.cross[1] + QPointF(-15.75, 89.25));
  EXPECT_EQ(blank.near[0].center(), blank.cross[0] + QPointF(15.75, 89.25));

  // Decentring moves each blank by 2.5 mm away from the nose, hence the opposite signs. Without
  // `progressive` the near point stays hidden although the blank is shown.
  const CentringMarks decentred = centringMarks(400, boxes, lenses, {.blank = true, .decentred = true, .diameter = 80});
  EXPECT_DOUBLE_EQ(decentred.blank[1].center().x() - blank.blank[1].center().x(), 13.125);
  EXPECT_DOUBLE_EQ(decentred.blank[0].center().x() - blank.blank[0].center().x(), -13.125);
  EXPECT_FALSE(decentred.nearShown);
}

TEST(TracerMarks, HeightsOverTheCentreAndTheDimensions) {
  EXPECT_DOUBLE_EQ(heightOverCentre(24, 40 * tracerScale), 4.0);
  EXPECT_DOUBLE_EQ(heightOverCentre(18, 40 * tracerScale), -2.0);

  AnnotationValues values{.boxes = {QRectF(100, 100, 262.5, 262.5), QRectF(447.25, 100, 262.5, 262.5)},
                          .outlines = {QRectF(100, 100, 262.5, 262.5), QRectF(447.25, 100, 262.5, 262.5)},
                          .centre = 400,
                          .boxWidth = 50,
                          .boxHeight = 50,
                          .frameWidth = 50,
                          .dbl = 18,
                          .at180 = 25,
                          .at360 = 25};
  const std::vector<Annotation> all = annotations(values);
  // The size is asserted first because the lines below index up to 32; a failed ASSERT ends the
  // test instead of reading past the end.
  ASSERT_EQ(all.size(), 34);
  EXPECT_DOUBLE_EQ(bridgeWidth(18, 50, 25), 18);
  EXPECT_EQ(all[31].text, "18,00");
  EXPECT_EQ(all[30].text, "18,00");
  EXPECT_EQ(all[24].text, "50,0");
  EXPECT_EQ(all[12].line, QLineF(100, 70, 100, 85));
  // The frame ticks stand at the radii at 180 and 360 degrees from the box's middle.
  EXPECT_DOUBLE_EQ(all[18].line.x1(), 447.25 + 131.25 + 25 * 5.25);
  EXPECT_DOUBLE_EQ(all[17].line.x1(), 100 + 131.25 + 25 * 5.25);
  EXPECT_DOUBLE_EQ(all[32].rect.height(), 315);
  const auto centring = std::count_if(all.begin(), all.end(), [](const Annotation& a) { return a.centring; });
  const auto dimensions = std::count_if(all.begin(), all.end(), [](const Annotation& a) { return a.dimension; });
  // The eight are four bars and four circles; the 20 are twelve lines and eight texts.
  EXPECT_EQ(centring, 8);
  EXPECT_EQ(dimensions, 20);
}

}  // namespace
}  // namespace devices
