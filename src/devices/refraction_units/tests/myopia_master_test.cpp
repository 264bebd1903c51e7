/*
 * Covers the JSON export of a refraction device, first through readMyopiaMaster alone and then
 * through the import window. The reader compares the export's patient with the expected customer
 * and fills a Measurement only if number and name agree; otherwise its return value names the
 * reason. The import turns that measurement into an objective entry, adds a subjective one if
 * there are such values, and stores the keratometry with it. A refusal ends in a message, with no
 * entry and no preview.
 */
#include "devices/refraction_units/rules/myopia_master_file.h"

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

// Numbers come both as JSON numbers and as strings, and names carry a trailing blank and other
// capitals, so the reader has to accept each form. The block for eye "XX" must be skipped: its
// sphere of 9 would otherwise turn up in one of the eyes.
QByteArray exportOf(const QString& id, const QString& firstName, const QString& subjectiveAxis = "0") {
  return QString(R"({"software": "Myopia Master ", "version": "1.2",
 "patients": [{"id": "%1", "first_name": "%2 ", "last_name": "huber",
  "examinations": [
   {"eye": "OD", "objective_sphere": "-1.25", "objective_cylinder": -0.5, "objective_axis": "176",
    "subjective_axis": "%3", "axial_length": "24.31", "kera_flatRadius": 7.8, "kera_steepRadius": "7.65",
    "kera_axis_flat": "120", "visual_acuity": "1.0"},
   {"eye": "XX", "objective_sphere": "9"},
   {"eye": "OS", "objective_sphere": "+0.75", "kera_axis_flat": 10}]}]})")
      .arg(id, firstName, subjectiveAxis)
      .toUtf8();
}

// The names differ from those in the export by case and trailing blanks, which must not count as
// another person.
const ExpectedPatient franz{huber, "Huber", "Franz"};

TEST(MyopiaMasterFile, ReadsEachEyeWithItsKeratometry) {
  Measurement values;
  ASSERT_EQ(readMyopiaMaster(exportOf("100001", "FRANZ"), franz, values), MyopiaMasterRead::Read);
  // The unit's name is put together from software and version; the blank that ends the software
  // name must not be doubled.
  EXPECT_EQ(values.einheit, "Myopia Master 1.2");
  EXPECT_EQ((std::vector{values.nr_sph, values.nr_cyl, values.nr_ax, values.nl_sph, values.nl_cyl}),
            (std::vector{-1.25_dec, -0.5_dec, 176_dec, 0.75_dec, 0_dec}));
  EXPECT_EQ(values.r_blda, 24.31_dec);
  // The export names only the flat axis, and the steep one is at right angles to it, kept within
  // 180: 120 + 90 = 210 becomes 30. On the left, 10 + 90 = 100 needs no wrap.
  EXPECT_EQ((std::vector{values.re_h, values.re_v, values.re_ax, values.re_vax}),
            (std::vector{7.8_dec, 7.65_dec, 120_dec, 30_dec}));
  EXPECT_EQ(values.li_vax, 100_dec);
  EXPECT_FALSE(hasSubjectiveValues(values));
  // An axis of 5 without sphere or cylinder is enough to count as a subjective value, whereas the
  // axis of 0 above is not.
  ASSERT_EQ(readMyopiaMaster(exportOf("100001", "Franz", "5"), franz, values), MyopiaMasterRead::Read);
  EXPECT_TRUE(hasSubjectiveValues(values));
}

TEST(MyopiaMasterFile, AnotherCustomerOrNoJsonLeaveTheValues) {
  // A wrong number and a wrong name are told apart. An export without patients counts as the wrong
  // name, not as broken JSON.
  for (const auto& [bytes, expected] : std::vector<std::pair<QByteArray, MyopiaMasterRead>>{
           {exportOf("100002", "Franz"), MyopiaMasterRead::OtherCustomer},
           {exportOf("100001", "Fritz"), MyopiaMasterRead::OtherName},
           {R"({"patients": []})", MyopiaMasterRead::OtherName},
           {"{no json", MyopiaMasterRead::NoJson}}) {
    Measurement values;
    EXPECT_EQ(readMyopiaMaster(bytes, franz, values), expected) << bytes.data();
    // The measurement must be as it was created, since a caller could otherwise take values of
    // another person from a refused export.
    EXPECT_EQ(values.nr_sph, Decimal());
    EXPECT_EQ(values.einheit, "");
  }
}

