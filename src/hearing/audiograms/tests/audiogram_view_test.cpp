/*
 * Drives the audiogram window from a stored measurement to its charts, through editing and back
 * into the database, and on to the printed reports. The fixture builds a binary measurement,
 * stores it with its session and action, and shows it in a view, and the tests then click and type
 * as a user would. What was saved is read back from the database, not from the view, so the whole
 * way through writing and reading is covered. The last tests need no database: they check the
 * chart's painting pixel by pixel and the rows of the symbol pattern.
 */
#include "hearing/audiograms/windows/audiogram_view.h"

#include "core/messages.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/lilarepolist.h"
#include "data/tables/hearing/action.h"
#include "data/tables/hearing/actionpublic.h"
#include "data/tables/hearing/bitmapdata.h"
#include "data/tables/hearing/sessions.h"
#include "data/tables/insurers/kadress.h"
#include "driver/window_test.h"
#include "frame/controls/layout.h"
#include "frame/ui.h"
#include "hearing/audiograms/rules/audiogram_editing.h"
#include "hearing/audiograms/rules/audiogram_print.h"
#include "hearing/audiograms/windows/audiogram_chart.h"
#include "hearing/audiograms/windows/hearing_reports.h"

namespace hearing {
namespace {

// Builds a format 200 measurement byte by byte, so that the reader under test is not fed by its
// own writer. It holds three tone curves (right air, right bone, left air) and two speech curves,
// the second of a kind that has no row in the table.
QByteArray measurement() {
  QByteArray data(publicDataSize200, '\0');
  // Writes the k-th block of a kind. Blocks are counted for each kind on its own, so both speech
  // curves use k = 0.
  const auto block = [&data](AudioKind kind, int k, int output, int aux, int condition,
                             const std::vector<std::vector<int>>& points) {
    const BlockGeometry geometry = geometryOf(kind, 200);
    const int at = geometry.offset + k * geometry.blockSize;
    writeValue(data, at + 16, output);
    writeValue(data, at + 12, aux);
    writeValue(data, at + 64, condition);
    const KindLayout& layout = layoutOf(kind);
    // Unused slots must be written too: the buffer starts as zeros, and a zero is a value here,
    // not an empty mark.
    for (int slot = 0; slot < layout.slots; ++slot) {
      const bool speech = layout.art == AudioArt::Speech;
      // A tone slot holds frequency, level, second frequency, masking level and status. A speech
      // slot holds the level first and the score third.
      std::vector<int> values = speech ? std::vector<int>(4, emptyValue)
                                       : std::vector<int>{emptyValue, emptyValue, 0, emptyValue, emptyValue};
      if (slot < int(points.size())) values = points[slot];
      for (std::size_t i = 0; i < values.size(); ++i)
        writeValue(data, at + 206 + slot * layout.slotSize + 2 * i, values[i]);
    }
  };
  // Levels are in tenths of a dB. The 4000 Hz point has masking level 0 and status 3, so it must
  // appear with the masked symbol for no response.
  block(AudioKind::ToneTHR, 0, 3, 0, 0,
        {{250, 200, 0, emptyValue, 1}, {1000, 400, 0, emptyValue, 1}, {4000, 600, 0, 0, 3}});
  block(AudioKind::ToneTHR, 1, 6, 0, 0, {{1000, 250, 0, emptyValue, 1}});
  block(AudioKind::ToneTHR, 2, 2, 0, 0, {{1000, 300, 0, emptyValue, 1}, {2000, 450, 0, 400, 1}});
  // The levels are deliberately out of order, 80, 55, 65, so that the tests can see the view sort
  // them.
  block(AudioKind::SpeechDL, 0, 3, 2, 2,
        {{800, emptyValue, 9000, 20}, {550, emptyValue, 4000, 20}, {650, emptyValue, 7000, 20}});
  block(AudioKind::SpeechMCL, 0, 3, 2, 2, {{700, emptyValue, 0, 1}});
  return data;
}

class Audiograms : public EmptyWindowTest {
 protected:
  // The member initialisers of view and screen run before this body, so the view already exists
  // when the stored action is shown. The rows must be inserted before localActions looks for them.
  Audiograms() {
    session.insert(Row<Sessions>{Sessions::sessionid.to(1000000), Sessions::clientid.to(4711)});
    session.insert(Row<Action>{Action::actionid.to(1000001), Action::sessionid.to(1000000), Action::datafmtstd.to(200),
                               Action::createdate.to(QDateTime({2026, 12, 1}, {10, 0}))});
    session.insert(Row<Actionpublic>{Actionpublic::actionid.to(1000001), Actionpublic::publicdata.to(measurement())});
    view->showAction(localActions(session, 4711).front());
  }
  // The name must belong to a chart in the view, because the pointer is dereferenced unchecked.
  const AudiogramChart& chart(const QString& name) const { return *view->findChild<AudiogramChart*>(name); }
  // Queries the database on each call, so it returns the state after the last save and not what is
  // being edited.
  QByteArray stored() const {
    return (*session.find<Actionpublic>(Actionpublic::actionid == 1000001))[Actionpublic::publicdata];
  }
  std::vector<AudioCurve> storedCurves(AudioHost host) const { return readPublicData(stored(), 200, 0, host); }
  // Turns chart values, such as 500 Hz and 30 dB, into the pixel to click. The values must lie on
  // the chart, since pixelOf otherwise has no point to give.
  QPoint at(const QString& name, double x, double y) const { return chart(name).pixelOf(x, y)->toPoint(); }

