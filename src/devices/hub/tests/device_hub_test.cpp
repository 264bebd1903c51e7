#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/orders/auftrag.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"

namespace devices {
namespace {

constexpr OrderRef shownOrder{OrderKind::Spectacles, 100009};

class DeviceHub : public WindowTest {
 protected:
  DeviceHub() { session.fileselect<Auftrag>().newseek(Auftrag::by_lf_nr, shownOrder.lf_nr); }
  void read(windows::DeviceImport request) {
    request.session = &session;
    request.target = shownOrder;
    DoForm(windows::interfacestart, request);
  }
  /// What the caller's cursor holds, pending until the caller saves.
  Row<Auftrag> stored() { return session.fileselect<Auftrag>().row(); }
};

TEST_F(DeviceHub, AStoredRefractionComesThroughThePreview) {
  user.inDialog("dptpreview", [](Screen preview) {
    EXPECT_EQ(preview.text("txtR_sph"), "1,25");
    preview.choose("optVariante1", "Nahwerte (Sphäre + Addition)");
    preview.click("übernehmen");
  });
  read({.system = "REFPROTOKOL", .refday_nr = "1"});
  EXPECT_EQ(stored()[Auftrag::r_sph], 3.5_dec);
  EXPECT_EQ(stored()[Auftrag::r_add], 0);
  EXPECT_EQ(stored()[Auftrag::fer_naeh], "Ferne");

  read({.system = "REFPROTOKOL", .refday_nr = "no such entry"});
  EXPECT_EQ(user.told(), "");
}

TEST_F(DeviceHub, DevicesThatAreNotConnectedReadNothing) {
  read({.system = "PACHYMETER"});
  EXPECT_THAT(user.told(), HasText("Das Gerät PACHYMETER ist an diesem Arbeitsplatz noch nicht angeschlossen"));
  read({.system = "CAMERA"});
  EXPECT_EQ(user.told(), "");
  EXPECT_EQ(stored()[Auftrag::r_sph], 1.5_dec);
}

/// A Humphrey record with the right eye's sphere; its end of transmission is missing while the device still writes.
QByteArray humphrey(const char* sphere, bool ended = true) {
  const QByteArray right = QByteArray("RIGHT").leftJustified(17, ' ') + QByteArray(sphere).leftJustified(18, ' ') +
                           QByteArray("-0.50").leftJustified(7, ' ') + "90";
  const QByteArray left = QByteArray("LEFT").leftJustified(17, ' ') + "+1.00";
  return "\x81!LA 360 SEQ\r\n" + right + "\r\n" + (ended ? left + "\r\n\x04" : QByteArray());
}

TEST_F(DeviceHub, ACaptureFileStillBeingWrittenIsLeftAndATrimKeepsWhatCameMeanwhile) {
  const QString capture = dataPath("lensmeter.txt");
  std::tie(oSettings.BrechSystem, oSettings.BrechPath) = std::pair("HUMPHREY LA 360", capture);
  // The complete measurement before a half record is neither lost nor replaced by the half one's values.
  const QByteArray writing = humphrey("-1.00") + humphrey("-4.00", false);
  writeFileWhole(capture, writing);
  read({.system = "SCHEITBRECH"});
  EXPECT_EQ(user.told(), "Die Datei " + capture +
                             " wird noch geschrieben: Satz 2 ist noch nicht zu Ende geschrieben (ihm fehlt das Ende "
                             "der Übertragung). Es wurde nichts geändert; sie bleibt für das nächste Einlesen liegen.");
  EXPECT_EQ(readFile(capture), writing);
  EXPECT_EQ(stored()[Auftrag::r_sph], 1.5_dec);

  // A cancelled preview leaves the file; a taken one cuts it back, keeping what the device wrote meanwhile.
  const QByteArray last = humphrey("-2.25");
  writeFileWhole(capture, humphrey("-1.00") + last);
  user.inDialog("dptpreview", [](Screen preview) { preview.click("Abbrechen"); });
  read({.system = "SCHEITBRECH"});
  EXPECT_EQ(readFile(capture), humphrey("-1.00") + last);
  user.inDialog("dptpreview", [&](Screen preview) {
    EXPECT_EQ(preview.text("lnR_sph"), "-2,25");
    writeFileWhole(capture, humphrey("-1.00") + last + humphrey("-3.00"));
    preview.click("übernehmen");
  });
  read({.system = "SCHEITBRECH"});
  EXPECT_EQ(stored()[Auftrag::r_sph], -2.25_dec);
  EXPECT_EQ(readFile(capture), last + humphrey("-3.00"));
}

}  // namespace
}  // namespace devices