class MyopiaMasterImport : public WindowTest {
 protected:
  MyopiaMasterImport() {
    oSettings.AutoSystem = "OCULUS MYOPIA MASTER";
    oSettings.AutoUrl = dataPath("oculus") + "/";
    oSettings.MessWinkel = 30;
    QDir().mkpath(oSettings.AutoUrl);
    session.fileselect<Stamm>().newseek(Stamm::by_kd_nr, huber);
    Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == huber).value();
    // The import compares these names with the export, so they are set here and do not depend on
    // what the database holds.
    customer.assign({Stamm::name.to("Huber"), Stamm::vorname.to("Franz")});
    session.update(customer);
  }
  void import() { DoForm(windows::interfacestart, {.system = "AUTOREFRAK", .session = &session}); }
  std::vector<Row<Prtrefday>> entries() { return session.rows<Prtrefday>(Prtrefday::kd_nr == huber).all(); }

  FixedClock clock{QDateTime(QDate(2025, 3, 12), QTime(9, 30, 0))};
};

TEST_F(MyopiaMasterImport, ObjectiveAndSubjectiveEntriesWithAxialLength) {
  const QString file = oSettings.AutoUrl + "export.json";
  writeFileWhole(file, exportOf("100001", "Franz", "5"));
  const size_t before = entries().size();
  user.willAnswer("Nein");
  import();
  EXPECT_THAT(user.told(), HasText("korrekt importiert. Soll die Importdatei jetzt gelöscht werden?"));
  EXPECT_TRUE(QFile::exists(file));
  const auto now = entries();
  ASSERT_EQ(now.size(), before + 2);
  // Counting from the end finds the two new rows whatever the customer had before; the objective
  // entry is written first.
  const Row<Prtrefday>& objective = now[now.size() - 2];
  const Row<Prtrefday>& subjective = now.back();
  EXPECT_EQ(objective[Prtrefday::refart], "Objektive Refraktion");
  EXPECT_EQ(objective[Prtrefday::r_sph], -1.25_dec);
  EXPECT_EQ(objective[Prtrefday::r_blda], 24.31_dec);
  EXPECT_EQ(subjective[Prtrefday::refart], "Subjektive Refraktion");
  // Only the axis is subjective in this export. The sphere stays zero and is not filled from the
  // objective -1.25.
  EXPECT_EQ(subjective[Prtrefday::r_sph], 0_dec);
  EXPECT_EQ(subjective[Prtrefday::r_ax], 5);
  const auto topometry = session.find<Prttopo>(Prttopo::refday_nr == subjective[Prtrefday::refday_nr]);
  ASSERT_TRUE(topometry);
  // This 30 is the steep axis worked out from 120, while the 30 below matches the MessWinkel of
  // the fixture; they are equal by chance.
  EXPECT_EQ((*topometry)[Prttopo::re_vax], 30);
  EXPECT_EQ((*topometry)[Prttopo::re_mw], 30);
}

TEST_F(MyopiaMasterImport, AnotherCustomersExportIsRefused) {
  writeFileWhole(oSettings.AutoUrl + "export.json", exportOf("100002", "Franz"));
  const size_t before = entries().size();
  import();
  EXPECT_EQ(user.told(), "Kundennummer der Importdatei ist nicht vom aktuellen Kunden in Yol");
  EXPECT_EQ(entries().size(), before);
}

TEST_F(MyopiaMasterImport, ARefusedExportOffersTheOrderNothing) {
  const windows::DeviceImport intoOrder{
      .system = "AUTOREFRAK", .target = {OrderKind::Spectacles, 100009}, .session = &session};
  session.fileselect<Auftrag>().newseek(Auftrag::by_lf_nr, intoOrder.target.lf_nr);
  // QByteArray is spelled out for the last text because the elements of a braced list in a
  // range-for must all have one type.
  for (const auto& [bytes, message] :
       {std::pair{exportOf("100002", "Franz"), "Kundennummer der Importdatei"},
        std::pair{exportOf("100001", "Fritz"), "stimmen nicht"}, std::pair{QByteArray("{no json"), "kein Export"}}) {
    // The same file is overwritten each time, so one export lies in the folder and no choice
    // between files comes up.
    writeFileWhole(oSettings.AutoUrl + "export.json", bytes);
    // No preview of empty values follows: an unannounced dialog would fail here.
    DoForm(windows::interfacestart, intoOrder);
    EXPECT_THAT(user.told(), HasText(message));
  }
}

}  // namespace
}  // namespace devices
