/*
 * Drives the desktop's exchange with lens-centring systems in both directions: a typed sphere goes
 * out in the file each system reads, and a measurement comes back into the stored order. The
 * fixture opens the order and resolves the exchange folder; a test then names the system, picks a
 * menu entry and checks files, messages or the database row. Menu choices and dialog handlers are
 * queued on `user` before the click that needs them.
 */
#include <QDir>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/auftrag.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/launcher.h"
#include "platform/waiting.h"
#include "support/folders.h"

namespace {

using namespace std::chrono_literals;

constexpr qint64 huber = 100001;
constexpr qint64 shownOrder = 100009;

/// The desktop of the sample shop's workstation with its Visioffice, on Huber's open spectacle order in edit mode.
class CentringWalk : public WindowTest {
 protected:
  // The customer is stored before the launcher opens, so the desktop comes up on that customer.
  // `exchange` is resolved once here; a test that changed MesUrl later would still read the old
  // folder.
  CentringWalk() {
    oSettings.store(&Settings::CustomerId, int(huber));
    open(windows::launcher).within("startbutton").click("Kundenverwaltung");
    desk = window("desktop");
    exchange = resolveFolder(oSettings.MesUrl);
    desk.click("cmdaufedit");
  }
  // The system is set first because the menu entry carries its name, as in "Kundendaten an VOX
  // System senden...", and the queued choice must match that text.
  void send(const QString& system) {
    oSettings.MesSystem = system;
    user.willChoose({"Kundendaten an " + system + " System senden..."});
    desk.click("Menü");
  }
  /// A stand-in of the measuring program that notes its arguments in call.txt of its folder.
  QString standIn(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    copyFile(sourcePath("tests/standins/record_call.py"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    return QFileInfo(path).path() + "/call.txt";
  }
  // The program runs as a process of its own, so its record may appear late. After ten seconds
  // without one the check fails and an empty array lets the test go on.
  QByteArray calledWith(const QString& record) {
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(record); }, 10s, 20ms));
    return QFile::exists(record) ? readFile(record) : QByteArray();
  }
  Row<Auftrag> stored() { return session.find<Auftrag>(Auftrag::lf_nr == shownOrder).value(); }

  Screen desk;
  QString exchange;
};

TEST_F(CentringWalk, VisiofficeAndVoxGetTheTypedSphere) {
  desk.type("r_sph", "-2,25");
  send("VISIOFFICE");
  EXPECT_EQ(user.told(), "Daten wurden an VisiOffice übergeben!");
  // The typed "-2,25" leaves with a decimal point as the first of the two SPH values, right before
  // left.
  const QByteArray oma = readFile(exchange + "/PmsToMeasure_100001.OMA");
  EXPECT_EQ(oma.count("\r\n"), 16);
  EXPECT_TRUE(oma.contains("\r\nSPH=-2.25;1.75\r\n"));
  EXPECT_EQ(iniFileAt(resolveFolder(oSettings.MesPath) + "/VODaemon.ini").value("Defaults", "ClientID"), "100001");

  oSettings.MesStart = 1;
  oSettings.MesSoftware = shop.path("visioffice/");
  const QString record = standIn(oSettings.MesSoftware + "ivs.exe");
  send("VISIOFFICE");
  EXPECT_EQ(calledWith(record), "-PMSName\nYol");
  EXPECT_EQ(user.told(), "");

  send("VOX");
  EXPECT_EQ(user.told(), "Daten wurden an VOX übergeben!");
  EXPECT_TRUE(
      readFile(exchange + "/PmsToMeasure.OMA").startsWith("_SALENAME=Yol\r\n_PMSJOB=100001\r\nCLIENT=Huber\r\n"));
}

TEST_F(CentringWalk, TheVisiofficeMeasurementComesIntoTheOrderAfterThePreview) {
  user.inDialog("visioffice", [this](Screen window) {
    EXPECT_EQ(window.text("R_Einschleifhöhe"), "22,00");
    user.inDialog("dptpreview", [](Screen preview) { preview.click("übernehmen"); });
    window.click("übernehmen");
  });
  // "Ja" answers the warning about values already entered. The import fills only the form; the
  // second click on cmdaufedit stores it, so stored() is read after that.
  user.willAnswer("Ja");
  user.willChoose({"Daten von VISIOFFICE System importieren..."});
  desk.click("cmdImport");
  EXPECT_THAT(user.told(), HasText("sind bereits PD oder Einschleifhöhen eingetragen"));
  desk.click("cmdaufedit");
  const Row<Auftrag> order = stored();
  EXPECT_EQ(order[Auftrag::r_sph], 1.25_dec);
  EXPECT_EQ(order[Auftrag::l_cyl], -0.75_dec);
  EXPECT_EQ(order[Auftrag::l_pd], 32);
  EXPECT_EQ(order[Auftrag::l_fth], "22,50");
}

TEST_F(CentringWalk, VisuRealGetsItsCzcFileAndItsAnswerFillsTheOrder) {
  desk.type("r_sph", "-1,25");
  // Here MesSoftware names the program itself, while for VISIOFFICE it is the folder in which
  // ivs.exe lies.
  oSettings.MesSoftware = shop.path("visureal/visureal.exe");
  const QString record = standIn(oSettings.MesSoftware);
  send("VISUREAL");
  calledWith(record);
  const QByteArray czc = readFile(exchange + "/adout.czc");
  EXPECT_TRUE(czc.contains("\r\nRSphere=-1,25\r\n"));
  EXPECT_EQ(czc.count("[Lens Frame Assistant"), 9);
  EXPECT_EQ(czc.count("\r\nReflex=\r\n"), 18);
  // Without this removal the next calledWith would find the first run's record and return before
  // the second program had run.
  QFile::remove(record);
  send("IMPRESIONIST");
  calledWith(record);
  EXPECT_TRUE(readFile(exchange + "/adout.czc").contains("\r\nRSphere=-1.25\r\n"));

  const QString answer = resolveFolder(oSettings.MesPath) + "/measured.czc";
  writeFileWhole(
      answer, toWindowsText(QString::fromUtf8(readFile(sourcePath("src/devices/centring/tests/files/measured.czc")))));
  user.willChooseFile(answer);
  user.willChoose({"Mess-/Zentriersystem importieren"});
  desk.click("cmdorder");
  EXPECT_TRUE(QFile::exists(answer)) << "kept until the order is saved";
  desk.click("cmdaufedit");
  EXPECT_FALSE(QFile::exists(answer));
  const Row<Auftrag> order = stored();
  EXPECT_EQ(order[Auftrag::r_sph], -1.25_dec);
  EXPECT_EQ(order[Auftrag::r_fth], "3.5");
  EXPECT_EQ(order[Auftrag::glaser_1], "Z Progressiv ET 70 Optima");
  EXPECT_EQ(order[Auftrag::verkaufer], "AB") << "the file names no adviser";
  const Row<Aufpreis> prices = session.find<Aufpreis>(Aufpreis::lf_nr == shownOrder).value();
  EXPECT_EQ(prices[Aufpreis::pr_gr1], 329);
  EXPECT_EQ(prices[Aufpreis::kk_za], 200);
}

}  // namespace
