/*
 * Imports corneal readings from topographer files into the customer's refraction entries and hands
 * the customer to the topographer's program. An import adds one refraction entry and a topometry
 * row linked to it by refday_nr, which the fixture's helpers follow from the last entry. The walks
 * cover a reading that is kept, one that belongs to someone else, one whose files are deleted
 * afterwards, and the export from the contact lens control.
 */
#include <QDir>

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/optics/prttopo.h"
#include "driver/window_test.h"
#include "frame/contracts/contactlenses.h"
#include "frame/contracts/optics.h"

namespace {

constexpr qint64 huber = 100001;

/// Huber's refraction window, whose "Import" > "Keratometer" reads the workstation's topographer.
class KeratographWalk : public WindowTest {
 protected:
  KeratographWalk() { refraction = open(windows::prtrefraktion, {huber}); }
  void importKeratometry() {
    user.willChoose({"Keratometer"});
    refraction.click("Import");
  }
  Query<Prtrefday> entries() const { return session.rows<Prtrefday>(Prtrefday::kd_nr == huber); }
  // Needs at least one entry with a topometry row; value() fails on an empty result.
  Row<Prttopo> topometryOfLastEntry() const {
    return session.find<Prttopo>(Prttopo::refday_nr == entries().last().value()[Prtrefday::refday_nr]).value();
  }

  Screen refraction;
};

TEST_F(KeratographWalk, TheSampleShopsMedmontReadingBecomesAnEntryOnTheTopometryPage) {
  const QString folder = resolveFolder(oSettings.KeratometerUrl);
  const qint64 before = entries().count();
  // Nein keeps the import file, and the second import below relies on finding it again.
  user.willAnswer("Nein");
  importKeratometry();
  EXPECT_EQ(user.told(), "Die Daten wurden von " + folder +
                             "Huber_Franz.mxf korrekt importiert. Soll die "
                             "Importdatei jetzt gelöscht werden?");
  ASSERT_EQ(entries().count(), before + 1);
  EXPECT_EQ(entries().last().value()[Prtrefday::refmit], "Keratometer");
  EXPECT_EQ(entries().last().value()[Prtrefday::r_ax], 175);
  const Row<Prttopo> topometry = topometryOfLastEntry();
  EXPECT_EQ(topometry[Prttopo::re_h], 7.8_dec);
  EXPECT_EQ(topometry[Prttopo::re_xs], 0.51_dec);
  EXPECT_TRUE(refraction.isVisible("txtre_h"));
  refraction.picture("refraction_after_medmont");

  // Another patient's file is refused, and nothing is written.
  Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == huber).value();
  // Only the birth date changes here, so the refusal shows that a matching name is not enough.
  session.update(customer.set(Stamm::gebdat, QDate(1956, 3, 15)));
  importKeratometry();
  EXPECT_EQ(user.told(), "Es Sind keine Keratometerdaten für Huber Franz vorhanden.");
  EXPECT_EQ(entries().count(), before + 1);
}

TEST_F(KeratographWalk, OculusFilesAreReadAndDeletedOnYes) {
  oSettings.KeratometerSystem = "KERATOGRAPH 4";
  oSettings.KeratometerUrl = dataPath("oculus") + "/";
  QDir().mkpath(oSettings.KeratometerUrl);
  // These files carry bare values by line position, so the empty lines count. The right eye is the
  // second block: its 175 is stored as 85, turned by 90.
  writeFileWhole(oSettings.KeratometerUrl + "ey-para.dat",
                 "x\n7,80\n7,70\n\n\n\n\n10\nx\nx\n7,85\n7,75\n\n\n\n\n175\n");
  writeFileWhole(oSettings.KeratometerUrl + "ey-exze.dat", "x\n0,41\n0,52\n");
  writeFileWhole(oSettings.KeratometerUrl + "PIC-OD.bmp", "right picture");
  const qint64 before = entries().count();
  user.willAnswer("Ja");
  importKeratometry();
  EXPECT_EQ(user.told(), "Die Daten wurden korrekt importiert. Sollen die Importdateien jetzt gelöscht werden?");
  // The folder is empty, yet the picture is still readable below, because the import has stored
  // its own copy.
  EXPECT_TRUE(QDir(oSettings.KeratometerUrl).isEmpty());
  ASSERT_EQ(entries().count(), before + 1);
  const Row<Prttopo> topometry = topometryOfLastEntry();
  EXPECT_EQ(topometry[Prttopo::re_vax], 85);
  EXPECT_EQ(topometry[Prttopo::li_xh], 0.41_dec);
  EXPECT_EQ(readFile(resolvePath(topometry[Prttopo::re_img])), "right picture");
  EXPECT_TRUE(refraction.isVisible("txtre_h"));
}

TEST_F(KeratographWalk, TheContactLensControlHandsTheCustomerToTheMedmontProgram) {
  oSettings.KeratometerImpExp = 3;
  oSettings.KeratometerInForm = "00001";
  const QString exported = resolveFolder(oSettings.KeratometerPath) + "MedmontExport.mxf";
  user.inDialog("wPrtKontrl_akt", [this](Screen control) {
    control.click("cmdKeratograph");
    // Registered here because closing the control asks a question.
    user.willAnswer("Nein");
    control.close();
  });
  DoForm(windows::prtkontrl, {.kd_nr = huber, .lf_nr = 1000001, .cont_nr = "1"});
  EXPECT_THAT(QString::fromUtf8(readFile(exported)), HasText("<LastName>Huber</LastName>"));
  EXPECT_FALSE(session.find<Stamm>(Stamm::kd_nr == huber).value()[Stamm::guid].isEmpty());
}

}  // namespace
