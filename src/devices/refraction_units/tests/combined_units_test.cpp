/*
 * Drives the import window for a combined refraction unit from the device file in a folder to the
 * rows in the database. The fixture points the settings at that folder and selects a customer in
 * the session; a test then writes a file, queues the user's answers and opens the window. Without
 * a target the reading becomes a new Prtrefday row with a linked Prttopo row, and with a target it
 * goes through a preview into the order. Answers have to be queued before the window opens,
 * because the questions come up during that call.
 */
#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/optics/prttopo.h"
#include "data/tables/orders/auftrag.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"

namespace devices {
namespace {

constexpr qint64 huber = 100001;

// Kept sparse on purpose of the checks: a right sphere and axis, one distance for both eyes and a
// single left radius are enough to fill an entry and its topometry.
const QByteArray kr1Reading = R"(<?xml version="1.0" encoding="UTF-8"?>
<Ophthalmology xmlns:nsCommon="urn:common" xmlns:nsREF="urn:ref" xmlns:nsKM="urn:km">
 <nsCommon:Common><nsCommon:Company>TOPCON</nsCommon:Company><nsCommon:ModelName>KR-1</nsCommon:ModelName></nsCommon:Common>
 <nsREF:Measure type="REF"><nsREF:VD unit="mm">12.00</nsREF:VD>
  <nsREF:REF><nsREF:R><nsREF:Median><nsREF:Sphere unit="D">-1.25</nsREF:Sphere><nsREF:Axis unit="deg">176</nsREF:Axis></nsREF:Median></nsREF:R></nsREF:REF>
  <nsREF:PD><nsREF:Distance unit="mm">63.0</nsREF:Distance></nsREF:PD></nsREF:Measure>
 <nsKM:Measure type="KM"><nsKM:KM><nsKM:L><nsKM:Median><nsKM:R1><nsKM:Radius unit="mm">7.80</nsKM:Radius></nsKM:R1></nsKM:Median></nsKM:L></nsKM:KM></nsKM:Measure>
</Ophthalmology>)";

class CombinedUnit : public WindowTest {
 protected:
  CombinedUnit() {
    oSettings.KombiSystem = "TOPCON KR-1";
    oSettings.KombiUrl = dataPath("kombi") + "/";
    QDir().mkpath(oSettings.KombiUrl);
    // import() passes only the system and the session, so the customer has to be selected in the
    // session beforehand.
    session.fileselect<Stamm>().newseek(Stamm::by_kd_nr, huber);
  }
  void import() { DoForm(windows::interfacestart, {.system = "KOMBISYSTEM", .session = &session}); }
  qint64 entries() { return session.rows<Prtrefday>(Prtrefday::kd_nr == huber).count(); }
  qint64 topometries() { return session.rows<Prttopo>(Prttopo::kd_nr == huber).count(); }

