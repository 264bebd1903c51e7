/*
 * Plays both halves of an exchange through INI files: harmonystart announces the customer in a
 * control file, and the import reads the result file that comes back. Both files share one folder
 * here. A result is accepted only when its identity is that of the selected customer, and it then
 * yields three entries for glasses, objective and subjective refraction, with the keratometry
 * attached to the last. The tests compare the control file, the messages and the stored rows.
 */
#include "devices/refraction_units/rules/harmony_exchange.h"

#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/optics/prttopo.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"
#include "support/folders.h"

namespace devices {
namespace {

constexpr qint64 huber = 100001;

// The identity is a text, so that a test can also insert one that is not a whole number. The left
// eye has only its subjective axis, which lets the tests see what absent values become.
QByteArray harmonyResult(const QString& identity) {
  return QString(R"([Patient]
identityCode=%1
[Report Values]
OtherExaminationsAndRemarks=Blendung$Nachtfahrt$Kontrolle
Tonometry_MeasuredAvgOD=15.5
Tonometry_CCTOD=0.545
CurrentGlasses_sphOD=-1.00
CurrentGlasses_addOD=2.00
ObjectiveRefraction_sphOD=-1.25
ObjectiveRefraction_addOD=2.25
SubjectiveRefraction_sphOD=-1.50
SubjectiveRefraction_ucva_OD=0.4
SubjectiveRefraction_axeOS=170
Keratometry_R1_mmOD=7.80
Keratometry_R2_degOD=95
)")
      .arg(identity)
      .toUtf8();
}
QByteArray harmonyResult(qint64 identity) { return harmonyResult(QString::number(identity)); }

class Harmony : public WindowTest {
 protected:
  Harmony() {
    oSettings.KombiSystem = "TOPCON HARMONY";
    oSettings.KombiPath = dataPath("harmony") + "/";
    oSettings.KombiUrl = oSettings.KombiPath;
    QDir().mkpath(oSettings.KombiPath);
    session.fileselect<Stamm>().newseek(Stamm::by_kd_nr, huber);
    Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == huber).value();
    // The line break in the name would split an INI value over two lines; the announcement has to
    // carry it as a blank. The 2 is the gender that goes out as F.
    customer.assign({Stamm::gebdat.to(QDate(1970, 3, 5)), Stamm::gesch.to(2), Stamm::name.to("Huber\nX")});
    session.update(customer);
  }
  IniFile handshake() const { return iniFileAt(oSettings.KombiPath + "InterfaceControl.ini"); }
  void import() { DoForm(windows::interfacestart, {.system = "KOMBISYSTEM", .session = &session}); }
  std::vector<Row<Prtrefday>> entries() { return session.rows<Prtrefday>(Prtrefday::kd_nr == huber).all(); }

