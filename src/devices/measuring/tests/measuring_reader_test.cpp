/*
 * Tests the OMA parser directly on bytes, then the measuring-system reader through a fixture that
 * works on files in the shop's folder. One sample text serves both groups and is altered where a
 * test needs another customer. The fixture's read() sets the system, looks up the reader, keeps
 * message and refusal, and runs the follow-up steps only after success. Answers for the user are
 * queued before the read that asks for them.
 */
#include <QDir>

#include "core/files.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/devices/peripherie.h"
#include "devices/hub/rules/file_faults.h"
#include "devices/hub/rules/readers.h"
#include "devices/measuring/rules/oma_file.h"
#include "driver/window_test.h"

namespace devices {
namespace {

// Mixes three kinds of line break, and decimal commas with points. Some lines are decoys: IDCLIENT
// and _COMMENT hold SPH= inside their values, _ERC_BVD ends like BVD, and a second SPH line at the
// end has to replace the first.
const QByteArray oma =
    "_UMSJOB=4711\r\n_PMSJOB=100001\r\nIDCLIENT=SPH=9\r\nCLIENT=Huber\r\n_FNCLIENT=Franz\r\n"
    "_COMMENT=SPH=7.00;7.00\r\nMODEL= VISIOFFICE 2 \r\nSPH=-1,25;+0,75\nCYL=-0.50;-0.25\rAX=175;5\r\n"
    "ADD=2.00;2.25\r\nIPD=31.5;32.0\r\nPRVM=1.0;0.5\r\nPRVA=90;270\r\nBVD=12.00;12.50\r\n_ERC_BVD=13;13\r\n"
    "HBOX=52.0;52.5\r\nDBL=18\r\nOCHT=22;23\r\nNPD=30;31\r\nFRAM=Gro\xc3\x9f\r\nPANTO=8\r\n_DOMINANT_EYE=R\r\n"
    "SPH=-1.50;+1.00\r\n";

TEST(OmaFiles, EachLineByItsFirstLabelAndTheLastOneWins) {
  Measurement values;
  readOmaFile(oma, values);
  EXPECT_EQ(values.umsjob, "4711");
  EXPECT_EQ(values.pmsjob, "100001");
  EXPECT_EQ(values.einheit, "VISIOFFICE 2");
  EXPECT_EQ(values.nr_sph, -1.5_dec) << "neither the comment nor IDCLIENT sets the sphere";
  EXPECT_EQ(values.nl_sph, 1);
  EXPECT_EQ(values.nr_cyl, -0.5_dec);
  EXPECT_EQ(values.nl_ax, 5);
  EXPECT_EQ(values.addr, 2);
  // nr_add is set only by takeVisiofficeRefraction, which runs further down.
  EXPECT_EQ(values.nr_add, 0);
  // 12 from BVD, not the 13 of _ERC_BVD.
  EXPECT_EQ(values.r_hsa, 12);
  EXPECT_EQ(values.l_hsa, 12.5_dec);
  EXPECT_EQ(values.hboxl, 52.5_dec);
  EXPECT_EQ(values.azg_dbl, "18");
  EXPECT_EQ(values.npdl, 31);
  EXPECT_EQ(values.fram, u"Groß");
  EXPECT_EQ(values.nvinc, "R");
  EXPECT_EQ(values.vboxr, 0) << "a label that the file lacks";

  takeVisiofficeRefraction(values);
  EXPECT_EQ(values.nl_add, 2.25_dec);
  EXPECT_EQ(values.r_pd, 31.5_dec);
  EXPECT_EQ(values.nres_lax, 270);
}

TEST(OmaFiles, AFileCutOffOrAPairWithoutItsSecondEyeIsRefused) {
  const struct {
    QByteArray bytes;
    QString place, why;
  } cases[] = {
      {"_PMSJOB=100001\r\nSPH=-1,25;+0,7", "Zeile 2", "ist noch nicht zu Ende geschrieben"},
      {"_PMSJOB=100001\r\nSPH=-1,25\r\n", "Zeile 2, Feld „SPH“", "hat nicht die Werte beider Augen („-1,25“)"},
      {"CYL=-0.50;-0.25\r\nAX=175;x5\r\n", "Zeile 2, Feld „AX“", "ist keine Zahl („x5“)"},
  };
  for (const auto& [bytes, place, why] : cases) {
    Measurement values;
    try {
      readOmaFile(bytes, values);
      // Reached only if no fault was thrown; without it such a case would pass unchecked.
      ADD_FAILURE() << bytes.toStdString();
    } catch (const FileFault& fault) {
      EXPECT_EQ(fault.place, place);
      EXPECT_EQ(fault.why, why);
    }
  }
}

class MeasuringSystem : public WindowTest {
 protected:
  MeasuringSystem() {
    folder = shop.path("oma/");
    QDir().mkpath(folder);
    oSettings.MesUrl = folder;
    // The reader compares the file's job number with the customer under this cursor.
    session.fileselect<Stamm>().newseek(Stamm::by_kd_nr, 100001);
  }
  /// Reads as the hub does, and finishes as it does once it took the values.
  bool read(const QString& system, Measurement& values) {
    oSettings.MesSystem = system;
    DeviceRead request{values, session};
    const bool found = (*readerFor("MESSYSTEM"))(request);
    message = request.message;
    refused = request.refused;
    // The offer to delete the file is such a step, so a refused file does not raise it.
    if (found)
      for (const auto& step : request.whenTaken) step();
    return found;
  }

