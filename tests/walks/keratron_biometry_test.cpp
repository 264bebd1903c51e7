/*
 * Exercises two instrument programs that exchange data with the shop through files in a folder.
 * The keratograph walk opens the contact lens control, goes on to the program's sheet, writes the
 * customer out, places a result file as the program would and imports it. The biometry walk builds
 * an XML export with pictures, imports it through the refraction window and sends the entry back
 * through an ini file. Both fixtures begin with emptied folders, so a file found there comes from
 * the test or the code it runs.
 */
#include <QBuffer>
#include <QImage>
#include <QTabWidget>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/devices/keratron.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/optics/prttopo.h"
#include "driver/window_test.h"
#include "frame/contracts/contactlenses.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/optics.h"
#include "support/folders.h"

namespace {

constexpr qint64 huber = 100001;
constexpr OrderRef lenses{OrderKind::ContactLenses, 1000001};

// Removes the folder with its contents and creates it anew. The trailing slash is part of the
// result, because the tests append file names to it directly.
QString emptyFolder(const QString& name) {
  const QString folder = dataPath(name);
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  return folder + "/";
}

class KeratronSheetWalk : public WindowTest {
 protected:
  KeratronSheetWalk() {
    oSettings.KeratometerSystem = "KERATRON";
    oSettings.KeratometerImpExp = 3;
    oSettings.KeratometerInForm = "00001";
    oSettings.KeratometerUrl = emptyFolder("keratron");
    // Import and export share one folder in this walk.
    oSettings.KeratometerPath = oSettings.KeratometerUrl;
    // The birth date goes into the import file later, so that the file describes the same customer
    // as the record.
    born = session.find<Stamm>(Stamm::kd_nr == huber).value()[Stamm::gebdat];
    showOnDesktop(huber, lenses);
  }
  void useSheet(Screen sheet);
  QDate born;
};

/// From the contact-lens control of Huber's order to the keratograph's sheet: start the program, then take its data.
TEST_F(KeratronSheetWalk, TheSheetStartsTheKeratographAndTakesItsData) {
  // An invalid date would format as an empty text and leave the import file without a birth date.
  ASSERT_TRUE(born.isValid());
  user.inDialog("wPrtKontrl_akt", [&](Screen control) {
    // The sheet opens from inside the control, so its script is registered there, before the
    // click.
    user.inDialog("wKeratron", [&](Screen sheet) { useSheet(sheet); });
    control.click("cmdKeratograph");
    user.willAnswer("Nein");
    control.close();
  });
  DoForm(windows::prtkontrl, {.kd_nr = huber, .lf_nr = lenses.lf_nr, .cont_nr = "1"});
  const auto record = session.rows<Keratron>(Keratron::lf_nr == lenses.lf_nr).first();
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)[Keratron::skfmm_r], 7.85_dec);
  EXPECT_EQ((*record)[Keratron::skfax_r], 12);
  EXPECT_EQ((*record)[Keratron::skfmm_l], 7.9_dec);
}

void KeratronSheetWalk::useSheet(Screen sheet) {
  EXPECT_EQ(sheet.text("txtlf_nr"), "1000001");

  // Starting the program writes the customer to DB2Scout.ini; the result file is written only
  // after that, as the program would do it.
  sheet.click("cmdKeratron");
  EXPECT_EQ(iniFileAt(oSettings.KeratometerPath + "DB2Scout.ini").value("Patient data", "Surname"), "Huber");

  // The left eye has a radius but no axis, so the import also meets a section with missing values.
  writeFileWhole(oSettings.KeratometerUrl + "keratron2yol.ini",
                 ("[Patient data]\r\nName=Huber\r\nVorname=Franz\r\nGeburtstag=" + born.toString("dd.MM.yyyy") +
                  "\r\n[Test Data OD]\r\nTest Date=12.03.2025\r\nSimK flat mm=7.85\r\nSimK flat ax=12\r\n"
                  "[Test Data OS]\r\nSimK flat mm=7.90\r\n")
                     .toLatin1());
  sheet.click("cmdImport");
  sheet.picture("keratron");
  EXPECT_EQ(user.told(), "");
  EXPECT_EQ(sheet.text("txttestda_r"), "12.03.2025");
  sheet.close();
}

