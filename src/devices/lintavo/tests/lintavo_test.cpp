/*
 * Drives the device-connection window as a user would, with real files in test folders and rows in
 * the test database. The fixture points the settings at those folders and gives the customer of
 * one spectacles order known data; inWindow then opens the window, runs a test's clicks and closes
 * it. The tests cover both directions for Medmont and Visioffice, and above all the step each
 * direction is in: what a preparation shows, what export or import does without one, and what is
 * left after success or failure.
 */
#include <QDir>
#include <QFile>

#include "core/clock.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/optics/prttopo.h"
#include "data/tables/orders/auftrag.h"
#include "devices/keratographs/tests/medmont_files.h"
#include "devices/lintavo/rules/lintavo_exchange.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"
#include "support/folders.h"

namespace devices {
namespace {

// The test database must hold this order, because the fixture takes the customer from it.
constexpr OrderRef spectacles{OrderKind::Spectacles, 100009};

class Lintavo : public WindowTest {
 protected:
  // Runs before each test, so changes that a test makes to settings or customer start from the
  // same state again. The three folders differ, which shows whether the window reads and writes in
  // the right one.
  Lintavo() {
    oSettings.KeratometerSystem = "MEDMONT MERIDIA";
    oSettings.MesSystem = "";
    oSettings.KeratometerPath = dataPath("medmont") + "/";
    oSettings.KeratometerUrl = dataPath("elsewhere") + "/";
    oSettings.KombiUrl = dataPath("medmont-results") + "/";
    for (const QString& folder : {oSettings.KeratometerPath, oSettings.KeratometerUrl, oSettings.KombiUrl})
      QDir().mkpath(folder);
    // value() throws when the order or the customer is missing, so a wrong test database fails
    // here and not in a later check.
    kd_nr = session.find<Auftrag>(Auftrag::lf_nr == spectacles.lf_nr).value()[Auftrag::kd_nr];
    Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == kd_nr).value();
    // The ampersand in the first name is there for the export, which has to escape it in the XML.
    customer.assign({Stamm::name.to("Müller"), Stamm::vorname.to("Anna & Co"), Stamm::gebdat.to(QDate(1961, 3, 24)),
                     Stamm::guid.to("{11111111-2222-3333-4444-555555555555}")});
    session.update(customer);
  }
  /// The window is modal: the work is done while it is open.
  void inWindow(const std::function<void(Screen)>& work) {
    // The work is handed over before DoForm, which does not return while the modal window is open.
    // Closing the window at the end lets DoForm return.
    user.inDialog("lintavo_vc", [&](Screen window) {
      work(window);
      window.close();
    });
    DoForm(windows::lintavo_vc, {kd_nr, spectacles});
  }
  // Counts only this customer's rows; the tests compare with a count taken beforehand, so existing
  // rows do no harm.
  qint64 entries() { return session.rows<Prtrefday>(Prtrefday::kd_nr == kd_nr).count(); }
  qint64 topometries() { return session.rows<Prttopo>(Prttopo::kd_nr == kd_nr).count(); }
  QString exported() { return QString::fromUtf8(readFile(oSettings.KeratometerPath + "MedmontExport.mxf")); }
  // Empty until an export has signalled the start, which is how the tests tell that none was
  // signalled.
  QString startFlag() { return iniFileAt(oSettings.KeratometerPath + "Einstellungen.ini").value("Medmont", "start"); }

