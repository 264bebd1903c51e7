/*
 * Drives the centration window, and the shape capture window it opens, by simulated clicks, drags
 * and typing on one customer's order. The tests hand their steps to the fixture, which registers
 * them for the dialog and then presses the button on the order page; the steps run while the
 * dialog is open, and the code after the call reads what it left in the database. Drawings are
 * checked through their named marks. Within a test the dialogs build on each other, since a later
 * one starts from what an earlier one stored.
 */
#include <cmath>

#include <QTemporaryDir>
#include "core/files.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/installation/open_shop.h"
#include "data/tables/optics/formtable.h"
#include "data/tables/optics/fsgdaten.h"
#include "data/tables/orders/auffssg.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/suppliers/bestell.h"
#include "data/tables/suppliers/linkfiles.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "optics/centration/windows/canvas.h"

namespace {

using F = Fsgdaten;
using optics::Canvas;

// The same numbers stand as text in the tracer's JOB line and in the picture file names below, so
// a change here must be made there too.
constexpr qint64 customer = 100009, order = 100012;

/// A tracer file with both lenses: an ellipse of 52 × 40 mm.
QString tracerFile() {
  // The values are hundredths of a millimetre: half axes of 2600 and 2000 give a frame 52 mm wide
  // and 40 mm high, the size the tests expect to read back.
  QStringList lines{"REQ=FIL", "JOB=\"100012\""};
  for (const QString side : {"R", "L"}) {
    lines << "TRCFMT=1;1024;E;" + side + ";F";
    QStringList radii;
    for (int i = 1; i <= 1024; ++i) {
      const double angle = 2 * M_PI * i / 1024;
      // The polar form of an ellipse gives the radius at each angle. A quarter turn, i = 256,
      // gives 2000; the full turn, i = 1024, gives 2600. Values are padded to four digits.
      radii << QString("%1").arg(std::lround(1 / std::hypot(std::cos(angle) / 2600, std::sin(angle) / 2000)), 4, 10,
                                 QChar('0'));
      // The comma keeps both steps under the one condition, and the line is joined before the list
      // is emptied. As 1024 is a multiple of 8, each side ends with 128 full lines and no radius
      // is left over.
      if (radii.size() == 8) lines << "R=" + radii.join(';'), radii.clear();
    }
  }
  return lines.join("\r\n");
}

class Centration : public WindowTest {
 protected:
  Centration() {
    // Read back in the window as width 52, height 40 and bridge 18.
    session.rows<Auffssg>(Auffssg::lf_nr == order).update({Auffssg::f1boxing.to("52/40-18")});
    // The window shows 65/70 as 65 and the difference, 5.
    session.rows<Bestell>(Bestell::lf_nr == order && Bestell::brille == 1)
        .update({Bestell::rdurchm.to("65/70"), Bestell::ldurchm.to("65/70")});
    desktop_ = open(windows::desktop, {customer});
  }

  // Throws with the mark's name instead of dereferencing null, so a misspelt name is told in the
  // failure. The reference leads into the canvas; steps that compare before and after copy the
  // rectangle or line first.
  static const Canvas::Mark& mark(const Screen& window, const QString& name) {
    const Canvas::Mark* found = window.get<Canvas>("shpZeichnung").find(name);
    if (!found) throw std::runtime_error(("no mark " + name).toStdString());
    return *found;
  }
  // Pixels per millimetre, taken from the drawn width of the right lens. It holds only while the
  // frame is 52 mm wide: 208 pixels give a scale of 4.
  static double scaleOf(const Screen& window) { return mark(window, "Shape1").rect.width() / 52; }
  // Rounded to a whole pixel, as the mouse can only press there.
  static QPoint centreOf(const Screen& window, const QString& name) {
    return mark(window, name).rect.center().toPoint();
  }

  // The steps are registered before the click, because the click opens the dialog that they serve.
  void centration(std::function<void(Screen)> steps) {
    user.inDialog("zentrierdaten", std::move(steps));
    desktop_.within("pageAuftrag").click("cmdZentrier1");
  }