  // Holds the time still, so that the stored topometry time and date can be compared exactly.
  FixedClock clock{QDateTime(QDate(2025, 3, 12), QTime(9, 30, 0))};
};

TEST_F(CombinedUnit, AReadingBecomesAnEntryWithItsTopometry) {
  const QString file = oSettings.KombiUrl + "kr1_0001.xml";
  writeFileWhole(file, kr1Reading);
  const qint64 before = entries();
  user.willAnswer("Ja");
  import();
  EXPECT_EQ(user.told(),
            "Die Daten wurden von " + file + " korrekt importiert. Soll die Importdatei jetzt gelöscht werden?");
  EXPECT_FALSE(QFile::exists(file));
  // Stops the test when no row was added, as last() could then deliver an older entry and the
  // checks below would judge the wrong row.
  ASSERT_EQ(entries(), before + 1);
  const Row<Prtrefday> entry = session.rows<Prtrefday>(Prtrefday::kd_nr == huber).last().value();
  EXPECT_EQ(entry[Prtrefday::refart], "Objektive Refraktion");
  EXPECT_EQ(entry[Prtrefday::einheit], "TOPCON KR-1");
  EXPECT_EQ(entry[Prtrefday::r_sph], -1.25_dec);
  EXPECT_EQ(entry[Prtrefday::r_ax], 176);
  // The file gives one distance of 63.0 for both eyes, and each eye gets half of it, 31.5.
  EXPECT_EQ(entry[Prtrefday::r_pd], 31.5_dec);
  EXPECT_EQ(entry[Prtrefday::l_pd], 31.5_dec);
  // The topometry is found through the number of the entry it belongs to, so this also proves the
  // link between the two rows.
  const auto topometry = session.find<Prttopo>(Prttopo::refday_nr == entry[Prtrefday::refday_nr]);
  ASSERT_TRUE(topometry);
  EXPECT_EQ((*topometry)[Prttopo::li_h], 7.8_dec);
  EXPECT_EQ((*topometry)[Prttopo::time], "09:30:00");
  EXPECT_EQ((*topometry)[Prttopo::datum], QDate(2025, 3, 12));
}

TEST_F(CombinedUnit, IntoAnOrderABadFileOffersNothingAndAFileIsOfferedForDeletionOnlyOnceTaken) {
  const windows::DeviceImport intoOrder{
      .system = "KOMBISYSTEM", .target = {OrderKind::Spectacles, 100009}, .session = &session};
  // The order is selected in the session as well as named in the target; the last check reads the
  // sphere through this cursor.
  session.fileselect<Auftrag>().newseek(Auftrag::by_lf_nr, 100009);
  const QString file = oSettings.KombiUrl + "kr1_0001.xml";
  // The first two lines take 125 bytes, so a cut at 200 ends inside the third line, which is the
  // line the message names.
  writeFileWhole(file, kr1Reading.left(200));
  DoForm(windows::interfacestart, intoOrder);
  EXPECT_THAT(user.told(), HasText("wurde nicht übernommen: Zeile 3: bricht ab"));

  writeFileWhole(file, kr1Reading);
  user.inDialog("dptpreview", [](Screen preview) { preview.click("Abbrechen"); });
  DoForm(windows::interfacestart, intoOrder);
  EXPECT_EQ(user.told(), "") << "nothing was taken, so nothing is told imported";
  // A cancelled preview must leave the file in place, since the same reading is imported again
  // below.
  EXPECT_TRUE(QFile::exists(file));

  user.inDialog("dptpreview", [](Screen preview) { preview.click("übernehmen"); });
  user.willAnswer("Ja");
  DoForm(windows::interfacestart, intoOrder);
  EXPECT_THAT(user.told(), HasText("korrekt importiert"));
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(session.fileselect<Auftrag>()[Auftrag::r_sph], -1.25_dec);
}

TEST_F(CombinedUnit, NoFileABadFileOrACancelledChoiceWriteNothing) {
  const qint64 before = entries();
  const qint64 topoBefore = topometries();
  import();
  EXPECT_EQ(user.told(), "Es Sind keine Daten vorhanden.");

  // The tag is left open, so the file ends in the middle of its first line.
  writeFileWhole(oSettings.KombiUrl + "broken.xml", "<Ophthalmology><nsREF:Measure");
  import();
  EXPECT_THAT(user.told(), HasText("Zeile 1: bricht ab"));
  EXPECT_TRUE(QFile::exists(oSettings.KombiUrl + "broken.xml"));

  // The broken file is still there, so two files now lie in the folder and the user has to choose.
  // The empty name stands for a cancelled choice.
  writeFileWhole(oSettings.KombiUrl + "second.xml", kr1Reading);
  user.willChooseFile("");
  import();
  EXPECT_EQ(user.told(), "");
  // The counts were taken before the first import, so they cover the empty folder and the broken
  // file as well as the cancelled choice.
  EXPECT_EQ(entries(), before);
  EXPECT_EQ(topometries(), topoBefore);

  // Both files still lie in the folder, yet with this system set the import neither reports nor
  // writes anything.
  oSettings.KombiSystem = "ICOMMOBILE";
  import();
  EXPECT_EQ(user.told(), "");
  EXPECT_EQ(entries(), before);
}

}  // namespace
}  // namespace devices