  QString folder;
  QString message;
  bool refused = false;
};

TEST_F(MeasuringSystem, VisiofficeTakesItsAdditionAndAsksBeforeDeleting) {
  writeFileWhole(folder + "huber.oma", oma);
  Measurement values;
  user.willAnswer("Nein");
  ASSERT_TRUE(read("Visioffice", values));
  EXPECT_THAT(user.told(), HasText("korrekt importiert. Soll die Importdatei jetzt gelöscht werden?"));
  EXPECT_EQ(values.nr_add, 2);
  EXPECT_EQ(values.refart, "Objektive Refraktion");
  EXPECT_EQ(values.messgeraet, "VISIOFFICE");
  EXPECT_TRUE(QFile::exists(folder + "huber.oma"));

  Measurement vox;
  // The first file is still there after the answer Nein, so the folder now holds two and the
  // reader has to ask which one.
  writeFileWhole(folder + "other.oma", oma);
  user.willChooseFile(folder + "other.oma");
  user.willAnswer("Ja");
  ASSERT_TRUE(read("VOX", vox));
  EXPECT_EQ(vox.addr, 2);
  // This system's branch leaves out takeVisiofficeRefraction, so the addition stays in addr.
  EXPECT_EQ(vox.nr_add, 0);
  EXPECT_FALSE(QFile::exists(folder + "other.oma"));
}

TEST_F(MeasuringSystem, AnotherCustomersFileIsRefusedWithBothNamed) {
  const QString file = folder + "berger.oma";
  writeFileWhole(file, QByteArray(oma).replace("_PMSJOB=100001", "_PMSJOB=100042"));
  Measurement values;
  EXPECT_FALSE(read("Visioffice", values));
  EXPECT_TRUE(refused);
  EXPECT_EQ(message, "Die Datei " + file +
                         " wurde nicht übernommen: Zeile 2, Feld „_PMSJOB“: nennt den Kunden 100042, angezeigt ist der "
                         "Kunde 100001 (Huber Franz). Es wurde nichts geändert.");
  EXPECT_EQ(values.nr_sph, 0) << "nothing of the file is taken";
  EXPECT_EQ(values.umsjob, "");
  EXPECT_EQ(values.hboxl, 0);
  EXPECT_EQ(user.told(), "") << "no offer to delete another's file";
  EXPECT_TRUE(QFile::exists(file));
  // Job numbers are compared as trimmed text, not as numbers: 1000010 merely begins with the shown
  // 100001, and a numeric reading could cut 100001.5 down to it.
  for (const char* job : {"100001.5", "100001-2", " 1000010"}) {
    writeFileWhole(file, QByteArray(oma).replace("_PMSJOB=100001", QByteArray("_PMSJOB=") + job));
    EXPECT_FALSE(read("VOX", values)) << job;
  }
}

TEST_F(MeasuringSystem, NoFileReadsNothingAndADeviceRowReadsItsFile) {
  Measurement values;
  // The folder is still empty, and the spelling with a double O is accepted as well.
  EXPECT_FALSE(read("VISIOOFFICE", values));
  EXPECT_THAT(user.told(), HasText("Es Sind keine Daten für Huber Franz vorhanden."));

  using P = Peripherie;
  session.insert(Row<P>{P::name.to("SEMIMESS"), P::trenner.to(";"), P::rsphstr.to("R"), P::rsphdat.to(1),
                        P::rcylstr.to("R"), P::rcyldat.to(0)});
  oSettings.MesPath = shop.path("semi.txt");
  // The setting is in lower case and the row in capitals: device rows are matched without regard
  // to case. The file does not exist yet.
  EXPECT_FALSE(read("semimess", values));
  EXPECT_EQ(message, "Die Datei " + shop.path("semi.txt") + " ist nicht vorhanden!");
  writeFileWhole(shop.path("semi.txt"), "R-1.25;-0.75\r\n");
  ASSERT_TRUE(read("semimess", values));
  EXPECT_EQ(values.nr_sph, -1.25_dec);
  EXPECT_EQ(values.nr_cyl, -0.75_dec);
}

}  // namespace
}  // namespace devices