/// Huber's refraction window with the biometry program as the autorefractor.
class BiometryWalk : public WindowTest {
 protected:
  BiometryWalk() {
    oSettings.AutoSystem = "EYE SUITE";
    oSettings.AutoUrl = emptyFolder("eyesuite");
    oSettings.PhorPath = emptyFolder("comport");
    refraction = open(windows::prtrefraktion, {huber});
  }
  Query<Prtrefday> entries() const { return session.rows<Prtrefday>(Prtrefday::kd_nr == huber); }
  Screen refraction;
};

TEST_F(BiometryWalk, TheExportBecomesAnEntryWithTopometryAndTheEntryGoesBack) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray picture;
  QBuffer buffer(&picture);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG");
  QString eyes;
  // Both eyes carry the same figures, and each gets its own picture as base64 text; arg() fills
  // both places of %1 with the side.
  for (const char* side : {"OD", "OS"}) {
    eyes += QString(
                "<EYE side=\"%1\"><A-SCAN><AXIAL_LENGTH>23.45</AXIAL_LENGTH><CENTRAL_CORNEA_THICKNESS>0.5432"
                "</CENTRAL_CORNEA_THICKNESS></A-SCAN><KERATOMETRY><FLAT_MERIDIAN>7.80</FLAT_MERIDIAN>"
                "<FLAT_MERIDIAN_AXIS>170</FLAT_MERIDIAN_AXIS><STEEP_MERIDIAN>7.65</STEEP_MERIDIAN></KERATOMETRY>"
                "</EYE><IMAGE><DATA format=\"jpg\" side=\"%1\">%2</DATA></IMAGE>")
                .arg(side, QString::fromLatin1(picture.toBase64()));
  }
  writeFileWhole(oSettings.AutoUrl + "export.xml",
                 ("<LS900_EMR_EXPORT><EXAMINATION><DEVICE><NAME>LS900</NAME></DEVICE>" + eyes +
                  "</EXAMINATION></LS900_EMR_EXPORT>")
                     .toUtf8());
  const qint64 before = entries().count();
  user.willAnswer("Ja");
  user.willChoose({"Autorefraktometer"});
  refraction.click("Import");
  refraction.picture("refraction_after_eyesuite");
  const auto& pages = refraction.get<QTabWidget>("pgfRefraktion");
  EXPECT_EQ(pages.tabText(pages.currentIndex()), "Hornhaut Topometrie");
  EXPECT_THAT(user.told(), HasText("korrekt importiert. Soll die Importdatei jetzt gelöscht werden?"));
  ASSERT_EQ(entries().count(), before + 1);
  const Row<Prtrefday> entry = entries().last().value();
  EXPECT_EQ(entry[Prtrefday::r_blda], 23.45_dec);
  EXPECT_EQ(entry[Prtrefday::li_pachmm], 0.5432_dec);
  const Row<Prttopo> topometry =
      session.rows<Prttopo>(Prttopo::refday_nr == entry[Prtrefday::refday_nr]).last().value();
  // The base64 text is decoded into a file for each eye, byte for byte the picture encoded above.
  for (const QString& path : {topometry[Prttopo::re_img], topometry[Prttopo::li_img]}) {
    EXPECT_TRUE(path.endsWith(".jpg")) << path.toStdString();
    EXPECT_EQ(readFile(resolvePath(path)), picture);
  }

  // The way back: sending leaves the request in InterfaceControl.ini for the program to pick up.
  user.willChoose({"EyeSuite subjektiv"});
  refraction.click("Senden");
  const IniFile handshake = iniFileAt(oSettings.PhorPath + "InterfaceControl.ini");
  EXPECT_EQ(handshake.value("EyeSuite", "refraction_method"), "SUBJECTIVE");
  EXPECT_EQ(handshake.value("EyeSuite", "ToDOStatus"), "1");
}

}  // namespace
