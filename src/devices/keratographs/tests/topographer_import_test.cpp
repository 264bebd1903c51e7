/*
 * Runs the import window against files laid into a temporary exchange folder and checks what
 * reaches the database, the picture folder and the user. Each test names a device in the settings,
 * puts files down, queues the answers to expected questions and then calls the import, whose
 * result says whether there were data. The refraction entry and its topometry record are then read
 * back through the shared session. Answers must be queued before the import, because the questions
 * come up while it runs.
 */
#include <QDir>
#include <QFile>

#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/optics/prttopo.h"
#include "data/tables/orders/cauftrag.h"
#include "devices/keratographs/tests/medmont_files.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"

namespace devices {
namespace {

constexpr qint64 huber = 100001;
// The exchange files expected to be gone once the user agrees to their deletion.
const QString oculusFiles[] = {"ey-para.dat", "ey-exze.dat", "EXPORT.CSV", "PIC-OD.bmp", "PIC-OS.bmp"};

// Gives every test the same customer, order and fixed time, so that files can be written to match
// or to miss them.
class TopographerImport : public WindowTest {
 protected:
  // The customer gets the name and birth date that the test files carry, and an empty identifier,
  // so that a question about it comes up only where a test stores one.
  TopographerImport() {
    oSettings.KeratometerUrl = dataPath("keratograph") + "/";
    QDir().mkpath(oSettings.KeratometerUrl);
    Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == huber).value();
    customer.assign({Stamm::name.to("Müller"), Stamm::vorname.to("Anna"), Stamm::gebdat.to(QDate(1961, 3, 24)),
                     Stamm::guid.to("")});
    session.update(customer);
    // The window joins this session and takes the customer on whom it stands; without this step
    // the row changed above would not be the current one.
    session.fileselect<Stamm>().newseek(Stamm::by_kd_nr, huber);
    lf_nr = session.rows<Cauftrag>(Cauftrag::kd_nr == huber).first().value()[Cauftrag::lf_nr];
  }
  // A window that ends without a value counts as no import.
  bool import() {
    return DoFormRetVal(windows::kergraphimport, {.target = {OrderKind::ContactLenses, lf_nr}, .session = &session})
        .value_or(false);
  }
  void put(const QString& name, const QByteArray& bytes) { writeFileWhole(oSettings.KeratometerUrl + name, bytes); }
  bool lies(const QString& name) { return QFile::exists(oSettings.KeratometerUrl + name); }
  qint64 entries() { return session.rows<Prtrefday>(Prtrefday::kd_nr == huber).count(); }
  qint64 topometries() { return session.rows<Prttopo>(Prttopo::kd_nr == huber).count(); }
  Row<Prtrefday> lastEntry() { return session.rows<Prtrefday>(Prtrefday::kd_nr == huber).last().value(); }
  // An entry without its topometry record fails here, since `value()` needs a row.
  Row<Prttopo> topometryOf(const Row<Prtrefday>& entry) {
    return session.find<Prttopo>(Prttopo::refday_nr == entry[Prtrefday::refday_nr]).value();
  }
  QString guid() { return session.find<Stamm>(Stamm::kd_nr == huber).value()[Stamm::guid]; }

