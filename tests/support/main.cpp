#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/secrets.h"
#include "support/test.h"

namespace {

/// A missing icon fails the test; the off-screen platform's remarks about itself are of no interest.
void onQtMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (text.startsWith("There is no icon")) {
    ADD_FAILURE() << text;
  } else if (!text.startsWith("This plugin does not support")) {
    std::cerr << text << '\n';
  }
}

/// The off-screen screen is as large as the room that a 1366 × 768 screen, the smallest one a shop uses, leaves beside
/// a task bar of 40 pixels; the platform knows no task bar of its own.
QByteArray offScreenPlatform(const QTemporaryDir& folder) {
  const QString config = folder.filePath("screen.json");
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return "offscreen";
  file.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1366, "height": 728, "logicalDpi": 96,
                 "logicalBaseDpi": 96, "dpr": 1}]})");
  return "offscreen:configfile=" + config.toUtf8();
}

}  // namespace

int main(int argc, char** argv) {
  const QTemporaryDir runtimeFolder;
  const QByteArray platform = qgetenv("ZELTO_TEST_PLATFORM");
  qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? offScreenPlatform(runtimeFolder) : platform);
  qputenv("LC_ALL", "C.UTF-8");
  if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", runtimeFolder.path().toUtf8());
  qInstallMessageHandler(onQtMessage);
  const QApplication application(argc, argv);
  useCheapPasswordHashes();
  // Each process of a run writes what it ran, with the time of each case, to a file of its own in that folder.
  if (const QString results = qEnvironmentVariable("ZELTO_TEST_RESULTS"); !results.isEmpty()) {
    GTEST_FLAG_SET(output, QString("xml:%1/%2-%3.xml")
                               .arg(results, QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                               .arg(QCoreApplication::applicationPid())
                               .toStdString());
  }
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
