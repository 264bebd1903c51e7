/*
 * Feeds made-up device results to two import menus, the order's on the desktop and the one in the
 * refraction window, and checks the stored rows, the files and the messages. Settings name the
 * device and the place of its files, answers are queued on user, and the menu click starts the
 * import. Where the values rest differs: order readings wait until the desktop leaves edit mode, a
 * combined Visionix result is stored at once as a new entry, and the Tonoref fills the current
 * entry, which waits for "speichern".
 */
#include <QDir>

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/devices/peripherie.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/optics/prttopo.h"
#include "data/tables/orders/auftrag.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/launcher.h"
#include "frame/contracts/optics.h"

namespace {

constexpr qint64 huber = 100001;
constexpr qint64 shownOrder = 100009;

/// A folder of device files below the data folder, made empty.
QString deviceFolder(const QString& name) {
  // Emptied first because two tests share the folder "visionix", and a file left by one could be
  // taken for a result by the other. The trailing slash lets callers append a file name directly.
  const QString folder = dataPath(name);
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  return folder + "/";
}

/// Huber's open spectacle order on the desktop, in edit mode, with its order menu.
class DeviceReadersOnOrder : public WindowTest {
 protected:
  DeviceReadersOnOrder() {
    oSettings.store(&Settings::CustomerId, int(huber));
    open(windows::launcher).within("startbutton").click("Kundenverwaltung");
    desk = window("desktop");
    desk.click("cmdaufedit");
  }
  Row<Auftrag> stored() const { return session.find<Auftrag>(Auftrag::lf_nr == shownOrder).value(); }
  /// The desktop stores what was taken over when it leaves edit mode, and goes back into it.
  Row<Auftrag> saved() {
    desk.click("cmdaufedit");
    const Row<Auftrag> order = stored();
    desk.click("cmdaufedit");
    return order;
  }
  // Takes over the reading unchanged; both answers must be queued before the click that starts the
  // import.
  void readFromOrderMenu(const QString& entry) {
    user.inDialog("dptpreview", [](Screen preview) { preview.click("übernehmen"); });
    user.willChoose({entry});
    desk.click("cmdorder");
  }

  Screen desk;
};

TEST_F(DeviceReadersOnOrder, ADeviceRowCutsTheLastMeasurementAndAMissingEyeReadsZero) {
  using P = Peripherie;
  // Positions count from 0 at the start of the mark, which is included. In "R:-0.75  -0.25  12"
  // the sphere is the six characters from 2, the cylinder the six from 9, and the axis starts at
  // 16.
  session.insert(Row<P>{P::name.to("PRUEFGERAET 7"), P::suchstr.to("#FV2"), P::rsphstr.to("R:"), P::rsphdat.to(2),
                        P::rsphlang.to(6), P::rcylstr.to("R:"), P::rcyldat.to(9), P::rcyllang.to(6), P::raxstr.to("R:"),
                        P::raxdat.to(16), P::raxlang.to(3), P::lsphstr.to("L:"), P::lsphdat.to(2), P::lsphlang.to(6)});
  const QString capture = dataPath("focovista.txt");
  // The first measurement has a left eye and the last has none, so l_sph must read 0 and not the
  // +3.00 of the earlier one.
  writeFileWhole(capture, "#FV2\r\nR:+3.00  -1.00  45\r\nL:+3.00\r\n#FV2\r\nR:-0.75  -0.25  12\r\n");
  // Written in small letters while the row has capitals: the device is found regardless of case.
  oSettings.BrechSystem = "pruefgeraet 7";
  oSettings.BrechPath = capture;
  readFromOrderMenu("Scheitelbrechwertmesser einlesen");
  const Row<Auftrag> order = saved();
  EXPECT_EQ(order[Auftrag::r_sph], -0.75_dec);
  EXPECT_EQ(order[Auftrag::r_cyl], -0.25_dec);
  EXPECT_EQ(order[Auftrag::r_ax], 12);
  EXPECT_EQ(order[Auftrag::l_sph], 0);
}

TEST_F(DeviceReadersOnOrder, ThePhoropterGivesTheHuvitzExportsLastLine) {
  QList<QByteArray> line(60, "\"\"");
  // Fields are counted from 0: 48 to 50 are the right sphere, cylinder and axis, 52 the prism with
  // its base, 54 the left sphere. "I1.50" splits into r_pris 1.5 and r_bas "IN".
  line[48] = "-1.75", line[49] = "-0.50", line[50] = "85", line[52] = "\"I1.50\"", line[54] = "+0.25";
  QList<QByteArray> older = line;
  older[48] = "-6.00";
  const QString folder = deviceFolder("huvitz");
  writeFileWhole(folder + "CDR_20260317.CSV", older.join(',') + "\r\n" + line.join(',') + "\r\n");
  std::tie(oSettings.PhorSystem, oSettings.PhorPath) = std::pair("HUVITZ CDR-3100", folder);
  user.inDialog("dptpreview", [](Screen preview) {
    preview.picture("dptpreview_huvitz");
    preview.click("übernehmen");
  });
  user.willChoose({"Phoropter einlesen"});
  desk.click("cmdorder");
  const Row<Auftrag> order = saved();
  EXPECT_EQ(order[Auftrag::r_sph], -1.75_dec);
  EXPECT_EQ(order[Auftrag::r_ax], 85);
  EXPECT_EQ(order[Auftrag::r_pris], 1.5_dec);
  EXPECT_EQ(order[Auftrag::r_bas], "IN");
  EXPECT_EQ(order[Auftrag::l_sph], 0.25_dec);

  // The dialog still opens when the folder is missing, so it has to be answered; the earlier -1.75
  // stays stored.
  oSettings.PhorPath = folder + "fehlt";
  user.inDialog("dptpreview", [](Screen preview) { preview.click("Abbrechen"); });
  user.willChoose({"Phoropter einlesen"});
  desk.click("cmdorder");
  EXPECT_THAT(user.told(), HasText("ist nich vorhanden."));
  EXPECT_EQ(stored()[Auftrag::r_sph], -1.75_dec);
}

/// Huber's refraction window, whose "Import" menu reads the devices into the refraction entries.
class DeviceReadersInRefraction : public WindowTest {
 protected:
  DeviceReadersInRefraction() { refraction = open(windows::prtrefraktion, {huber}); }
  void importFrom(const QString& device) {
    user.willChoose({device});
    refraction.click("Import");
  }
  // Builds a new query at each call, so count() and last() see the table as it is then, before or
  // after an import.
  Query<Prtrefday> entries() const { return session.rows<Prtrefday>(Prtrefday::kd_nr == huber); }