  // The time becomes part of the picture names: 20250312_093000.
  FixedClock clock{QDateTime(QDate(2025, 3, 12), QTime(9, 30, 0))};
  qint64 lf_nr = 0;
};

TEST_F(TopographerImport, OculusFilesBecomeAnEntryWithTopometryAndPictures) {
  oSettings.KeratometerSystem = "KERATOGRAPH 4";
  const qint64 before = entries();
  // An empty folder is no error for this device: the import answers false and stays silent.
  EXPECT_FALSE(import());
  EXPECT_EQ(user.told(), "");

  put("ey-para.dat",
      "x\r\n7,80\r\n7,60\r\n8,10\r\n8,20\r\n8,30\r\n8,40\r\n10\r\nx\r\nx\r\n"
      "7,70\r\n7,50\r\n8,50\r\n8,60\r\n8,70\r\n8,80\r\n170\r\n");
  // Eight fields up to the eye and 22 zeros put the diameter into the 31st field. The umlaut is a
  // single byte here, not UTF-8.
  put("EXPORT.CSV",
      "M\xFCller;Anna;1;24.03.1961;7;01.03.2025;10:00;RECHTS" + QByteArray(";0").repeated(22) + ";11,8\r\n");
  put("PIC-OD.bmp", "right picture");
  put("PIC-OS.bmp", "left picture");
  user.willAnswer("Ja");
  EXPECT_TRUE(import());
  EXPECT_EQ(user.told(), "Die Daten wurden korrekt importiert. Sollen die Importdateien jetzt gelöscht werden?");
  // "ey-exze.dat" was not put down at all: the import succeeds without the eccentricities.
  for (const QString& name : oculusFiles) EXPECT_FALSE(lies(name)) << name.toStdString();

  ASSERT_EQ(entries(), before + 1);
  const Row<Prtrefday> entry = lastEntry();
  EXPECT_EQ(entry[Prtrefday::lf_nr], lf_nr);
  EXPECT_EQ(entry[Prtrefday::refmit], "Keratometer");
  EXPECT_EQ(entry[Prtrefday::einheit], "KERATOGRAPH 4");
  // The diameter comes from the table, while the radii come from the parameter file; both end in
  // one reading.
  EXPECT_EQ(entry[Prtrefday::r_hh], 11.8_dec);
  const Row<Prttopo> topometry = topometryOf(entry);
  EXPECT_EQ(topometry[Prttopo::re_h], 7.7_dec);
  EXPECT_EQ(topometry[Prttopo::li_vax], 100);
  EXPECT_EQ(topometry[Prttopo::re_vax], 80);
  // The copies are named by this reading, and none replaces an earlier reading's picture.
  const QString right = QString("..\\Images\\Topo\\%1_%2_20250312_093000_R.bmp").arg(huber).arg(lf_nr);
  EXPECT_EQ(topometry[Prttopo::re_img], right);
  EXPECT_EQ(readFile(resolvePath(right)), "right picture");
  EXPECT_EQ(readFile(resolvePath(topometry[Prttopo::li_img])), "left picture");
}

TEST_F(TopographerImport, MedmontTakesOnlyTheCustomersFile) {
  oSettings.KeratometerSystem = "MEDMONT MERIDIA";
  const qint64 before = entries();
  const qint64 topoBefore = topometries();
  const QString noData = "Es Sind keine Keratometerdaten für Müller Anna vorhanden.";
  EXPECT_FALSE(import());
  EXPECT_EQ(user.told(), noData);

  // A file of another patient counts like an empty folder: same message, no rows.
  put("other.mxf", medmontFile({}, "Maier"));
  EXPECT_FALSE(import());
  EXPECT_EQ(user.told(), noData);
  EXPECT_EQ(entries(), before);
  EXPECT_EQ(topometries(), topoBefore);
  // Taken away so that the next import finds the customer's file alone.
  QFile::remove(oSettings.KeratometerUrl + "other.mxf");

  // Without a stored identifier nobody is asked.
  put("patient.mxf", medmontFile());
  // Answers the question about deleting the file, which therefore still lies there afterwards.
  user.willAnswer("Nein");
  EXPECT_TRUE(import());
  EXPECT_THAT(user.told(), HasText("patient.mxf korrekt importiert"));
  EXPECT_TRUE(lies("patient.mxf"));
  // The Meridia's maps are written out as png, the E-300's further down as bmp.
  EXPECT_EQ(readFile(oSettings.KeratometerUrl + "CurvatureOD.png"), "right map");
  const Row<Prttopo> topometry = topometryOf(lastEntry());
  EXPECT_EQ(topometry[Prttopo::re_h], 7.5_dec);
  // The mean of the first right test's 0.4 and 0.5; the second test has no eccentricities and
  // leaves it standing.
  EXPECT_EQ(topometry[Prttopo::re_ges_exc], 0.45_dec);
  EXPECT_EQ(readFile(resolvePath(topometry[Prttopo::li_img])), "left map");
  EXPECT_EQ(lastEntry()[Prtrefday::r_sph], -1.25_dec);
  EXPECT_EQ(guid(), "");

  // Another stored identifier is replaced on Yes; a file without one changes nothing.
  Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == huber).value();
  session.update(customer.set(Stamm::guid, "{99999999-2222-3333-4444-555555555555}"));
  // Two questions come up now, one about the identifier and one about deleting the file, so two
  // answers are queued.
  user.willAnswer("Ja");
  user.willAnswer("Ja");
  EXPECT_TRUE(import());
  EXPECT_THAT(user.told(), HasText("Soll die Medmont Nummer in Zelto übernommen werden?"));
  EXPECT_EQ(guid(), "{11111111-2222-3333-4444-555555555555}");
  EXPECT_FALSE(lies("patient.mxf"));

