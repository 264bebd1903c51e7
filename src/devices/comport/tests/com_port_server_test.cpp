/*
 * Drives the phoropter windows against two separate folders and checks which of them is written to
 * and read from. The first test hands a refraction entry over to several units and inspects the
 * job file; the second lays result files into one folder after the other and runs the import. Both
 * pick the unit through `PhorSystem` and share the fixture's folders, so they remove their files
 * between cases.
 */
#include <QDir>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/optics/prtrefday.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"
#include "support/folders.h"

// What the COM-port server is promised: jobs only in `PhorPath`, each with its status as the last key and points
// as decimal separators whatever the shop uses; results only from `PhorUrl`.

namespace devices {
namespace {

constexpr qint64 huber = 100001;

class ComPortServer : public WindowTest {
 protected:
  // Jobs and results get folders of their own, so that a mix-up of the two settings shows. The
  // decimal comma is set on purpose: a number written in the shop's notation would then betray
  // itself in the job file.
  ComPortServer() {
    oSettings.PhorPath = dataPath("comport/jobs") + "/";
    oSettings.PhorUrl = dataPath("comport/results") + "/";
    QDir().mkpath(oSettings.PhorPath);
    QDir().mkpath(oSettings.PhorUrl);
    setDecimalSeparator(',');
    session.fileselect<Stamm>().newseek(Stamm::by_kd_nr, huber);
  }
  QString job() const { return oSettings.PhorPath + "InterfaceControl.ini"; }
  /// Runs the refraction window's phoropter import; whether it stored an entry.
  bool imported() {
    const Cursor<Prtrefday> entry = session.fileselect<Prtrefday>();
    // The cursor is moved off any entry first; if it stands on one after the import, the import
    // has stored it.
    entry.goEof();
    DoForm(windows::interfacestart, {.system = "PHOROPTER", .session = &session});
    return !entry.eof();
  }
};

TEST_F(ComPortServer, JobsGoToPhorPathWithTheirStatusLastAndPoints) {
  using E = Prtrefday;
  const Cursor<Prtrefday> entry = session.fileselect<Prtrefday>();
  ASSERT_TRUE(entry.newseek(Prtrefday::by_refday_nr, "1"));
  // Nearly all these numbers have decimal places, so the search for commas below has something to
  // find.
  entry.assign({E::r_sph.to(-1.25_dec), E::r_cyl.to(-0.5_dec), E::r_ax.to(5), E::l_sph.to(0.75_dec),
                E::r_add.to(2.25_dec), E::r_pris.to(1.5_dec), E::r_bas.to("IN"), E::res_rpris.to(1.5_dec),
                E::r_pd.to(32.5_dec), E::l_pd.to(31.5_dec)});
  entry.newtableupdate();
  struct Case {
    const char* system;
    WindowName<windows::EntryHandOver> window;
    bool subjective;
    QStringList sections;
  };
  const Case cases[] = {
      {"APH550", windows::createaph550, false, {"APH550_PC", "COMPort"}},
      {"NIDEK RT-6100", windows::createnidekrt6100, false, {"AutoRefraktometer", "COMPort"}},
      {"NIDEK RT-6100", windows::createnidekrt6100, true, {"LENSMETER", "COMPort"}},
      {"PHOROMAT 2000", windows::createphoromat2000, false, {"AutoRefraktometer", "TAP-2000", "COMPort"}},
      {"PHOROMAT 2000", windows::createphoromat2000, true, {"LENSMETER", "TAP-2000", "COMPort"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.system) + (c.subjective ? " subjective" : " objective"));
    // A job left by the previous case could otherwise pass for the one this case should write.
    QFile::remove(job());
    oSettings.PhorSystem = c.system;
    DoForm(c.window, {"1", c.subjective});
    user.told();
    const IniText written = iniFileAt(job()).read();
    EXPECT_EQ(written.sections(), c.sections);
    EXPECT_EQ(written.entries("COMPort"), (IniEntries{{"ToDOStatus", c.subjective ? "2" : "1"}}));
    // Checked on the raw text, because the parsed sections do not show that the status is the very
    // last thing in the file.
    EXPECT_TRUE(fromWindowsText(readFile(job())).trimmed().endsWith("ToDOStatus=" + QString(c.subjective ? "2" : "1")));
    for (const QString& section : written.sections()) {
      for (const auto& [key, value] : written.entries(section)) EXPECT_FALSE(value.contains(',')) << key;
    }
    EXPECT_FALSE(QFile::exists(oSettings.PhorUrl + "InterfaceControl.ini"));
  }
}

TEST_F(ComPortServer, ResultsAreReadFromPhorUrlAndOnlyTheTransmissionsAreDeleted) {
  struct Case {
    const char* system;
    const char* file;
    QByteArray bytes;
    bool stays;
  };
  // The first text is split after "\x02" because a hex escape takes in every hex digit that
  // follows: "\x02fR" would be read as the escape "\x02f" and swallow the "f".
  const Case cases[] = {
      {"NIDEK RT-6100", "result.dat",
       "\x02@RT\r\x02"
       "fR-1.25 -0.50 175\r\x02\x04\r",
       false},
      {"PHOROMAT 2000", "result.dat", "SP   -1.25  +0.50\rAX  180  10\r", false},
      {"APH550", "comdata.dat", "# R- 1.25   -0.50  90\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    oSettings.PhorSystem = c.system;
    // The file goes into the job folder first, where the import must not find it; the same bytes
    // in `PhorUrl` are then read.
    writeFileWhole(oSettings.PhorPath + c.file, c.bytes);
    EXPECT_FALSE(imported());
    EXPECT_EQ(user.told(), "Es Sind keine Phoropter Daten vorhanden.");
    QFile::remove(oSettings.PhorPath + c.file);

    writeFileWhole(oSettings.PhorUrl + c.file, c.bytes);
    // Just the cases whose file is to go have an answer prepared; the APH550 file must still be
    // there after the import.
    if (!c.stays) user.willAnswer("Ja");
    EXPECT_TRUE(imported());
    user.told();
    EXPECT_EQ(QFile::exists(oSettings.PhorUrl + c.file), c.stays);
    QFile::remove(oSettings.PhorUrl + c.file);
  }
}

}  // namespace
}  // namespace devices