  Screen refraction;
};

// Right eye only: a refraction, a pressure of 15.5 and a radius of 7.85, which the tests look for
// in separate columns.
const QByteArray visionixResult =
    "<optic><optometry><company>Visionix</company><model_name>VX120</model_name><objective_mesurement>"
    "<measure_WF><wf_right><Photopic><sphere>-1.25</sphere><cylinder>-0.50</cylinder><axis>176</axis></Photopic>"
    "</wf_right></measure_WF><TONO><tono_right><average>15.5</average></tono_right></TONO>"
    "<measure_TOPO><topo_right><sim_k><K1><radius unit=\"mm\">7.85</radius></K1></sim_k></topo_right>"
    "</measure_TOPO></objective_mesurement></optometry></optic>";

TEST_F(DeviceReadersInRefraction, AVisionixResultBecomesAnEntryWithItsTopometryAndPictures) {
  const QString folder = deviceFolder("visionix");
  writeFileWhole(folder + "Huber_Franz_20260317.xml", visionixResult);
  writeFileWhole(folder + "export1_Huber_Franz_R.JPG", "right picture");
  writeFileWhole(folder + "export1_Huber_Franz_100001_L.JPG", "left picture");
  // The window stands on Huber's newest entry; the new one belongs to its order, and so do its pictures' names.
  const qint64 order = entries().last().value()[Prtrefday::lf_nr];
  // Takes the name the new right picture would get, so the import has to fall back to the suffix
  // "_2" and leave the earlier file as it was.
  const QString earlier = QString("100001_%1_20260317_100000_R").arg(order);
  QDir().mkpath(programPath() + "/../images/TOPO");
  writeFileWhole(programPath() + "/../images/TOPO/" + earlier + ".JPG", "an earlier reading");
  std::tie(oSettings.KombiSystem, oSettings.KombiUrl) = std::pair("VISIONIX VX120", folder);
  const qint64 before = entries().count();
  user.willAnswer("Ja");
  importFrom("Kombisystem");
  refraction.picture("refraction_after_visionix");
  EXPECT_THAT(user.told(), HasText("korrekt importiert. Soll die Importdatei jetzt gelöscht werden?"));
  // Stops the test on failure, because the lines after it read the last entry as the imported one.
  ASSERT_EQ(entries().count(), before + 1);
  const Row<Prtrefday> entry = entries().last().value();
  EXPECT_EQ(entry[Prtrefday::refart], "Objektive Refraktion");
  EXPECT_EQ(entry[Prtrefday::r_sph], -1.25_dec);
  EXPECT_EQ(entry[Prtrefday::r_druck], "15,5");
  EXPECT_EQ(entry[Prtrefday::lf_nr], order);
  const Row<Prttopo> topometry = session.rows<Prttopo>(Prttopo::kd_nr == huber).last().value();
  EXPECT_EQ(topometry[Prttopo::refday_nr], entry[Prtrefday::refday_nr]);
  EXPECT_EQ(topometry[Prttopo::re_h], 7.85_dec);
  EXPECT_EQ(topometry[Prttopo::re_img], "..\\Images\\Topo\\" + earlier + "_2.JPG");
  // The stored path uses backslashes and other capitals than the folder created above; resolvePath
  // turns it into one that can be opened.
  EXPECT_EQ(readFile(resolvePath(topometry[Prttopo::re_img])), "right picture");
  EXPECT_EQ(readFile(resolvePath("..\\Images\\Topo\\" + earlier + ".JPG")), "an earlier reading");
  EXPECT_EQ(readFile(resolvePath(topometry[Prttopo::li_img])), "left picture");
  EXPECT_FALSE(QFile::exists(folder + "Huber_Franz_20260317.xml"));
  EXPECT_TRUE(QFile::exists(folder + "export1_Huber_Franz_R.JPG"));
}

TEST_F(DeviceReadersInRefraction, AnotherSurnameOrNoXmlWritesNothing) {
  const QString folder = deviceFolder("visionix");
  // The name contains "huber_Franz" and the content is a valid result, so only a comparison of the
  // whole surname keeps it out.
  writeFileWhole(folder + "Oberhuber_Franz_1.xml", visionixResult);
  std::tie(oSettings.KombiSystem, oSettings.KombiUrl) = std::pair("VISIONIX", folder);
  const qint64 before = entries().count();
  user.willChooseFile("");
  importFrom("Kombisystem");
  writeFileWhole(folder + "Huber_Franz_2.xml", "not a result");
  // Leaves the unreadable file as the only candidate for the second import.
  QFile::remove(folder + "Oberhuber_Franz_1.xml");
  importFrom("Kombisystem");
  EXPECT_THAT(user.told(), HasText("keine lesbare Ergebnisdatei"));
  EXPECT_EQ(entries().count(), before);
  EXPECT_FALSE(session.rows<Prttopo>(Prttopo::kd_nr == huber && Prttopo::re_h == 7.85_dec).exists());
  EXPECT_TRUE(QFile::exists(folder + "Huber_Franz_2.xml"));
}

TEST_F(DeviceReadersInRefraction, TheTonorefThreeFillsTheCurrentEntryWithItsNotes) {
  const QString folder = deviceFolder("tonoref");
  writeFileWhole(folder + "result.xml",
                 "<Data><Date>2026-03-17</Date><Time>09:30:00</Time><PD><PDList No=\"1\"><FarPD>62.0</FarPD>"
                 "</PDList></PD><R><AR><ARMedian><Sphere>-1.25</Sphere><Cylinder>-0.50</Cylinder><Axis>175.6</Axis>"
                 "</ARMedian></AR><NT><CorrectedIOP><Corrected><mmHg>+15.5</mmHg></Corrected></CorrectedIOP></NT>"
                 "</R></Data>");
  std::tie(oSettings.KombiSystem, oSettings.KombiUrl) = std::pair("NIDEK TONOREF III", folder);
  refraction.click("neu");
  user.willChooseFile(folder + "result.xml");
  user.willAnswer("Nein");
  importFrom("Kombisystem");
  EXPECT_EQ(entries().last().value()[Prtrefday::r_sph], 0) << "pending until the window saves";
  refraction.click("speichern");
  const Row<Prtrefday> entry = entries().last().value();
  EXPECT_EQ(entry[Prtrefday::r_sph], -1.25_dec);
  EXPECT_EQ(entry[Prtrefday::r_ax], 176);
  // The file gives one distance of 62.0 for both eyes together, and the right eye gets half of it,
  // 31.
  EXPECT_EQ(entry[Prtrefday::r_pd], 31);
  EXPECT_EQ(entry[Prtrefday::r_druck], "15,5");
  // Lines of the note are parted by a bare carriage return, and value(1) takes the second; if
  // there is none it yields an empty text, so the check fails without a crash.
  EXPECT_EQ(entry[Prtrefday::refbem].split('\r').value(1), u"Ref: -1,25 -0,50 176º");
  EXPECT_TRUE(QFile::exists(folder + "result.xml"));
}

TEST_F(DeviceReadersInRefraction, TheVisionixTonometerChangesOnlyThePressure) {
  const QString folder = deviceFolder("tono");
  writeFileWhole(folder + "Huber_Franz_1.xml", visionixResult);
  std::tie(oSettings.AutoSystem, oSettings.TonoMeterUrl) = std::pair("VISIONIX", folder);
  refraction.click("neu");
  // Typed but unsaved, so the import first asks whether to save it. The file's sphere of -1.25
  // must not replace this -3, since only the pressure is taken.
  refraction.type("r_sph", "-3,00");
  user.willAnswer("Ja");
  importFrom("Tonometer");
  EXPECT_THAT(user.told(), HasText("Wollen Sie die Änderungen speichern?")) << "what was typed, before the reading";
  refraction.click("speichern");
  const Row<Prtrefday> entry = entries().last().value();
  EXPECT_EQ(entry[Prtrefday::r_druck], "15,5");
  EXPECT_EQ(entry[Prtrefday::r_sph], -3);

  writeFileWhole(folder + "Huber_Franz_2.xml", visionixResult);
  importFrom("Tonometer");
  EXPECT_THAT(user.told(), HasText("Es Sind keine Visionix Daten für Huber Franz vorhanden."));
}

}  // namespace
