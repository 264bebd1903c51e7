/*
 * Follows a tonometer file from its XML to the customer's current refraction entry.
 * readTonorefFile yields pressures, corneal thickness and picture names, or nothing if the text is
 * not such a file. The import writes them into the existing entry instead of adding one, and
 * copies the picture from a folder next to the text files into the image store under a new name.
 * The tests therefore remember the entry's number first and fetch the row again after the import.
 */
#include "devices/refraction_units/rules/tonoref_file.h"

#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/optics/prtrefday.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"

namespace devices {
namespace {

constexpr qint64 huber = 100001;

// The right picture comes as a full path with a step upwards in it, and the left eye has no
// picture at all, which covers both forms of the field.
QByteArray tonorefFile(const QString& rightPicture = "C:\\NIDEK\\TXT\\..\\R_0001.jpg") {
  return QString(R"(<?xml version="1.0"?>
<Data><Company>NIDEK</Company><ModelName>NT-530P</ModelName><Time>09:12</Time>
 <R><NT><CorrectedIOP><Corrected><mmHg>+15.5</mmHg></Corrected></CorrectedIOP></NT>
  <PACHY><PACHYAverage><Thickness>545.5</Thickness></PACHYAverage><PACHYImage>%1</PACHYImage></PACHY></R>
 <L><NT><CorrectedIOP><Corrected><mmHg>16</mmHg></Corrected></CorrectedIOP></NT>
  <PACHY><PACHYAverage><Thickness>551</Thickness></PACHYAverage></PACHY></L>
</Data>)")
      .arg(rightPicture)
      .toUtf8();
}

TEST(TonorefFile, PressuresThicknessAndPictureNames) {
  const auto reading = readTonorefFile(tonorefFile(), ',');
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->einheit, "NIDEK NT-530P");
  EXPECT_EQ(reading->time, "09:12");
  // The leading plus of "+15.5" is dropped and the separator replaced.
  EXPECT_EQ(reading->r_druck, "15,5");
  EXPECT_EQ(reading->l_druck, "16");
  // With a comma as separator the thickness loses its fraction, 545.5 becoming 545 without
  // rounding up; with a point, below, it is kept whole.
  EXPECT_EQ(reading->re_pachavg, 545_dec);
  EXPECT_EQ(reading->li_pachavg, 551_dec);
  // Only the file name is kept, because the folder is worked out separately by
  // tonorefPictureFolder.
  EXPECT_EQ(reading->r_picture, "R_0001.jpg");
  EXPECT_EQ(reading->l_picture, "");
  EXPECT_EQ(readTonorefFile(tonorefFile(), '.')->re_pachavg, 545.5_dec);
  EXPECT_EQ(readTonorefFile(tonorefFile(), '.')->r_druck, "15.5");
  EXPECT_FALSE(readTonorefFile("no xml", ','));
  EXPECT_FALSE(readTonorefFile("<Other/>", ','));
  // A last folder named txt, in small or capital letters, is exchanged for JPG beside it; a path
  // that ends otherwise comes back unchanged.
  EXPECT_EQ(tonorefPictureFolder("C:\\Nidek\\txt\\"), "C:\\Nidek\\JPG\\");
  EXPECT_EQ(tonorefPictureFolder("C:\\NIDEK\\"), "C:\\NIDEK\\");
}

class Tonometer : public WindowTest {
 protected:
  Tonometer() {
    oSettings.TonoMeterSystem = "NIDEK TONOREF NT-530P";
    oSettings.TonoMeterUrl = dataPath("nidek/txt") + "/";
    QDir().mkpath(oSettings.TonoMeterUrl);
    // The settings name only the text folder, so the import has to find this neighbour by itself.
    QDir().mkpath(dataPath("nidek/jpg"));
    session.fileselect<Stamm>().newseek(Stamm::by_kd_nr, huber);
  }
  void measure() { DoForm(windows::interfacestart, {.system = "TONOMETER", .session = &session}); }
  Row<Prtrefday> entry(const QString& refday_nr) {
    return session.find<Prtrefday>(Prtrefday::refday_nr == refday_nr).value();
  }