  Screen desktop_;
};

TEST_F(Centration, MeasuresOnThePhotoAndHandsTheValuesToTheOrder) {
  centration([](Screen window) {
    EXPECT_TRUE(window.widget()->window()->windowTitle().contains("Formenwahl"));
    EXPECT_EQ(std::tuple(window.text("spFsgBreite"), window.text("spFsgHohe"), window.text("spFsgAzG")),
              std::tuple("52,0", "40,0", "18,0"));
    EXPECT_EQ(std::tuple(window.text("Spinner4"), window.text("Spinner3"), window.text("Optiongroup2"),
                         window.text("Optiongroup1")),
              std::tuple("65", "5", "andere", "andere"));
    EXPECT_NEAR(scaleOf(window), 4, 1e-9);
    window.click("chkSteg");
    // At 4 pixels per millimetre the bridge is 72 pixels long, and two lenses with the bridge
    // between them are 488.
    EXPECT_NEAR(mark(window, "Line3").line.length(), 18 * 4, 1e-9);
    EXPECT_NEAR(mark(window, "Line8").line.length(), (2 * 52 + 18) * 4, 1e-9);
    for (int number = 1; number <= 10; ++number) EXPECT_TRUE(mark(window, QString("Line%1").arg(number)).visible);
    window.picture("centration-bridge");
    window.click("chkSteg");
    // The first cross of the ruler goes 20 pixels to the left.
    window.click("chkBildmass");
    window.drag("shpZeichnung", {200, 31}, {180, 31});
    window.click("speichern und verlassen");
  });
  centration([](Screen window) {
    // The ruler's 60 mm spanned 240 pixels at the scale of 4. With its left cross moved out by 20
    // they span 260, so the scale saved by the first dialog is now about 4.33.
    EXPECT_NEAR(scaleOf(window), 260.0 / 60, 1e-9);
    const double top = mark(window, "Shape1").rect.top();
    window.click("chkMovePic");
    EXPECT_EQ(window.text("chkMovePic"), "click to save");
    // This drag goes 5 pixels down, yet the frame's top is expected to move only by the three key
    // presses that follow.
    window.drag("shpZeichnung", {600, 380}, {610, 385});
    for (int step = 0; step < 3; ++step) window.press("shpZeichnung", Qt::Key_Down);
    // The space bar leaves the move mode as the switch does.
    window.press("shpZeichnung", Qt::Key_Space);
    EXPECT_EQ(mark(window, "Shape1").rect.top(), top + 3);
    EXPECT_EQ(window.text("chkMovePic"), "click to move");
    window.close();
  });
  // The window was closed without its save button, and the shift is expected in the record all the
  // same. The lens is 173.33 pixels high, so 294 - 323.33 rounds to -29, and the three key presses
  // make it -26.
  EXPECT_EQ(session.find<F>(F::lf_nr == order).value()[F::toptogeth], std::lround(294 - (150 + 40 * 260.0 / 60)) + 3);

  centration([](Screen window) {
    const double scale = scaleOf(window);
    window.type("spiPDR", "32");
    window.type("spiEHR", "20");
    const QRectF right = mark(window, "Shape1").rect, left = mark(window, "Shape2").rect;
    const QPointF fitting = mark(window, "shpCircleR").rect.center();
    // The distance is measured from the middle between the lenses, the height from the lens's
    // lower edge: 32 mm and 20 mm are about 138.7 and 86.7 pixels here.
    EXPECT_NEAR((right.right() + left.left()) / 2 - fitting.x(), 32 * scale, 1e-6);
    EXPECT_NEAR(right.bottom() - fitting.y(), 20 * scale, 1e-6);
    EXPECT_EQ(window.text("txtpdrkorr"), "32,00");
    const QPoint from = centreOf(window, "shpCircleR");
    // At 260 pixels for 60 mm, 13 pixels are 3 mm. Going left widens the distance from 32 to 35,
    // going up raises the height from 20 to 23.
    window.drag("shpZeichnung", from, from - QPoint(13, 13));
    EXPECT_EQ(std::pair(window.text("spiPDR"), window.text("spiEHR")), std::pair(QString("35,0"), QString("23,0")));

    window.click("cmdWeiter");
    EXPECT_FALSE(mark(window, "imgAdjust").visible);
    window.picture("centration-parameters");
    // A copy, since the next entry redraws the line in the canvas.
    const QLineF tiltBefore = mark(window, "linInk1").line;
    window.type("spiVOR", "20");
    EXPECT_NE(mark(window, "linInk1").line, tiltBefore);

    window.click("cmdWeiter");
    window.choose("Optiongroup6", "Gleitsicht");
    window.choose("Optiongroup7", "kurz");
    EXPECT_EQ(std::pair(window.text("Spinner7"), window.text("Spinner22")),
              std::pair(QString("12,0"), QString("12,0")));
    EXPECT_TRUE(mark(window, "shpCircle3").visible && mark(window, "shpCircle4").visible);
    const QPoint near = centreOf(window, "shpCircle3");
    // Dragging the near circle changes the same two fields: 13 pixels to the right take the 3 mm
    // off again, from 35 to 32.
    window.drag("shpZeichnung", near, near + QPoint(13, 13));
    EXPECT_EQ(std::pair(window.text("spiPDR"), window.text("spiEHR")), std::pair(QString("32,0"), QString("20,2")));
    window.picture("centration-progressive");

    window.choose("Optiongroup6", "Bifokal");
    window.choose("Optiongroup8", "gewölbt");
    window.choose("Combo2", "26");
    EXPECT_TRUE(mark(window, "bifo1").visible);
    EXPECT_EQ(mark(window, "bifo1").pen.color(), QColor(255, 255, 0));
    window.picture("centration-bifocal");

    window.choose("Optiongroup2", "70");
    window.choose("Optiongroup1", "5");
    const QRectF lens = mark(window, "shpCircle1").rect;
    // A lens of 70 mm is about 303.3 pixels wide at this scale.
    EXPECT_NEAR(lens.width(), 70 * scale, 1e-6);
    EXPECT_NEAR(mark(window, "shpMitVer1").line.x1() - lens.center().x(), 1.25 * scale, 1e-6);

    window.click("cmdMoreorclose");
    EXPECT_EQ(window.text("cmdMoreorclose"), "close");
    EXPECT_TRUE(window.isVisible("txtLiefer"));
    window.click("cmdMoreorclose");
    EXPECT_FALSE(window.isVisible("txtLiefer"));
    window.click("chkKastenRahmen");
    window.click("chkKastenRahmen");
    EXPECT_FALSE(mark(window, "Shape1").visible);
    window.click("speichern und verlassen");
  });
  const Row<F> stored = session.find<F>(F::lf_nr == order).value();
  // The first two values come from the last drag, 70 and 5 from the option groups, and 20 is what
  // was typed into spiVOR.
  EXPECT_EQ(std::tuple(stored[F::fsgpdr], stored[F::fsgehr], stored[F::diar], stored[F::diardez], stored[F::fsgink]),
            std::tuple(32, 20.2_dec, 70, 5, 20));
  // The height is compared by its leading number, so further text in that field of the order does
  // not matter.
  const Row<Auftrag> shown = session.find<Auftrag>(Auftrag::lf_nr == order).value();
  EXPECT_EQ(std::pair(shown[Auftrag::r_pd], leadingNumber(shown[Auftrag::r_fth])), std::pair(32_dec, 20.2_dec));
}

// A pair's photo row is decided where it is stored: a row that another desk stored for the pair meanwhile is taken,
// not made twice, and a free row of the customer that another desk's order took meanwhile stays that order's.
TEST_F(Centration, APhotoRowThatAnotherDeskStoredOrTookMeanwhileIsNotMadeTwiceNorTakenAway) {
  using L = Linkfiles;
  constexpr qint64 otherOrder = 100099;
  const auto photoRows = [&] { return session.rows<L>(L::kd_nr == customer && L::kurzname == "Glasbild1").all(); };
  // Works through a database connection and session of its own, apart from the test's, as a second
  // workstation would.
  const auto atAnotherDesk = [](const std::function<void(Session&)>& work) {
    const auto database = openShopDatabase();
    Session other{*database};
    work(other);
  };
  session.rows<L>(L::kd_nr == customer).remove();
  centration([&](Screen window) {
    // Runs while the window is already open, so the row appears between opening and saving.
    atAnotherDesk([](Session& other) {
      other.insert(Row<L>{L::kd_nr.to(customer), L::lf_nr.to(order), L::kurzname.to("Glasbild1"),
                          L::linkfile.to("measure_100009_100012_1.JPG")});
    });
    window.click("speichern und verlassen");
  });
  ASSERT_EQ(photoRows().size(), 1u) << "A pair has one photo row.";
  EXPECT_NE(photoRows()[0][L::adxleft02], 0) << "It holds the calibration stored here.";

  session.rows<L>(L::kd_nr == customer).remove();
  // A free row: it names the customer but no order, so it could be taken for this pair until the
  // other desk claims it.
  session.insert(Row<L>{L::kd_nr.to(customer), L::kurzname.to("Glasbild1")});
  centration([&](Screen window) {
    atAnotherDesk([&](Session& other) { other.rows<L>(L::kd_nr == customer).update({L::lf_nr.to(otherOrder)}); });
    window.click("speichern und verlassen");
  });
  const auto rows = photoRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(std::pair(rows[0][L::lf_nr], rows[1][L::lf_nr]), std::pair(otherOrder, order))
      << "The free row stays the other order's, and this order's photo has a row of its own.";
}

// Going back after mere typing leaves no record. Opening the capture window makes one at once, and
// it remains although the user then leaves by the same button.
TEST_F(Centration, StoresARecordOnlyWhenTheUserSavesOrCapturesTheShape) {
  centration([](Screen window) {
    window.type("spiPDR", "31");
    window.click("zurück");
  });
  EXPECT_FALSE(session.find<F>(F::lf_nr == order));
  centration([&](Screen window) {
    user.inDialog("formenerfassen", [&](Screen capture) {
      // The capture window finds the record that the centration window has just made.
      EXPECT_EQ(Session().find<F>(F::lf_nr == order).value()[F::fsgbreite], 52);
      capture.close();
    });
    window.click("cmdFormen");
    window.click("zurück");
  });
  EXPECT_TRUE(session.find<F>(F::lf_nr == order));
}

TEST_F(Centration, CapturesAndStoresTheFrameShape) {
  const QTemporaryDir folder;
  const QString tracer = folder.filePath("frame.txt");
  writeFileWhole(tracer, tracerFile().toLatin1());
  // Nests the two dialogs: the capture steps are registered inside the centration steps, before
  // the button that opens the capture window. Holding them by reference is sound because the
  // dialogs are done before the call returns.
  const auto capture = [&](std::function<void(Screen)> steps) {
    centration([&](Screen window) {
      user.inDialog("formenerfassen", steps);
      window.click("cmdFormen");
      window.close();
    });
  };
  QImage frame(120, 60, QImage::Format_RGB32);
  frame.fill(Qt::darkGray);
  // The name carries customer and order, and the file must exist before the capture window is
  // asked to show it.
  ASSERT_TRUE(frame.save(dataPath("zelto\\bilder\\Form_100009_100012_1.JPG"), "JPG"));
  capture([&](Screen window) {
    const auto shapeMark = [&](const QString& name) { return *window.get<Canvas>("shpMain").find(name); };
    window.click("Tscommandbutton1");
    ASSERT_TRUE(shapeMark("imgForm").visible && shapeMark("shpBildmove").visible);
    EXPECT_EQ(shapeMark("imgForm").rect, QRectF(20, 20, 120, 60));
    // Dragged by its handle, whose corner goes to the pointer; the picture hangs from the handle's middle.
    window.drag("shpMain", QPoint(140, 20), QPoint(200, 50));
    // The handle reaches 7 pixels from its middle, so a corner at 200, 50 puts the middle at 207,
    // 57. That is the picture's upper right corner, and with a width of 120 its left edge lies at
    // 87.
    EXPECT_EQ(shapeMark("shpBildmove").rect.center(), QPointF(207, 57));
    EXPECT_EQ(shapeMark("imgForm").rect, QRectF(87, 57, 120, 60));
    window.click("Tscommandbutton1");
    EXPECT_FALSE(shapeMark("imgForm").visible || shapeMark("shpBildmove").visible);
    window.click("cmdNew");
    const QPoint clicks[] = {{150, 100}, {210, 80},  {290, 85},  {360, 120},
                             {350, 250}, {280, 290}, {200, 285}, {120, 220}};
    for (const QPoint& at : clicks) window.clickAt("shpMain", at);
    // The same button starts and ends the drawing; its caption returns to "neu" once the outline
    // of eight points is finished.
    window.click("cmdNew");
    EXPECT_EQ(window.text("cmdNew"), "neu");
    window.picture("capture-clicked");
    window.type("spFsgBreite", "52");
    EXPECT_EQ(window.text("spFsgBreite"), "52,00");
    window.type("txtFormtext", "Eigene Form");
    window.type("txtFormliefer", "DANUBIA");
    window.click("cmdFormSave");
    window.click("speichern und zurück");
  });
  const Row<Formtable> shape = session.rows<Formtable>(Formtable::formtext == "Eigene Form").first().value();
  // Four bytes stand before the points and each clicked point takes four: 36 bytes for eight.
  EXPECT_EQ(std::tuple(shape[Formtable::datasource], shape[Formtable::formseite], shape[Formtable::formdaten].size()),
            std::tuple("SELF-MADE", "R+L", 4 + 4 * 8));

  capture([&](Screen window) {
    user.inDialog("formapproach", [](Screen approach) {
      EXPECT_EQ(approach.grid("grdFormen").rows().size(), 5);
      approach.click("Form übernehmen");
    });
    window.click("cmdApproach");
    // The file is named in advance, because the click asks for it.
    user.willChooseFile(tracer);
    window.click("cmdGetRacer");
    EXPECT_EQ(window.text("lblTracerOrAn"), "Tracerform rechts");
    // The tracer's half axis of 26 mm yields the width of 52 in both fields, shown with two
    // decimals in one and one in the other.
    EXPECT_EQ(std::pair(window.text("spFsgBreite"), window.text("txtfsgkbreite")),
              std::pair(QString("52,00"), QString("52,0")));
    window.choose("Tsoptiongroup1", "links");
    window.choose("Tsoptiongroup2", "gekippt");
    EXPECT_EQ(window.text("lblTracerOrAn"), "Tracerform links");
    // The tilted view shows the left lens turned in its first place; the upright places are hidden.
    const Canvas& sides = window.get<Canvas>("Tsimages");
    EXPECT_FALSE(sides.isShown("Tsimage1") || sides.isShown("Tsimage2"));
    EXPECT_TRUE(sides.isShown("Tsimage3") && sides.isShown("Tsimage4"));
    EXPECT_EQ(sides.find("Tsimage3text")->text, "L");
    EXPECT_EQ(sides.find("Tsimage4text")->text, "");
    window.picture("capture-tracer");
    window.click("cmdForm");
    window.click("cmdForm3");
    window.picture("capture-picker");
    window.click("cmdOkay");
    window.choose("combofa_mat", "Metall");
    window.click("speichern und zurück");
  });
  const Row<F> stored = session.find<F>(F::lf_nr == order).value();
  // The size comes from the tracer file, 3 from the picture picked with cmdForm3, and "ME" is how
  // the choice "Metall" is stored.
  EXPECT_EQ(std::tuple(stored[F::formfdaten].size(), stored[F::fsgkbreite], stored[F::fsgkhohe], stored[F::tracornahe],
                       stored[F::formnum], stored[F::fa_mat]),
            std::tuple(2564, 52, 40, "T", 3, "ME"));
}

}  // namespace