  FixedClock clock{QDateTime(QDate(2025, 3, 12), QTime(9, 30, 0))};
};

TEST_F(Harmony, TheCustomerIsAnnouncedWithItsStatusLast) {
  DoForm(windows::harmonystart, {huber});
  EXPECT_EQ(user.told(), "");
  QStringList keys;
  // The pairs are joined in the order of the file, so a status written ahead of the customer's
  // data fails the comparison even when the values are right.
  for (const auto& [key, value] : handshake().read().entries("Harmony")) keys << key + "=" + value;
  EXPECT_EQ(keys.join(','),
            "IdentityCode=100001,LastName=Huber X,FirstName=Franz,Email=franz.huber@example.org,"
            "PhoneNumber=0664 5551001,BirthDate=19700305,Sex=F,ToDoStatus=1");
}

TEST_F(Harmony, ThreeEntriesAndTheKeratometryComeBack) {
  const QString file = oSettings.KombiUrl + "result.ini";
  writeFileWhole(file, harmonyResult(huber));
  const size_t before = entries().size();
  user.willAnswer("Ja");
  import();
  EXPECT_THAT(user.told(), HasText("korrekt importiert"));
  // No harmonystart runs in this test, so it is the import that sets this status.
  EXPECT_EQ(handshake().value("Harmony", "ToDoStatus"), "2");
  const auto now = entries();
  // The new rows are addressed by their distance from the old count, which relies on exactly three
  // being added at the end.
  ASSERT_EQ(now.size(), before + 3);
  const Row<Prtrefday>& glasses = now[before];
  const Row<Prtrefday>& objective = now[before + 1];
  const Row<Prtrefday>& subjective = now[before + 2];
  EXPECT_EQ(glasses[Prtrefday::refart], "Aktuelle Brille");
  EXPECT_EQ(glasses[Prtrefday::r_add], 2_dec);
  EXPECT_EQ(objective[Prtrefday::refart], "Objektive Refraktion");
  EXPECT_EQ(objective[Prtrefday::r_sph], -1.25_dec);
  // The file does hold an objective addition of 2.25, but it is not taken over; the addition of
  // the glasses is.
  EXPECT_EQ(objective[Prtrefday::r_add], 0_dec);
  EXPECT_EQ(subjective[Prtrefday::refart], "Subjektive Refraktion");
  EXPECT_EQ(subjective[Prtrefday::l_ax], 170);
  EXPECT_EQ(subjective[Prtrefday::einheit], "Topcon Harmony");
  // The pressure is stored as text with a decimal comma, so 15.5 becomes "15,5". The left eye has
  // no pressure in the file and stays empty instead of showing a zero.
  EXPECT_EQ(subjective[Prtrefday::r_druck], "15,5");
  EXPECT_EQ(subjective[Prtrefday::l_druck], "");
  // The file gives the thickness as 0.545 and the entry holds it a thousandfold, as 545.
  EXPECT_EQ(subjective[Prtrefday::re_pachavg], 545_dec);
  // Each dollar sign in the remark marks a line break and is stored as a carriage return.
  EXPECT_EQ(subjective[Prtrefday::refbem], "Blendung\rNachtfahrt\rKontrolle");
  const auto topometry = session.find<Prttopo>(Prttopo::refday_nr == subjective[Prtrefday::refday_nr]);
  ASSERT_TRUE(topometry);
  EXPECT_EQ((*topometry)[Prttopo::re_h], 7.8_dec);
  EXPECT_EQ((*topometry)[Prttopo::re_vax], 95);
  EXPECT_FALSE(QFile::exists(file));
}

TEST_F(Harmony, AnotherCustomersResultOrNoneWritesNothing) {
  const size_t before = entries().size();
  import();
  EXPECT_EQ(user.told(), "Es Sind keine Daten vorhanden.");
  // The last two begin with the customer's own number. A comparison that stopped at the first
  // character that is no digit would take them for 100001 and store a stranger's values.
  for (const char* other : {"100002", "100001.5", "100001-2"}) {
    writeFileWhole(oSettings.KombiUrl + "result.ini", harmonyResult(other));
    import();
    EXPECT_EQ(user.told(),
              "Harmony lieferte keine gültigen Daten für diesen Kunden!\nDie Datei result.ini ist für den "
              "Kunden \"" +
                  QString(other) + "\", gezeigt ist der Kunde 100001. Es wurde nichts übernommen.");
    // The refused file stays, so the result is not lost for the customer it belongs to.
    EXPECT_TRUE(QFile::exists(oSettings.KombiUrl + "result.ini"));
    EXPECT_EQ(entries().size(), before);
  }

  Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == huber).value();
  // A null date stands for a customer without a birth date, which is enough to refuse the start.
  customer.set(Stamm::gebdat, QDate());
  session.update(customer);
  DoForm(windows::harmonystart, {huber});
  EXPECT_EQ(user.told(), "Ohne gültigem Geburtsdatum ist ein Start von Harmony nicht möglich!");
}

}  // namespace
}  // namespace devices