  FixedClock clock{QDateTime(QDate(2025, 3, 12), QTime(9, 30, 0))};
};

TEST_F(Tonometer, TheEntryGetsPressuresThicknessAndItsOwnPicture) {
  const Cursor<Prtrefday> current = session.fileselect<Prtrefday>();
  // The import fills the entry this cursor stands on, so it has to be placed before measure()
  // runs.
  current.newseek(Prtrefday::by_kd_nr, huber);
  ASSERT_FALSE(current.eof());
  const QString refday_nr = current[Prtrefday::refday_nr];
  // Kept to show that the measurement adds to the entry without wiping the refraction already in
  // it.
  const Decimal sphere = current[Prtrefday::r_sph];
  writeFileWhole(dataPath("nidek/jpg/R_0001.jpg"), "picture");
  writeFileWhole(oSettings.TonoMeterUrl + "reading.xml", tonorefFile());
  user.willAnswer("Ja");
  measure();
  EXPECT_THAT(user.told(), HasText("korrekt importiert"));
  EXPECT_FALSE(QFile::exists(oSettings.TonoMeterUrl + "reading.xml"));
  const Row<Prtrefday> measured = entry(refday_nr);
  EXPECT_EQ(measured[Prtrefday::r_druck], "15,5");
  EXPECT_EQ(measured[Prtrefday::r_text], "09:12");
  EXPECT_EQ(measured[Prtrefday::re_pachavg], 545_dec);
  EXPECT_EQ(measured[Prtrefday::r_sph], sphere);
  const QString picture = measured[Prtrefday::re_img];
  EXPECT_TRUE(picture.startsWith("..\\Images\\Tonometer\\")) << picture;
  // Date and time in the name come from the fixed clock and the R from the eye, so a later picture
  // called R_0001.jpg does not replace this one.
  EXPECT_TRUE(picture.endsWith("_20250312_093000_R.jpg")) << picture;
  // The stored path is relative and has to be resolved before it can be opened; the content proves
  // that the file was really copied.
  EXPECT_EQ(readFile(resolvePath(picture)), "picture");
  EXPECT_EQ(measured[Prtrefday::li_img], "");
}

TEST_F(Tonometer, APictureThatCannotBeCopiedIsSaidAndKeepsItsSource) {
  const QString store = resolveFolder("..\\Images");
  QDir(store + "Tonometer").removeRecursively();
  // A plain file with the folder's name keeps the folder from being created, which makes the copy
  // fail on purpose.
  writeFileWhole(store + "Tonometer", "a file where the folder belongs");
  writeFileWhole(dataPath("nidek/jpg/R_0001.jpg"), "picture");
  writeFileWhole(oSettings.TonoMeterUrl + "reading.xml", tonorefFile());
  user.willAnswer("Nein");
  measure();
  EXPECT_THAT(user.told(), HasText("kopieren fehlgeschlagen mit Fehler: "));
  const Cursor<Prtrefday> current = session.fileselect<Prtrefday>();
  // After a failed copy the entry points to the picture in the device's own folder, so the picture
  // can still be reached.
  EXPECT_TRUE(current[Prtrefday::re_img].endsWith("JPG\\R_0001.jpg")) << current[Prtrefday::re_img];
  // Clears the way again, as a later import needs a folder of this name.
  QFile::remove(store + "Tonometer");
}

TEST_F(Tonometer, NoFileOrABrokenOneChangesNothing) {
  const Cursor<Prtrefday> current = session.fileselect<Prtrefday>();
  current.newseek(Prtrefday::by_kd_nr, huber);
  // Holds the row as it was before both attempts; it is fetched anew at the end to be compared
  // with it.
  const Row<Prtrefday> before = entry(current[Prtrefday::refday_nr]);
  measure();
  EXPECT_THAT(user.told(), HasText("Es Sind keine Daten für "));
  // Both elements are left open, so the text breaks off in its first line, and neither pressure
  // nor picture may change.
  writeFileWhole(oSettings.TonoMeterUrl + "reading.xml", "<Data><R>");
  measure();
  EXPECT_THAT(user.told(), HasText("Zeile 1: bricht ab"));
  const Row<Prtrefday> after = entry(before[Prtrefday::refday_nr]);
  EXPECT_EQ(after[Prtrefday::r_druck], before[Prtrefday::r_druck]);
  EXPECT_EQ(after[Prtrefday::re_img], before[Prtrefday::re_img]);
}

}  // namespace
}  // namespace devices