  FixedClock clock{QDateTime(QDate(2025, 3, 12), QTime(9, 30, 0))};
  qint64 kd_nr = 0;
};

TEST_F(Lintavo, MedmontExportShowsThePatientDocumentAndHandsItOver) {
  inWindow([&](Screen window) {
    EXPECT_EQ(window.entries("congeraetebez"), QStringList{"MEDMONT"});
    EXPECT_FALSE(window.isVisible("tseditbox1"));
    window.click("cmdprepareexport");
    EXPECT_THAT(window.text("tseditbox1"), HasText("<FirstName>Anna &amp; Co</FirstName>"));
    EXPECT_FALSE(QFile::exists(oSettings.KeratometerPath + "MedmontExport.mxf"));

    // What the user typed over goes out; a document that is no longer XML does not, and no start is signalled.
    window.type("tseditbox1", "<MedmontStudioExportFile><Patient>");
    // The typed document lacks its closing tags, so the export must stop before it sets the start
    // flag.
    window.click("cmdexport");
    EXPECT_THAT(user.told(), HasText("kein gültiges XML"));
    EXPECT_EQ(startFlag(), "");
    const QString edited = medmontFile().replace("Müller-Lüdenscheid", "Müller-Edited");
    // The blanks and the newline around the document must not reach the file, and its line ends
    // are expected as CR LF.
    window.type("tseditbox1", "  " + edited + "\n");
    window.click("cmdexport");
    EXPECT_EQ(exported(), edited.trimmed().replace("\n", "\r\n"));
    EXPECT_EQ(startFlag(), "import");
    EXPECT_EQ(window.text("tslabelsuccedexport"), "Export zu MEDMONT erfolgreich ausgeführt!");
    // After success the export button and the text are gone, so the same document can't be sent
    // twice by a second click.
    EXPECT_FALSE(window.isVisible("cmdexport"));
    EXPECT_FALSE(window.isVisible("tseditbox1"));
  });

  // Without a preparation, "export" asks for the document itself; a customer without birth date is refused.
  QFile::remove(oSettings.KeratometerPath + "MedmontExport.mxf");
  inWindow([](Screen window) { window.click("cmdexport"); });
  EXPECT_THAT(exported(), HasText("<LegacyID>" + QString::number(kd_nr) + "</LegacyID>"));
  Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == kd_nr).value();
  // An empty QDate stands for a missing birth date. The refusal must come at the preparation,
  // before a document is shown.
  session.update(customer.set(Stamm::gebdat, QDate()));
  inWindow([&](Screen window) {
    window.click("cmdprepareexport");
    EXPECT_EQ(user.told(), "Ohne gültigem Geburtsdatum ist ein Start der Keratographensoftware nicht möglich!");
    EXPECT_FALSE(window.isVisible("tseditbox1"));
  });
}