  AudiogramView* view = new AudiogramView(session);
  // Declared after view because its initialiser uses it; members are initialised in the order of
  // their declaration.
  Screen screen = host(view);
};

TEST_F(Audiograms, ShowTheMeasurementAsLaidOutInTheTable) {
  const auto& right = chart("toneaudiogrammre").curves();
  ASSERT_EQ(right.size(), 2u) << "air and bone conduction";
  EXPECT_EQ(right[0].points.size(), 3u);
  EXPECT_EQ(right[0].points[2].picture, R"(Bitmaps\TonAudioPictogramme\triangle_red_n.bmp)") << "masked, no response";
  EXPECT_TRUE(right[1].dotted);
  EXPECT_EQ(right[0].colour, QColor(255, 0, 0));
  const auto& speech = chart("speechaudiogramm").curves();
  // Only SpeechDL is drawn. The SpeechMCL curve has no row and is named in the label below
  // instead.
  ASSERT_EQ(speech.size(), 1u);
  std::vector<double> levels;
  for (const ChartPoint& point : speech.front().points) levels.push_back(point.x);
  EXPECT_EQ(levels, (std::vector<double>{55, 65, 80})) << "joined from left to right";
  EXPECT_EQ(screen.text("lblnichtgefunden"), "3_3_2_2_SMC nicht gefunden");
  screen.picture("audiogram_view");

  // Showing no action must empty both charts and the label, or the old measurement would seem to
  // belong to the next one.
  view->showAction(std::nullopt);
  EXPECT_TRUE(chart("toneaudiogrammre").curves().empty()) << "another action shows only its own points";
  EXPECT_TRUE(chart("speechaudiogramm").curves().empty());
  EXPECT_EQ(screen.text("lblnichtgefunden"), "");
}

// One editing session covers a new point, a moved point, a masked status, a removed point and a
// new speech curve. Nothing is compared with the database until the save at the end.
TEST_F(Audiograms, EditAndStoreTheCurves) {
  EXPECT_FALSE(screen.isEnabled("cmdAudiogrammSpeichern"));
  screen.click("cmdAudiogrammBearbeiten");
  std::vector<double> levels;
  for (const ChartPoint& point : chart("speechaudiogramm").curves().front().points) levels.push_back(point.x);
  EXPECT_EQ(levels, (std::vector<double>{55, 65, 80})) << "joined from left to right, as measured or not";
  // The level is shown in dB, 400 as 40, while the empty masking level appears as its raw mark.
  EXPECT_EQ(chart("toneaudiogrammre").curves().front().points[1].toolTip,
            "Freq1 1000\rIntensity1 40\rFreq2 0\rIntensity2 32769\rStatus 1\rScorePct 0\rAuxParm 0\rCondition 0\r"
            "Picture circle_red.bmp");
  screen.clickAt("toneaudiogrammre", at("toneaudiogrammre", 500, 30));
  EXPECT_EQ(screen.text("txtFrequenz"), "500");
  EXPECT_EQ(screen.text("txtIntensity"), "30");
  // The same column as the click before, 5 dB lower, so the point is to be moved and not doubled.
  screen.clickAt("toneaudiogrammre", at("toneaudiogrammre", 500, 35));
  // The choice is queued first because the right click opens the menu and takes its answer at
  // once. The status then applies to the point clicked next, at 250 Hz.
  user.willChoose({NOSTATUSM_LOC});
  screen.rightClick("toneaudiogrammli");
  screen.clickAt("toneaudiogrammli", at("toneaudiogrammli", 250, 10));
  screen.clickAt("speechaudiogramm", at("speechaudiogramm", 70, 85));
  EXPECT_EQ(screen.text("txtIntensity1"), "70");
  EXPECT_EQ(screen.text("txtScorePct"), "85");
  const QWidget* speechChart = screen.control("speechaudiogramm");
  // Sets a point only for the menu to remove, as the removal takes the point clicked last.
  screen.clickAt("speechaudiogramm", speechChart->rect().center());
  user.willChoose({REMOVEPOINT_LOC});
  screen.rightClick("speechaudiogramm");
  // Clicked after the 70 dB point but stored before it, because the points are kept in order of
  // level.
  screen.clickAt("speechaudiogramm", at("speechaudiogramm", 50, 30));
  screen.click("cmdAudiogrammSpeichern");

  ASSERT_EQ(stored().size(), publicDataSize200);
  const auto right = storedCurves({AudioArt::Tone, 3});
  ASSERT_EQ(right.size(), 2u);
  // 250, 1000 and 4000 Hz were measured and 500 Hz was added, which makes four with 500 at index
  // 1.
  ASSERT_EQ(right[0].points.size(), 4u);
  EXPECT_EQ(right[0].points[1].freq1, 500);
  EXPECT_EQ(right[0].points[1].intensity1, 350) << "a second click in a column moves its point";
  const auto left = storedCurves({AudioArt::Tone, 2});
  // The new 250 Hz point comes before the measured 1000 and 2000 Hz, so the masked 2000 Hz point
  // is now at index 2.
  ASSERT_EQ(left.front().points.size(), 3u);
  EXPECT_EQ(left.front().points[0].intensity2, 0) << "set masked through the menu";
  EXPECT_EQ(left.front().points[2].intensity2, 400) << "a stored masking level stays";
  const auto speech = storedCurves({AudioArt::Speech, 4});
  // The two measured speech curves stay, and the clicked points form a third with a key of its
  // own.
  ASSERT_EQ(speech.size(), 3u);
  EXPECT_EQ(speech[2].key(), "3_3_7_2_SRT");
  ASSERT_EQ(speech[2].points.size(), 2u) << "the point in the middle was removed";
  EXPECT_EQ(speech[2].points[0].intensity1, 500);
  EXPECT_EQ(speech[2].points[0].scorepct, 3000);
  EXPECT_EQ(speech[2].points[1].intensity1, 700);
  EXPECT_EQ(speech[2].points[1].words, 0);
  // Saving ends the editing, so the button is disabled again.
  EXPECT_FALSE(screen.isEnabled("cmdAudiogrammSpeichern"));
}

TEST_F(Audiograms, TheEditorsLieBetweenTheChartsAndTheButtonsInTheTabOrderToo) {
  // Between other fields, so that Tab shows where the editors lie in the window.
  auto* framed = new AudiogramView(session);
  framed->showAction(localActions(session, 4711).front());
  const Screen window = host(ui::column({ui::textInput("txtVorher"), framed, ui::textInput("txtNachher")}));
  // Twice: the second edit mode shows the same editors again.
  for (int round = 0; round < 2; ++round) {
    window.click("cmdAudiogrammBearbeiten");
    const QWidget* speech = window.control("speechaudiogramm");
    // The editors share one parent widget, which is measured here. All positions are mapped to the
    // framed view, since the widgets compared may have different parents.
    const QWidget* editors = window.control("curvetypedraw")->parentWidget();
    EXPECT_GE(editors->mapTo(framed, QPoint()).y(), speech->mapTo(framed, QPoint()).y() + speech->height());
    EXPECT_LE(editors->mapTo(framed, QPoint()).y() + editors->height(),
              window.control("cmdAudiogrammBearbeiten")->mapTo(framed, QPoint()).y());
    QStringList order;
    // Qt's focus chain is a ring that also holds widgets which take no focus, so those are skipped
    // and the walk stops after nine names.
    for (QWidget* next = window.control("txtVorher"); order.size() < 9; next = next->nextInFocusChain())
      if (next->focusPolicy() != Qt::NoFocus) order << next->objectName();
    EXPECT_EQ(order,
              QStringList({"txtVorher", "curvetypedraw", "txtFrequenz", "txtIntensity", "tsignaloutput",
                           "txtIntensity1", "txtScorePct", "cmdAudiogrammBearbeiten", "cmdAudiogrammSpeichern"}));
    // A second set of editors, left over from the first round, would show up here as two.
    EXPECT_EQ(framed->findChildren<QWidget*>("curvetypedraw").size(), 1);
    window.click("cmdAudiogrammAbbrechen");
    EXPECT_FALSE(window.isVisible("txtFrequenz"));
  }
}

// Two ways to refuse editing: a read-only action disables the button, while an old format leaves
// it enabled and explains itself on the click.
TEST_F(Audiograms, ZizoFourActionsStayReadOnly) {
  MeasuredAction action = localActions(session, 4711).front();
  action.readOnly = true;
  view->showAction(action);
  EXPECT_FALSE(screen.isEnabled("cmdAudiogrammBearbeiten"));

  action.readOnly = false;
  action.formatCode = 100;
  view->showAction(action);
  screen.click("cmdAudiogrammBearbeiten");
  EXPECT_EQ(user.told(), oldFormatText);
  EXPECT_FALSE(view->isEditing()) << "old data are not offered for editing";
}

TEST_F(Audiograms, PrintTheReportWithItsSymbols) {
  view->setOrder(4711, 0);
  // The answer is queued before the click, because the dialog asks while the click is being
  // handled.
  user.willAnswer("Anzeigen");
  screen.click("cmdAudiogrammDrucken");
  ASSERT_EQ(user.printers.jobs.size(), 1u);
  EXPECT_THAT(printed(), HasText("Tonaudiogramm rechts Tonaudiogramm links")) << "each chart names its ear";
}

// A report is offered if its kind, without surrounding blanks and whatever its case, is one that
// the view prepares. Here that holds for the first two kinds, while anp03, anp0 and the empty kind
// are left out. The delivered reports stay in front.
TEST_F(Audiograms, OfferTheReportsOfTheKindsThatTheViewPrepares) {
  const auto offered = [&] {
    QStringList codes;
    for (const auto& [code, description] : hearingReports(session)) codes << code;
    return codes;
  };
  const QStringList before = offered();
  ASSERT_FALSE(before.isEmpty());
  qint64 id = 90'000'000;
  for (const char* kind : {" ANP02 ", "Anp01", "anp03", "anp0", ""}) {
    // The id is raised before use, so the first row gets 90000001 and the code R90000001, by which
    // the list is compared.
    session.insert(Row<Lilarepolist>{Lilarepolist::rep_id.to(++id), Lilarepolist::ctype.to(kind),
                                     Lilarepolist::basisprint.to(QString("R%1").arg(id))});
  }
  EXPECT_EQ(offered(), before + QStringList({"R90000001", "R90000002"})) << "whatever the case and blanks of the kind";
}

TEST_F(Audiograms, PrintTheHearingReports) {
  const Rows<Bitmapdata> delivered = session.rows<Bitmapdata>().all();
  ASSERT_EQ(delivered.size(), 19u);
  EXPECT_FALSE(QImage::fromData(delivered.front()[Bitmapdata::media]).isNull()) << "a picture, delivered as Base64";
  user.willChoose({"Hörbericht Bildmuster"});
  screen.click("cmdHoerbericht");
  EXPECT_TRUE(printed().contains("keine Messung"));

  // The report to the insurer is addressed for a window envelope, and dated.
  session.insert(Row<Stamm>{Stamm::kd_nr.to(4711), Stamm::name.to("Huber"), Stamm::kasse.to("ÖGK"),
                            Stamm::vers_nr.to("1232"), Stamm::gebdat.to(QDate(1980, 3, 15))});
  session.insert(Row<Kadress>{Kadress::kasse.to("ÖGK"), Kadress::name.to("ÖGK"),
                              Kadress::titel1.to("Österreichische Gesundheitskasse"),
                              Kadress::titel2.to("Landesstelle"), Kadress::strasse.to("Kassenplatz 1"),
                              Kadress::plz.to("4020"), Kadress::ort.to("Linz")});
  view->setOrder(4711, 0);
  user.willChoose({"Hörbericht an die Krankenkasse"});
  screen.click("cmdHoerbericht");
  const QString report = printed();
  EXPECT_TRUE(report.contains("Hörbericht an die Krankenkasse"));
  // The address is compared as one run with its line breaks, so the order of its lines counts. The
  // insurance number is followed by the date of birth as day, month and year: 15 March 1980 gives
  // 150380.
  for (const char* line : {"Österreichische Gesundheitskasse", "\nLandesstelle\nKassenplatz 1\n4020 Linz\n",
                           "Datum 17.03.2026", "Versicherungsnummer 1232 150380"})
    EXPECT_TRUE(report.contains(line)) << report;
  EXPECT_FALSE(report.contains("ÖGK")) << "the insurer's key is no address";
}

/// The chart drawn on a background, as a window draws it over what lies behind.
QImage drawn(AudiogramChart& chart, const QColor& background) {
  chart.resize(chart.sizeHint());
  QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(background);
  // DrawChildren alone leaves out the widget's own window background, so the fill stays visible
  // wherever the chart paints nothing.
  chart.render(&image, {}, {}, QWidget::DrawChildren);
  return image;
}

// Draws each chart on white and on a colour and compares the grid area. A pixel that differs there
// would mean that the background shows through the grid.
TEST(AudiogramChart, ItsGridIsAlikeOnEveryBackgroundAndFollowsItsSize) {
  using Kind = AudiogramChart::Kind;
  const QColor behind(255, 234, 213);
  for (const auto& [kind, unit] :
       {std::pair{Kind::Tone, 20}, {Kind::Tone, 16}, {Kind::Speech, 18}, {Kind::Speech, 12}}) {
    AudiogramChart chart(kind, "chart", "Rechtes Ohr");
    chart.setUnit(unit);
    const QImage onWhite = drawn(chart, Qt::white);
    const QImage onColour = drawn(chart, behind);
    const bool tone = kind == Kind::Tone;
    // The top left corner of the grid: tone levels grow downwards from -10 dB, while speech scores
    // fall from 100 % at the top.
    const QPoint first = chart.pixelOf(tone ? 125 : 0, tone ? -10 : 100)->toPoint();
    const QPoint last = chart.pixelOf(tone ? toneFrequencies[11] : 130, tone ? 130 : 0)->toPoint();
    int unlike = 0;
    for (int y = first.y(); y < last.y(); ++y)
      for (int x = first.x(); x < last.x(); ++x) unlike += onWhite.pixel(x, y) != onColour.pixel(x, y);
    EXPECT_EQ(unlike, 0) << unit;
    EXPECT_EQ(onColour.pixelColor(1, first.y() + 1), behind) << "around the frame the background shows";
    // The second column's line, and white half a unit before it, between two rows.
    const int line = chart.pixelOf(tone ? 250 : 5, tone ? -10 : 100)->toPoint().x();
    // A quarter of a unit below the top edge lies clear of the horizontal lines, so only the
    // vertical line can colour the pixel. With a unit of 20 that is 5 pixels down, and the white
    // pixel is 10 to the left of the line.
    const int between = first.y() + unit / 4;
    EXPECT_NE(onWhite.pixelColor(line, between), QColor(Qt::white)) << unit;
    EXPECT_EQ(onWhite.pixelColor(line - unit / 2, between), QColor(Qt::white)) << unit;
  }
}

// Row 0 is -5 dB and row 4 is 15 dB, so the rows are 5 dB apart. Each frequency column covers only
// a part of the levels: fr25 is filled by row 4, and fr1K is empty again in row 17.
TEST(HearingReportPattern, FillsItsColumnsByLevel) {
  const std::vector<TonePatternRow> rows = tonePattern(std::vector<QByteArray>(19, QByteArray("x")));
  ASSERT_EQ(rows.size(), 19u);
  EXPECT_EQ(rows[0].dB, -5);
  EXPECT_EQ(rows[0].pictures.keys().size(), 2) << "fr12 and fr2K";
  EXPECT_TRUE(rows[4].pictures.contains("fr25")) << "from 15 dB on";
  EXPECT_TRUE(rows[5].pictures.contains("fr50"));
  EXPECT_TRUE(rows[17].pictures.contains("fr8K"));
  EXPECT_FALSE(rows[17].pictures.contains("fr1K"));
}

}  // namespace
}  // namespace hearing
