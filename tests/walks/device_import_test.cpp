/*
 * Drives the desktop and the refraction window through their import menus with capture files made
 * on the spot, and checks what reaches the order, the contact lens order or the refraction entry.
 * For a device import the settings name the device and its file, answers for menu and dialog are
 * queued on user, and a click then starts the reading. Answers must be queued before the click
 * that needs them. A reading is first held in the window and reaches the database when that window
 * saves.
 */
#include "core/files.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/launcher.h"
#include "frame/contracts/optics.h"

namespace {

constexpr qint64 huber = 100001;
constexpr qint64 shownOrder = 100009;

/// A Humphrey record with the right eye's values; the left eye is always the same.
QByteArray humphrey(const char* sphere, const char* axis) {
  // The padding fixes the columns: counted from 0, the sphere begins at 17, the cylinder at 35 (17
  // + 18) and the axis at 42 (35 + 7). A value longer than its field would push the later ones
  // along.
  const QByteArray right = QByteArray("RIGHT").leftJustified(17, ' ') + QByteArray(sphere).leftJustified(18, ' ') +
                           QByteArray("-0.50").leftJustified(7, ' ') + axis;
  const QByteArray left = QByteArray("LEFT").leftJustified(17, ' ') + QByteArray("+1.00").leftJustified(18, ' ') +
                          QByteArray("-0.25").leftJustified(7, ' ') + "10";
  return "\x81!LA 360 SEQ\r\n" + right + "\r\n" + left + "\r\n\x04";
}

/// The desktop on Huber's open spectacle order, in edit mode.
class DeviceImportWalk : public WindowTest {
 protected:
  DeviceImportWalk() {
    oSettings.store(&Settings::CustomerId, int(huber));
    open(windows::launcher).within("startbutton").click("Kundenverwaltung");
    desk = window("desktop");
    desk.click("cmdaufedit");
  }
  Row<Auftrag> stored(qint64 lf_nr = shownOrder) { return session.find<Auftrag>(Auftrag::lf_nr == lf_nr).value(); }
  /// The desktop stores what was taken over when it leaves edit mode, and goes back into it.
  Row<Auftrag> saved() {
    // Works only from edit mode, because the same button toggles both ways; called outside it, the
    // first click would start editing and store nothing.
    desk.click("cmdaufedit");
    const Row<Auftrag> order = stored();
    desk.click("cmdaufedit");
    return order;
  }
  void fromOrderMenu(const QStringList& path) {
    user.willChoose(path);
    desk.click("cmdorder");
  }