TEST_F(Lintavo, MedmontImportStoresOnceThenAsksAboutTheFile) {
  const QString file = oSettings.KombiUrl + "reading.mxf";
  const QString keratometerUrl = oSettings.KeratometerUrl;
  const qint64 before = entries();
  const qint64 topoBefore = topometries();
  // No result file exists yet, so the preparation has to report that and show nothing.
  inWindow([&](Screen window) {
    window.click("cmdprepareimport");
    EXPECT_EQ(user.told(), "Es Sind keine Keratometerdaten für Müller Anna & Co vorhanden.");
    EXPECT_FALSE(window.isVisible("tseditbox1"));
  });

  Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == kd_nr).value();
  session.update(customer.set(Stamm::vorname, "Anna"));
  writeFileWhole(file, medmontFile());
  // A preparation of the export does not let "import" store values that were never read.
  inWindow([&](Screen fresh) {
    fresh.click("cmdprepareexport");
    // The answer is set before the click, because the question comes up while the click is still
    // being handled.
    user.willAnswer("Nein");
    fresh.click("cmdimport");
    EXPECT_EQ(user.told(),
              "Die Daten wurden von " + file + " korrekt importiert. Soll die Importdatei jetzt gelöscht werden?");
    // One click on "import" has read the file by itself and stored one refraction entry with one
    // topometry, linked by refday_nr.
    ASSERT_EQ(entries(), before + 1);
    ASSERT_EQ(topometries(), topoBefore + 1);
    const Row<Prtrefday> entry = session.rows<Prtrefday>(Prtrefday::kd_nr == kd_nr).last().value();
    EXPECT_EQ(entry[Prtrefday::lf_nr], spectacles.lf_nr);
    const Row<Prttopo> topometry = session.find<Prttopo>(Prttopo::refday_nr == entry[Prtrefday::refday_nr]).value();
    EXPECT_EQ(topometry[Prttopo::re_h], 7.5_dec);
    // The stored image path has to lead to a readable file, so its content is compared and not
    // just the name.
    EXPECT_EQ(readFile(resolvePath(topometry[Prttopo::re_img])), "right map");
    EXPECT_EQ(fresh.text("tslabelsuccedimport"), "Dateimport von MEDMONT erfolgreich ausgeführt!");
    // "Nein" keeps the import file, which the second import below needs.
    EXPECT_TRUE(QFile::exists(file));
    // The results came from the KombiUrl folder; the KeratometerUrl setting must be the same after
    // the import as before.
    EXPECT_EQ(oSettings.KeratometerUrl, keratometerUrl);

    // A finished import is not offered again; its preparation shows the values again.
    EXPECT_FALSE(fresh.isVisible("cmdimport"));
    fresh.click("cmdprepareimport");
    EXPECT_THAT(fresh.text("tseditbox1"), HasText("Rechtes Auge: sph  -1,25  cyl  -0,50  ax   5,00"));
    EXPECT_TRUE(fresh.isVisible("cmdimport"));
    EXPECT_FALSE(fresh.isVisible("tslabelsuccedimport"));
    user.willAnswer("Ja");
    fresh.click("cmdimport");
    EXPECT_THAT(user.told(), HasText("korrekt importiert"));
    // A new preparation makes a further import possible, and that one stores a second entry:
    // before + 2. This time "Ja" deletes the file.
    EXPECT_EQ(entries(), before + 2);
    EXPECT_FALSE(QFile::exists(file));
  });
}

TEST_F(Lintavo, AMedmontPreparationThatFindsNothingLeavesNothingToStore) {
  const QString file = oSettings.KombiUrl + "reading.mxf";
  Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == kd_nr).value();
  session.update(customer.set(Stamm::vorname, "Anna"));
  writeFileWhole(file, medmontFile());
  const qint64 before = entries();
  inWindow([&](Screen window) {
    window.click("cmdprepareimport");
    ASSERT_TRUE(window.isVisible("tseditbox1"));
    // The first preparation has read values; without the file the second one must drop them, or
    // "import" would store a reading that is no longer shown.
    QFile::remove(file);
    window.click("cmdprepareimport");
    EXPECT_THAT(user.told(), HasText("keine Keratometerdaten"));
    EXPECT_FALSE(window.isVisible("tseditbox1"));
    // With nothing prepared, "import" looks for the file itself, finds none and must neither store
    // nor report success.
    window.click("cmdimport");
    EXPECT_THAT(user.told(), HasText("keine Keratometerdaten"));
    EXPECT_EQ(entries(), before);
    EXPECT_FALSE(window.isVisible("tslabelsuccedimport"));
  });
}

TEST_F(Lintavo, VisiofficeShowsTheCustomersReading) {
  oSettings.MesSystem = "VISIOFFICE";
  oSettings.MesUrl = dataPath("visioffice") + "/";
  QDir().mkpath(oSettings.MesUrl);
  inWindow([&](Screen window) {
    // Visioffice stands first in the list, and the clicks below reach it without a choice being
    // made.
    EXPECT_EQ(window.entries("congeraetebez"), (QStringList{"VISIOFFICE", "MEDMONT"}));
    window.click("cmdprepareimport");
    EXPECT_EQ(user.told(), "Es Sind keine Visioffice-Daten für Müller Anna & Co vorhanden.");
    // The file name carries the customer number. Each line holds the right value before the
    // semicolon and the left after it, so the PD of 31,50 and the height of 22,50 expected below
    // are the left eye's.
    writeFileWhole(oSettings.MesUrl + QString("MeasureToPms_%1.oma").arg(kd_nr),
                   "SPH=-1.25;-1.00\r\nCYL=-0.50;0.00\r\nAX=5;170\r\nIPD=32.00;31.50\r\nOCHT=22.0;22.5\r\n");
    window.click("cmdprepareimport");
    EXPECT_THAT(window.text("tseditbox1"), HasText("Rechtes Auge: sph   -1,25  cyl   -0,50  ax    5,00"));
    EXPECT_THAT(window.text("tseditbox1"), HasText("PD fern:   31,50"));
    EXPECT_THAT(window.text("tseditbox1"), HasText("Einschleifhöhe:   22,50"));
  });
}

