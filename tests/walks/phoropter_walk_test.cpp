/*
 * Walks the refraction window through a device exchange: Senden writes the current entry to a
 * handover file, and Import turns a result file into a new refraction row. Between the two clicks
 * the test plays the device and writes that result file itself. Device and folders come from
 * oSettings, so a test that changes PhorSystem does so before the clicks that depend on it. Menu
 * choices and answers are likewise queued on user before the click that raises them. A second
 * fixture covers sending to the ESSIBox, whose XML documents pile up in a folder until the test
 * removes them.
 */
#include <QFile>

#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/optics/prtrefday.h"
#include "driver/window_test.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/optics.h"
#include "support/folders.h"

namespace {

constexpr qint64 huber = 100001;

/// The refraction window of a workstation with an APH 550 on its COM-port server.
class PhoropterWalk : public WindowTest {
 protected:
  PhoropterWalk() {
    oSettings.PhorSystem = "APH550";
    // File names are appended to these settings directly, so the trailing slash is needed. Both
    // settings share one folder, which must exist first because QFile creates a missing file but
    // not a missing directory.
    oSettings.PhorUrl = dataPath("phoropter") + "/";
    oSettings.PhorPath = oSettings.PhorUrl;
    QDir().mkpath(oSettings.PhorUrl);
  }
};

TEST_F(PhoropterWalk, SendsAnEntryAndImportsTheResultAsANewOne) {
  Screen window = open(windows::prtrefraktion, {huber});
  window.click("neu");
  window.type("r_sph", "-1,25");
  // The empty choice picks no menu item, so the first click serves to show what the menu offers;
  // the second click does the sending.
  user.willChoose({});
  window.click("Senden");
  EXPECT_EQ(user.lastMenu(), QStringList({"APH550 objektiv", "APH550 subjektiv"}));
  user.willChoose({"APH550 subjektiv"});
  window.click("Senden");
  EXPECT_EQ(user.told(), "Daten wurden an Phoropter APH 550 übergeben");
  QFile handshake{oSettings.PhorPath + "InterfaceControl.ini"};
  ASSERT_TRUE(handshake.open(QIODevice::ReadOnly));
  // The value typed as -1,25 arrives with a decimal point and a blank between sign and digits.
  EXPECT_TRUE(handshake.readAll().contains("R_SPH=- 1.25"));

  QFile capture{oSettings.PhorUrl + "comdata.dat"};
  ASSERT_TRUE(capture.open(QIODevice::WriteOnly));
  // One line carries two prisms for the right eye: I 2.00 becomes r_bas IN with r_pris 2, and U
  // 1.50 becomes r2_bas OB with r2_pris 1.5.
  capture.write("#PR I 2.00 U  1.50\r\n");
  // QFile buffers its writes and capture is still in scope, so without this close the import could
  // find an empty file.
  capture.close();
  user.willChoose({"Phoropter"});
  window.click("Import");
  EXPECT_EQ(user.told(), "");
  const auto entry = session.rows<Prtrefday>(Prtrefday::kd_nr == huber && Prtrefday::refmit == "Phoropter").last();
  ASSERT_TRUE(entry);
  EXPECT_EQ((*entry)[Prtrefday::refart], "Subjektive Refraktion");
  EXPECT_EQ((*entry)[Prtrefday::r_bas], "IN");
  EXPECT_EQ((*entry)[Prtrefday::r_pris], 2);
  EXPECT_EQ((*entry)[Prtrefday::r2_bas], "OB");
  EXPECT_EQ((*entry)[Prtrefday::r2_pris], 1.5_dec);
}

/// A result file that the COM-port server has left for the phoropter.
void leave(const QString& name, const QByteArray& bytes) {
  // Opening for writing truncates an older file of that name, and the destructor closes this one
  // on return, so the bytes are in place before the caller clicks Import.
  QFile file{oSettings.PhorUrl + name};
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

/// Huber's newest entry, with a prism in and up, sent from the refraction window as a subjective measurement.
TEST_F(PhoropterWalk, NidekRt6100TakesASubjectiveEntryAndGivesANewOne) {
  oSettings.PhorSystem = "NIDEK RT-6100";
  using E = Prtrefday;
  // The row is changed before the window opens on entry 4. In the handover 1.25 becomes +01.25,
  // and 1.5 with base IN becomes 01.50I.
  session.rows<E>(E::refday_nr == "4")
      .update({E::r_sph.to(1.25_dec), E::prisdez.to(1), E::r_pris.to(1.5_dec), E::r_bas.to("IN")});
  Screen window = open(windows::prtrefraktion, {huber, {}, "4"});
  user.willChoose({"RT-6100 subjektiv"});
  window.click("Senden");
  EXPECT_EQ(user.told(), "Die Kundendaten wurden für NIDEK RT-6100 bereitgestellt!");
  const auto handshake = iniFileAt(oSettings.PhorPath + "InterfaceControl.ini").read();
  EXPECT_TRUE(handshake.entries("LENSMETER").contains({"R_SPH", "+01.25"}));
  EXPECT_TRUE(handshake.entries("LENSMETER").contains({"R_PRISMA_H", "01.50I"}));
  // Comparing the whole section, instead of using contains, also rules out additional keys.
  EXPECT_EQ(handshake.entries("COMPort"), (IniEntries{{"ToDOStatus", "2"}}));

  // The literal is split after \x02 because a hex escape swallows following hex digits, and the f
  // of fR would become part of it. PD32.031.5 holds two values without a separator, 32.0 for the
  // right eye and 31.5 for the left.
  leave("rt6100.dat",
        "\x02@RT\r\x02"
        "fR-0.75 -0.25 180\r\x02pRI 1.50U 0.50\r\x02pD32.031.5\r\x04\r");
  user.willAnswer("Nein");
  user.willChoose({"Phoropter"});
  window.click("Import");
  EXPECT_THAT(user.told(), HasText("korrekt importiert"));
  const auto entry = session.rows<E>(E::kd_nr == huber && E::einheit == "NIDEK RT-6100").last();
  ASSERT_TRUE(entry);
  EXPECT_EQ((*entry)[E::refart], "Subjektive Refraktion");
  EXPECT_EQ((*entry)[E::r_sph], -0.75_dec);
  EXPECT_EQ((*entry)[E::r_bas], "IN");
  EXPECT_EQ((*entry)[E::r2_bas], "OB");
  EXPECT_EQ((*entry)[E::r_pd], 32);
  EXPECT_EQ((*entry)[E::l_pd], 31.5_dec);

  oSettings.PhorSystem = "NIDEK RT-3100";
  // The earlier device's result is removed so that the RT-3100 file is the one left to import.
  QFile::remove(oSettings.PhorUrl + "rt6100.dat");
  // A single PD is the distance between both eyes and is halved: 63.0 gives 31.5 for the left eye.
  leave("rt3100.dat", " FR+1.00 -0.50 90\r\n PD63.0\r\n");
  user.willAnswer("Ja");
  user.willChoose({"Phoropter"});
  window.click("Import");
  EXPECT_THAT(user.told(), HasText("korrekt importiert"));
  const auto rt3100 = session.rows<E>(E::kd_nr == huber && E::einheit == "NIDEK NIDEK RT-3100").last();
  ASSERT_TRUE(rt3100);
  EXPECT_EQ((*rt3100)[E::r_sph], 1);
  EXPECT_EQ((*rt3100)[E::l_pd], 31.5_dec);
}

TEST_F(PhoropterWalk, Phoromat2000GetsThePdsAndGivesTheLeftEyeFirst) {
  oSettings.PhorSystem = "PHOROMAT 2000";
  session.rows<Prtrefday>(Prtrefday::refday_nr == "4").update({Prtrefday::r_pd.to(32), Prtrefday::l_pd.to(32)});
  Screen window = open(windows::prtrefraktion, {huber, {}, "4"});
  user.willChoose({"Phoromat 2000 objektiv"});
  window.click("Senden");
  EXPECT_EQ(user.told(), "Die Kundendaten wurden für PHOROMAT 2000 bereitgestellt!");
  const auto tap = iniFileAt(oSettings.PhorPath + "InterfaceControl.ini").read().entries("TAP-2000");
  EXPECT_TRUE(tap.contains({"R_PD", "32"}));
  EXPECT_TRUE(tap.contains({"L_PD", "32"}));

  // The first column belongs to the left eye: -1.25 goes to l_sph, +0.50 to r_sph, and 31.0 to
  // l_pd.
  leave("phoromat.dat", "SP   -1.25  +0.50\rPD  31.0 32.5\r");
  user.willAnswer("Nein");
  user.willChoose({"Phoropter"});
  window.click("Import");
  const auto entry = session.rows<Prtrefday>(Prtrefday::kd_nr == huber && Prtrefday::einheit == "PHOROMAT 2000").last();
  ASSERT_TRUE(entry);
  EXPECT_EQ((*entry)[Prtrefday::l_sph], -1.25_dec);
  EXPECT_EQ((*entry)[Prtrefday::r_sph], 0.5_dec);
  EXPECT_EQ((*entry)[Prtrefday::l_pd], 31);
}

/// The ESSIBox of a workstation, as its second combined unit.
class EssiboxWalk : public WindowTest {
 protected:
  EssiboxWalk() {
    oSettings.KombiSyste2 = "ESSIBOX";
    oSettings.KombiImpEx2 = 3;
    oSettings.KombiInFor2 = "1,0,0";
    oSettings.KombiUr2 = dataPath("essibox") + "/";
    // This path is read from the local ini file, so it is written there and not set on oSettings;
    // it names the same folder as KombiUr2.
    localIni().write("Defaults", "KombiPat2", dataPath("essibox") + "/");
  }
  // Returns bare file names, so callers put the folder in front.
  QStringList documents() const { return QDir(oSettings.KombiUr2 + "in").entryList({"EssiBox_*.xml"}); }
  // Reads the file anew on each call and so reflects the latest handover.
  IniEntries announced() const {
    return iniFileAt(oSettings.KombiUr2 + "InterfaceControl.ini").read().entries("ESSIBox");
  }
};

TEST_F(EssiboxWalk, TheCustomerMenuAndTheRefractionWindowHandTheCustomerOver) {
  oSettings.store(&Settings::CustomerId, int(huber));
  open(windows::launcher).within("startbutton").click("Kundenverwaltung");
  Screen desk = window("desktop");
  user.willChoose({"Kundendaten an ESSIBOX System senden..."});
  desk.click("Menü");
  ASSERT_EQ(documents().size(), 1);
  const QString document = QDir::toNativeSeparators(oSettings.KombiUr2 + "in/" + documents().at(0));
  EXPECT_EQ(user.told(), "Daten wurden an die Essibox in die Datei\n" + document + "\nübergeben");
  EXPECT_TRUE(QFile(document).open(QIODevice::ReadOnly));
  EXPECT_EQ(announced().last(), (std::pair<QString, QString>{"ToDoStatus", "1"}));
  EXPECT_TRUE(announced().contains({"LastName", "Huber"}));

  // With the first document gone, a count of one and index 0 can refer only to the one sent from
  // the refraction window.
  QFile::remove(document);
  session.rows<Prtrefday>(Prtrefday::refday_nr == "4").update({Prtrefday::r_sph.to(-2.5_dec)});
  Screen refraction = open(windows::prtrefraktion, {huber, {}, "4"});
  user.willChoose({"ESSIBox"});
  refraction.click("Senden");
  ASSERT_EQ(documents().size(), 1);
  QFile withData{oSettings.KombiUr2 + "in/" + documents().at(0)};
  ASSERT_TRUE(withData.open(QIODevice::ReadOnly));
  EXPECT_TRUE(withData.readAll().contains("<nsSBJ:Sph unit=\"D\">-2.50</nsSBJ:Sph>"));
  EXPECT_THAT(user.told(), HasText("übergeben"));
}

}  // namespace