  Screen desk;
};

/// Sphere, cylinder and axis at the offsets of the Nidek ARK-760A.
QByteArray ark760(const char* right, const char* left) {
  // The literal is split after \x01 because a hex escape takes in all hex digits that follow, and
  // the D of DRM would become part of it.
  return QByteArray(
             "\x01"
             "DRM\x02IDNIDEK/ARK-760\r\nOR") +
         right + "\r\nOL" + left + "\r\n\x04";
}

TEST_F(DeviceImportWalk, TheLensmeterGivesItsLastRecordIntoTheChosenPair) {
  const QString capture = dataPath("lensmeter.txt");
  const QByteArray last = humphrey("-2.25", "179.6");
  // Three different right spheres show which record is taken: the last, -2.25. Afterwards the
  // capture must hold that record alone.
  writeFileWhole(capture, humphrey("+1.00", "10") + humphrey("+2.00", "20") + last);
  oSettings.BrechSystem = "HUMPHREY LA 360";
  oSettings.BrechPath = capture;
  user.inDialog("dptpreview", [](Screen preview) {
    preview.picture("dptpreview");
    EXPECT_EQ(preview.text("lnR_sph"), "-2,25");
    EXPECT_EQ(preview.text("TxtR_ax2"), "179,60");
    // Corrects the reading in the dialog, so -2.50 is saved while the capture still says -2.25;
    // the cancelled import below relies on that difference.
    preview.type("txtR_sph", "-2,50");
    preview.click("übernehmen");
  });
  fromOrderMenu({"Scheitelbrechwertmesser einlesen"});
  EXPECT_EQ(readFile(capture), last);
  EXPECT_EQ(stored()[Auftrag::r_sph], 1.5_dec) << "pending until the desktop saves";
  const Row<Auftrag> order = saved();
  EXPECT_EQ(order[Auftrag::r_sph], -2.5_dec);
  EXPECT_EQ(order[Auftrag::r_cyl], -0.5_dec);
  // The order keeps whole degrees by cutting, 179.6 to 179, while the refraction entry further
  // down rounds the same reading to 180.
  EXPECT_EQ(order[Auftrag::r_ax], 179);
  EXPECT_EQ(order[Auftrag::l_sph], 1);
  EXPECT_EQ(order[Auftrag::r_pd], 31.5_dec);
  EXPECT_EQ(order[Auftrag::r2_sph], 0);
  EXPECT_EQ(desk.within("pageAuftrag").text("r_sph"), "-2,50");

  // If a cancelled dialog still handed over its values, the sphere would go back to the device's
  // -2.25.
  user.inDialog("dptpreview", [](Screen preview) { preview.click("Abbrechen"); });
  fromOrderMenu({"Scheitelbrechwertmesser einlesen"});
  EXPECT_EQ(saved()[Auftrag::r_sph], -2.5_dec);
}

TEST_F(DeviceImportWalk, WithoutACaptureFileNothingIsRead) {
  oSettings.BrechSystem = "HUMPHREY LA 360";
  oSettings.BrechPath = dataPath("missing.txt");
  // The dialog opens even though the file is missing, so an answer has to be queued for it;
  // cancelling leaves the stored 1.5.
  user.inDialog("dptpreview", [](Screen preview) {
    EXPECT_EQ(preview.text("lnR_sph"), "0,00") << "the empty values are offered for correction";
    preview.click("Abbrechen");
  });
  fromOrderMenu({"Scheitelbrechwertmesser einlesen"});
  EXPECT_THAT(user.told(), HasText("Gesuchte Datei ist nicht vorhanden!"));
  EXPECT_EQ(saved()[Auftrag::r_sph], 1.5_dec);
}

TEST_F(DeviceImportWalk, AnEarlierOrderBringsBothPairsAndTheShownOrderStays) {
  const Row<Auftrag> earlier = stored(100001);
  user.inDialog("dptpreview", [](Screen preview) {
    EXPECT_EQ(preview.text("TxtR_sph2"), "3,50");
    EXPECT_EQ(preview.text("txtVisbin2"), "1,00");
    preview.choose("optPaare", "beide Brillen");
    preview.click("übernehmen");
  });
  user.willChoose({EXISTORDER_LOC, formatDate(earlier[Auftrag::datum])});
  desk.click("Import");
  // saved() reads order 100009, so these values show that the copy went into the shown order and
  // not into the earlier one.
  const Row<Auftrag> order = saved();
  EXPECT_EQ(order[Auftrag::r_sph], 1.25_dec);
  EXPECT_EQ(order[Auftrag::r2_sph], 3.5_dec);
  EXPECT_EQ(order[Auftrag::l2_ax], 85);
  EXPECT_EQ(order[Auftrag::fer_naeh2], "Nähe");
  EXPECT_EQ(order[Auftrag::visus2], 1);
  EXPECT_THAT(desk.text("lblStinfo"), HasText("100009"));
}

TEST_F(DeviceImportWalk, BothPairsTakeTheAutorefractorsLastRecord) {
  const QString capture = dataPath("ark.txt");
  const QByteArray last = ark760("-1.00 -0.75  95", "-0.50 -0.25  80");
  // The older record has spheres of -9.00, so taking the wrong one would show up in both r_sph and
  // r2_sph.
  writeFileWhole(capture, ark760("-9.00 -0.75  95", "-9.00 -0.25  80") + last);
  std::tie(oSettings.AutoSystem, oSettings.AutoPath) = std::pair("NIDEK ARK-760A", capture);
  user.inDialog("dptpreview", [](Screen preview) {
    preview.choose("optPaare", "beide Brillen");
    preview.click("übernehmen");
  });
  fromOrderMenu({"Autorefraktometer einlesen"});
  const Row<Auftrag> order = saved();
  EXPECT_EQ(order[Auftrag::r_sph], -1);
  EXPECT_EQ(order[Auftrag::r2_sph], -1);
  EXPECT_EQ(order[Auftrag::l2_ax], 80);
  EXPECT_EQ(readFile(capture), last);
}

TEST_F(DeviceImportWalk, AContactLensOrderTakesTheCorneaWhenTicked) {
  // Static so that the lensOrder lambda, which captures only this, can still use it.
  static constexpr OrderRef lenses{OrderKind::ContactLenses, 1000001};
  desk.click("cmdaufedit");
  desk = open(windows::desktop, {huber, lenses});
  desk.click("cmdaufedit");
  QByteArray right(80, ' '), left(80, ' ');
  // Each replacement is as long as the text it overwrites, which keeps the later columns in place.
  // The sign has a column of its own: "-" at 5 and "2.00" at 6 together give the sphere -2.00.
  right.replace(0, 4, "R S ").replace(5, 1, "-").replace(6, 4, "2.00").replace(14, 5, "-0.50").replace(24, 3, "170");
  right.replace(35, 4, "7.60").replace(45, 4, "7.50");
  left.replace(0, 4, "L S ").replace(6, 4, "1.00").replace(35, 4, "7.70");
  const QString capture = dataPath("auto2.txt");
  writeFileWhole(capture, right + "\r\n" + left);
  std::tie(oSettings.AutoSystem, oSettings.AutoPath) = std::pair("AUTO 2", capture);
  user.inDialog("dptpreview", [](Screen preview) {
    EXPECT_TRUE(preview.isChecked("lchkKerato"));
    preview.click("übernehmen");
  });
  fromOrderMenu({"Autorefraktometer einlesen"});
  // Runs the query at each call, so the same expression gives 1.25 before the save and -2 after
  // it. saved() cannot serve here, as it reads an Auftrag row.
  const auto lensOrder = [this] { return session.find<Cauftrag>(Cauftrag::lf_nr == lenses.lf_nr).value(); };
  EXPECT_EQ(lensOrder()[Cauftrag::rs_1], 1.25_dec);
  desk.click("cmdaufedit");
  EXPECT_EQ(lensOrder()[Cauftrag::rs_1], -2);
  EXPECT_EQ(lensOrder()[Cauftrag::rc_1], -0.5_dec);
  EXPECT_EQ(lensOrder()[Cauftrag::ra_1], 170);
  EXPECT_EQ(lensOrder()[Cauftrag::re_h], 7.6_dec);
  EXPECT_EQ(lensOrder()[Cauftrag::re_v], 7.5_dec);
}

class RefractionImport : public WindowTest {
 protected:
  RefractionImport() { refractions = open(windows::prtrefraktion, {.kd_nr = huber, .refday_nr = "4"}); }
  Row<Prtrefday> entry(const QString& refday_nr = "4") {
    return session.find<Prtrefday>(Prtrefday::refday_nr == refday_nr).value();
  }
  void importLensmeter() {
    user.willChoose({"Scheitelbrechwertmesser"});
    refractions.click("Import");
  }

