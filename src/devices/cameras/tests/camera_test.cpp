/*
 * Runs the "camerastart" window on one customer and reads back what it leaves in the camera
 * folder. Each test sets the camera settings, calls `send` and then compares the messages and the
 * files. The script record_call.py takes the place of the camera program and writes its arguments
 * to "call.txt", which shows whether and how it was started.
 */
#include <QFile>

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"
#include "platform/waiting.h"
#include "support/folders.h"

namespace devices {
namespace {

constexpr qint64 huber = 100001;

class Cameras : public WindowTest {
 protected:
  Cameras() {
    // The closing slash is needed because `file` appends the name directly. Both settings name one
    // folder, so "call.txt" lands beside the patient files.
    oSettings.CameraUrl = dataPath("camera") + "/";
    oSettings.CameraPath = oSettings.CameraUrl;
    QDir().mkpath(oSettings.CameraUrl);
    customer(QDate(1975, 3, 8), 2);
  }
  void customer(QDate born, int gesch) {
    Row<Stamm> row = session.find<Stamm>(Stamm::kd_nr == huber).value();
    // The blanks around the name must be gone in the files, the one inside it must stay.
    row.assign(
        {Stamm::name.to(" Huber Maier "), Stamm::vorname.to("Franz"), Stamm::gebdat.to(born), Stamm::gesch.to(gesch)});
    session.update(row);
  }
  void send() { DoForm(windows::camerastart, {huber}); }
  QByteArray file(const QString& name) {
    QFile file{oSettings.CameraUrl + name};
    // "missing" tells a file that is not there from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
  }
};

TEST_F(Cameras, OculusWritesBothPatientFilesAndStartsOnlyWhenAsked) {
  oSettings.CameraSystem = "Oculus Imagecam";
  oSettings.CameraSoft = dataPath("no-such-program");
  // The birth date is invalid as well, yet the missing program is told first.
  customer({}, 1);
  send();
  EXPECT_EQ(user.told(), "Das Programm: " + oSettings.CameraSoft +
                             " ist nicht vorhanden.\nStart der Kamerasoftware daher nicht möglich!");

  oSettings.CameraSoft = sourcePath("tests/standins/record_call.py");
  send();
  EXPECT_EQ(user.told(), "Ohne gültigem Geburtsdatum ist ein Start der Kamerasoftware nicht möglich!");
  // The refusal comes before anything is written.
  EXPECT_EQ(file("default.pat"), "missing");

  customer(QDate(1975, 3, 8), 1);
  oSettings.KeratoGebdatYearLen = 4;
  oSettings.CameraStart = 0;
  send();
  EXPECT_EQ(file("default.pat"), "Huber Maier\r\nFranz\r\n08.03.1975\r\n100001\r\n18\r\n");
  EXPECT_EQ(file("defaulx.pat"), file("default.pat"));
  // With `CameraStart` 0 the files are written but no program runs.
  EXPECT_EQ(file("call.txt"), "missing");

  oSettings.KeratoGebdatYearLen = 2;
  oSettings.topokennung = 1;
  oSettings.CameraStart = 1;
  send();
  // A year length of 2 turns 1975 into 75, and `topokennung` 1 turns the device code 18 into 0.
  EXPECT_EQ(file("defaulx.pat"), "Huber Maier\r\nFranz\r\n08.03.75\r\n100001\r\n0\r\n");
  // An empty file means the program ran without arguments. It can be read at once, since the
  // window waits for the program's end.
  EXPECT_EQ(file("call.txt"), "");
}

TEST_F(Cameras, EyeSuiteGetsAPatientFileOrACommandLine) {
  oSettings.CameraSystem = "Haag-Streit EyeSuite";
  customer(QDate(1975, 3, 8), 0);
  send();
  EXPECT_EQ(file("patient.txt"),
            "id_number=100001\r\nname=Huber Maier\r\nfirstname=Franz\r\nbirthdate_year=1975\r\n"
            "birthdate_month=3\r\nbirthdate_day=8\r\ngender=-\r\n");
  EXPECT_EQ(user.told(), "Die Kundendaten wurden für Haag-Streit EyeSuite bereitgestellt!");

  oSettings.CameraSystem = "WSHHaag-Streit EyeSuite";
  oSettings.CameraSoft = sourcePath("tests/standins/record_call.py");
  // This call names no working folder, so the script writes into the current one.
  QDir::setCurrent(oSettings.CameraUrl);
  send();
  // The window does not wait for this program, hence the polling.
  EXPECT_TRUE(waitUntil([&] { return QFile::exists(oSettings.CameraUrl + "call.txt"); }, std::chrono::seconds(10)));
  EXPECT_EQ(file("call.txt"), "-f\n100001\nHuber Maier\nFranz\n08/03/1975");
  EXPECT_EQ(user.told(), "");

  oSettings.CameraSoft = dataPath("no-such-program");
  send();
  EXPECT_THAT(user.told(), HasText("Fehler beim EyeSuite Start: "));
}

}  // namespace
}  // namespace devices