  oSettings.KeratometerSystem = "MEDMONT E-300";
  // The empty identifier in the file raises no question, so one answer is enough and the stored
  // identifier stays.
  put("patient.mxf", medmontFile(""));
  user.willAnswer("Nein");
  EXPECT_TRUE(import());
  EXPECT_THAT(user.told(), testing::Not(HasText("Medmont Nummer")));
  EXPECT_EQ(guid(), "{11111111-2222-3333-4444-555555555555}");
  EXPECT_EQ(readFile(oSettings.KeratometerUrl + "CurvatureOS.bmp"), "left map");
}

TEST_F(TopographerImport, FilesWithoutAMeasurementOrOfAnotherPatientWriteNothing) {
  const qint64 before = entries();
  oSettings.KeratometerSystem = "TOPCON KR-1";
  // The XML breaks off inside a tag. The user is told the line, and the file stays in the folder.
  put("broken.xml", "<Ophthalmology><nsREF:Measure");
  EXPECT_FALSE(import());
  EXPECT_THAT(user.told(), HasText("Zeile 1: bricht ab"));
  EXPECT_TRUE(lies("broken.xml"));

  oSettings.KeratometerSystem = "KERATRON SCOUT";
  const QString refused = "Die hinterlegten Keratometerdaten passen nicht zu den aktuellen Kundendaten.";
  Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == huber).value();
  // Without a birth date the customer can match the blank Geburtstag of the files below, which
  // leaves the name to decide.
  session.update(customer.set(Stamm::gebdat, QDate()));
  EXPECT_FALSE(import());
  EXPECT_EQ(user.told(), refused);

  put("keratron2yol.ini", "[Patient data]\r\nName=Maier\r\nVorname=Anna\r\nGeburtstag=\r\n");
  EXPECT_FALSE(import());
  EXPECT_EQ(user.told(), refused);
  EXPECT_EQ(entries(), before);

  // Name and first name are compared as beginnings: "Mü" fits Müller and the empty Vorname fits
  // Anna.
  put("keratron2yol.ini",
      "[Patient data]\r\nName=M\xFC\r\nVorname=\r\nGeburtstag=\r\n[Test Data OD]\r\nSimK flat mm=7.85\r\n");
  // This device's picture lies beside the result file and is taken over from there.
  put("CurvatureOD.bmp", "scout map");
  EXPECT_TRUE(import());
  EXPECT_EQ(user.told(), "");
  const Row<Prttopo> topometry = topometryOf(lastEntry());
  EXPECT_EQ(topometry[Prttopo::re_h], 7.85_dec);
  EXPECT_EQ(readFile(resolvePath(topometry[Prttopo::re_img])), "scout map");
  EXPECT_TRUE(lies("keratron2yol.ini"));

  // No import belongs to this setting; the one entry more is the Scout's.
  oSettings.KeratometerSystem = "OCULUSPV";
  EXPECT_FALSE(import());
  EXPECT_EQ(entries(), before + 1);
}

}  // namespace
}  // namespace devices