  Screen refractions;
};

TEST_F(RefractionImport, TheLensmeterWritesIntoTheShownEntryAndNothingWithoutAFile) {
  oSettings.BrechSystem = "HUMPHREY LA 360";
  oSettings.BrechPath = dataPath("missing.txt");
  importLensmeter();
  EXPECT_THAT(user.told(), HasText("Gesuchte Datei ist nicht vorhanden!"));
  EXPECT_EQ(entry()[Prtrefday::r_sph], 1.5_dec);
  EXPECT_EQ(entry()[Prtrefday::refart], "Subjektive Refraktion");

  // The reading stays pending in the shown entry: "zurück" shows the stored values again.
  oSettings.BrechPath = dataPath("lensmeter.txt");
  writeFileWhole(oSettings.BrechPath, humphrey("-2.25", "179.6"));
  importLensmeter();
  EXPECT_EQ(refractions.text("r_sph"), "-2,25");
  EXPECT_EQ(entry()[Prtrefday::r_sph], 1.5_dec) << "nothing is stored before the window saves";
  refractions.click("zurück");
  EXPECT_EQ(refractions.text("r_sph"), "+1,50");
  EXPECT_EQ(entry()[Prtrefday::r_sph], 1.5_dec);
  EXPECT_EQ(entry()[Prtrefday::refart], "Subjektive Refraktion");

  // The capture is written again so that the second import does not depend on what the first left
  // in it.
  writeFileWhole(oSettings.BrechPath, humphrey("-2.25", "179.6"));
  importLensmeter();
  refractions.click("speichern");
  EXPECT_EQ(entry()[Prtrefday::r_sph], -2.25_dec);
  EXPECT_EQ(entry()[Prtrefday::r_ax], 180);
  EXPECT_EQ(entry()[Prtrefday::l_sph], 1);
  // Entry 1 must keep its value, since the reading belongs to the shown entry 4 alone.
  EXPECT_EQ(entry("1")[Prtrefday::r_sph], 1.25_dec);
}

}  // namespace
