/*
 * Drives the shape windows through a simulated user and checks what they show and hand back.
 * ShapeChoice holds the stored shapes as they were before a test's own insertions, and its
 * choose() opens the dialog, runs the given steps and saves. PanelHost puts the frame parameter
 * panel into a form of a chosen name, so that the same panel can be compared under different
 * windows. Records a test adds are inserted before the window that needs them opens.
 */
#include "data/tables/optics/formtable.h"
#include "data/tables/optics/fsgdaten.h"
#include "data/tables/suppliers/linkfiles.h"
#include "driver/window_test.h"
#include "frame/contracts/optics.h"
#include "frame/form.h"
#include "optics/centration/rules/centration_opening.h"
#include "optics/centration/windows/frame_parameter_panel.h"
#include "optics/centration/windows/frame_pictures.h"

namespace optics {
namespace {

using T = Formtable;

class ShapeChoice : public WindowTest {
 protected:
  /// The sample shop's stored shapes, in their order.
  std::vector<Row<T>> shapes = session.rows<T>().all();

  windows::ShapeChoice choose(std::function<void(Screen)> steps) {
    // The steps have to be handed over before the dialog opens, because the call below returns
    // only with its answer. Saving is added here, so the steps must leave the window open.
    user.inDialog("formwahl", [steps](Screen window) {
      steps(window);
      window.click("speichern und zurück");
    });
    return DoFormRetVal(windows::formwahl, {50, 32}).value();
  }
  // Slots are 90 high, and the click goes 42 below the upper edge of its slot: slot 2 is hit at y
  // = 132.
  static void slot(Screen window, int number) { window.clickAt("shpSlots", {48, (number - 1) * 90 + 42}); }
};

TEST_F(ShapeChoice, AnswersTheHighlightedShapeWithItsSize) {
  // The tests index the shapes up to the third, so fewer must stop this one here.
  ASSERT_GE(shapes.size(), 3u);
  const windows::ShapeChoice second = choose([this](Screen window) {
    const Screen size = window.within("frmGroesse");
    // The size the dialog was opened with, written with a decimal comma.
    EXPECT_EQ(std::pair(size.text("Text1"), size.text("Text2")), std::pair(QString("50,00"), QString("32,00")));
    // The list beside the slots shows the shapes' details, row by row with the slots.
    EXPECT_EQ(window.within("Grid1").text("Text7"), shapes[0][T::formtext]);
    slot(window, 2);
  });
  EXPECT_EQ(second.recno, shapes[1].recno());
  // The size answered is that of the stored shape, not the 50 × 32 passed in.
  EXPECT_EQ(second.size, std::pair(shapes[1][T::formbreite].toDouble(), shapes[1][T::formhohe].toDouble()));

  // The highlight follows its shape when the slots move.
  const windows::ShapeChoice scrolled = choose([this](Screen window) {
    slot(window, 2);
    // Moves the list on by one row, so the second shape now stands where the first one was, and
    // the answer below must still be that shape.
    window.click("Command8");
    EXPECT_EQ(window.within("Grid1Row1").text("Text7"), shapes[1][T::formtext]);
    // With this box ticked the answer carries the shape but no size.
    window.tick("Check1");
  });
  EXPECT_EQ(scrolled.recno, shapes[1].recno());
  EXPECT_FALSE(scrolled.size);
}

TEST_F(ShapeChoice, ThePagesShowTheirGroupsOfDetails) {
  // The row has a name, a supplier and a text, so a field missing on a page is hidden by the page
  // and not for want of a value.
  session.insert(Row<T>{T::formname.to("Pichler"), T::formliefer.to("DANUBIA"), T::formtext.to("Kartei-Form")});
  choose([](Screen window) {
    const auto shown = [&window](const QString& text) { return window.within("Grid1Row1").isVisible(text); };
    // The page the window opens with shows both groups; the pages below show one of them or none.
    EXPECT_TRUE(shown("Text1") && shown("Text3"));
    const std::tuple<QString, bool, bool> pages[] = {
        {"Kartei", true, false}, {"Firmen", false, true}, {"Rund", false, false}};
    for (const auto& [page, cardIndex, suppliers] : pages) {
      window.page(page);
      EXPECT_EQ(std::pair(shown("Text1"), shown("Text3")), std::pair(cardIndex, suppliers)) << page;
    }
  });
}

TEST_F(ShapeChoice, WithdrawsTheChoiceWithItsHighlight) {
  // A record number of 0 in the answer means that no shape was chosen.
  const auto withdrawn = [this](std::function<void(Screen)> steps) { return choose(steps).recno; };
  // The second click on the highlighted slot takes the choice back.
  EXPECT_EQ(withdrawn([](Screen window) { slot(window, 2), slot(window, 2); }), 0);
  // Here the highlighted shape leaves the slots when the list moves on, whereas one in slot 2
  // would stay in view and stay chosen.
  EXPECT_EQ(withdrawn([](Screen window) { slot(window, 1), window.click("Command8"); }), 0);
  EXPECT_EQ(withdrawn([](Screen window) { slot(window, 1), window.page("Firmen"); }), 0);
  EXPECT_EQ(withdrawn([](Screen window) { slot(window, 6); }), 0);
}

TEST_F(ShapeChoice, ApproachHandsBackTheCurrentRow) {
  user.inDialog("formapproach", [](Screen window) {
    // The strip's slots are 96 wide, so this hits the third one, 45 from its left edge.
    window.clickAt("shpStrip", {96 * 2 + 45, 37});
    window.click("Form übernehmen");
  });
  // The answer is the shape's own number from its record, not the record number that the other
  // dialog gives.
  EXPECT_EQ(DoFormRetVal(windows::formapproach).value(), shapes[2][T::formlf_nr]);
}

TEST_F(ShapeChoice, APhotoRowIsTakenOnlyFromNoOtherOrder) {
  using L = Linkfiles;
  // This photo already carries the number of another order, 100002, so it must not be given to
  // 100099.
  session.insert(Row<L>{L::kd_nr.to(100004), L::lf_nr.to(100002), L::kurzname.to("Glasbild1")});
  EXPECT_FALSE(photoRow(session, 100004, 100099, Pair::First));
  // This one carries no order number. Its name differs from the usual writing in case and spaces
  // and must still be recognised, but only for the second pair.
  session.insert(Row<L>{L::kd_nr.to(100004), L::kurzname.to(" glasbild2 "), L::adxleft02.to(7)});
  EXPECT_FALSE(photoRow(session, 100004, 100099, Pair::First));
  const auto adopted = photoRow(session, 100004, 100099, Pair::Second);
  ASSERT_TRUE(adopted);
  // The adopted row now carries the number of the asking order and keeps its other values.
  EXPECT_EQ(std::pair((*adopted)[L::lf_nr], (*adopted)[L::adxleft02]), std::pair(qint64(100099), qint64(7)));
}

TEST(SidePictures, ShowTheTracedLensInItsPlace) {
  using enum SidePicture;
  // The traced lens takes the place of its own side, and the plain picture fills the other.
  EXPECT_EQ(sidePictures(Side::Right, false), std::pair(Plain, Right));
  EXPECT_EQ(sidePictures(Side::Left, false), std::pair(Left, Plain));
  EXPECT_EQ(sidePictures(Side::Right, true), std::pair(Plain, RightTilted));
  EXPECT_EQ(sidePictures(Side::Left, true), std::pair(LeftTilted, Plain));
  // Tilted is the upright lens turned by half a turn.
  Canvas canvas("probe", {80, 60});
  const QRectF place(0, 0, 80, 60);
  drawSidePicture(canvas, "upright", place, Left);
  drawSidePicture(canvas, "tilted", place, LeftTilted);
  const QPolygonF upright = canvas.find("upright")->points, tilted = canvas.find("tilted")->points;
  // The loop below reads both lists by one index, so unequal lengths must end the test first.
  ASSERT_EQ(upright.size(), tilted.size());
  // Subtracting from (80, 60) is half a turn about (40, 30): (10, 5) becomes (70, 55).
  for (int k = 0; k < upright.size(); ++k) EXPECT_EQ(tilted[k], QPointF(80, 60) - upright[k]);
}

/// Any window with a centration record can hold the frame parameter panel.
class PanelHost : public Form {
 public:
  PanelHost(const QString& name, qint64 lf_nr) : Form({.name = name}) {
    // The panel works on the cursor it is given, so the filter for the one record is set before
    // the panel is built.
    const Cursor<Fsgdaten> record = session().fileselect<Fsgdaten>();
    record.setFilter(Fsgdaten::lf_nr == lf_nr);
    setContent(new FrameParameterPanel(session(), record));
  }
};

TEST_F(ShapeChoice, ThePanelServesAnyHost) {
  // One record serves all the hosts below; its shape number 2 is what the click on a picture later
  // replaces.
  session.insert(Row<Fsgdaten>{Fsgdaten::lf_nr.to(900001), Fsgdaten::formnum.to(2), Fsgdaten::fsgink.to(7)});
  // The frame window of the stock shows no angles.
  for (const auto& [name, anglesShown] : {std::pair("wFassungsauswahl", false), std::pair("wFormenerfassen", true)}) {
    (new PanelHost(name, 900001))->open();
    Screen host = window(name);
    EXPECT_EQ(host.isVisible("txtFsgINK"), anglesShown) << name;
    EXPECT_EQ(host.isVisible("txtFsgSBW"), anglesShown) << name;
    EXPECT_TRUE(host.isVisible("txtFsgAZG"));
    host.close();
  }
  (new PanelHost("wFormenerfassen", 900001))->open();
  // The two windows of the loop are closed, so this name finds the host opened last.
  Screen host = window("wFormenerfassen");
  host.click("cmdForm");
  host.click("cmdForm5");
  // A click on the arrow hands the marked shape over.
  host.clickAt("imgFormen", {14, 4 * 32 + 16});
  // The rows of pictures are 32 high; the click at y = 144 falls in the fifth, so the number
  // changes from 2 to 5.
  EXPECT_EQ(host.text("txtFormnum"), "5");
  EXPECT_FALSE(host.isVisible("contfsgAnNahe1"));
  // The answer must be ready before close(), which asks its question at once.
  user.willAnswer("Nein");
  host.close();
}

}  // namespace
}  // namespace optics