TEST_F(Lintavo, VisiofficeTakesTheCustomerAndShowsTheOrdersMeasurement) {
  oSettings.MesSystem = "VISIOFFICE";
  oSettings.MesUrl = dataPath("visioffice") + "/";
  oSettings.MesPath = dataPath("visioffice-daemon") + "/";
  oSettings.MesStart = 0;
  QDir().mkpath(oSettings.MesUrl);
  QDir().mkpath(oSettings.MesPath);
  inWindow([&](Screen window) {
    window.choose("congeraetebez", "VISIOFFICE");
    // No preparation comes first: for Visioffice "export" hands the customer over directly.
    window.click("cmdexport");
    EXPECT_EQ(user.told(), "Daten wurden an VisiOffice übergeben!");
    EXPECT_TRUE(QFile::exists(oSettings.MesUrl + QString("PmsToMeasure_%1.OMA").arg(kd_nr)));
    // The table visiofficedata does not exist yet, so the message has to add that this shop stores
    // no measurements.
    window.click("cmdimport");
    EXPECT_EQ(user.told(),
              "Es Sind keine Visioffice-Daten für Müller Anna & Co vorhanden.\n"
              "In diesem Geschäft werden keine VisiOffice-Messungen gespeichert.");

    // The order's first stored measurement is shown, not a later one.
    const TablePtr table = std::make_shared<TableDef>(
        "visiofficedata", std::vector<FieldInfo>{FieldInfo::named("lf_nr", FieldType::Integer, 10),
                                                 FieldInfo::named("fassung", FieldType::Text, 40)});
    // Created only now, so that the same open window is tested first without the table and then
    // with it.
    session.database().createTable(table);
    // "Titan" goes in first and is the frame expected below; showing the later row would give
    // "Acetat".
    for (const QString frame : {"Titan", "Acetat"}) {
      Record record(table);
      record.setValue("lf_nr", spectacles.lf_nr);
      record.setValue("fassung", frame);
      session.insertRecord(record);
    }
    QString shown;
    // Registered before the click that opens the measurement window. The text is kept in shown,
    // since that window is closed again by the time it is checked.
    user.inDialog("visioffice", [&](Screen measurement) {
      shown = measurement.text("fassung");
      measurement.close();
    });
    window.click("cmdimport");
    EXPECT_EQ(shown, "Titan");
  });
}

TEST_F(Lintavo, DevicesComeFromTheSettingsInAnyCase) {
  oSettings.MesSystem = "visioffice";
  oSettings.KeratometerSystem = "medmont e-300";
  EXPECT_EQ(lintavoDevices(oSettings.MesSystem, oSettings.KeratometerSystem), (QStringList{"VISIOFFICE", "MEDMONT"}));
  // Another maker's devices give an empty list.
  EXPECT_EQ(lintavoDevices("VISUREAL", "KERATOGRAPH 4"), QStringList());
  oSettings.MesSystem = "";
  oSettings.KeratometerSystem = "";
  // Called without inWindow, because with no device set only the message is expected and no window
  // to work in.
  DoForm(windows::lintavo_vc, {kd_nr, spectacles});
  EXPECT_THAT(user.told(), HasText("weder Visioffice noch ein Medmont-Topograph"));
}

}  // namespace
}  // namespace devices
