#include <QApplication>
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

}  // namespace

int main(int argc, char** argv) {
  const QTemporaryDir runtimeFolder;
  qputenv("QT_QPA_PLATFORM", qgetenv("ZELTO_TEST_PLATFORM").isEmpty() ? "offscreen" : qgetenv("ZELTO_TEST_PLATFORM"));
  qputenv("LC_ALL", "C.UTF-8");
  if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", runtimeFolder.path().toUtf8());
  qInstallMessageHandler(onQtMessage);
  const QApplication application(argc, argv);
  useCheapPasswordHashes();
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
