#include <QApplication>
#include <QTemporaryDir>

#include "core/secrets.h"
#include "support/test.h"

int main(int argc, char** argv) {
  const QTemporaryDir runtimeFolder;
  qputenv("QT_QPA_PLATFORM", qgetenv("ZELTO_TEST_PLATFORM").isEmpty() ? "offscreen" : qgetenv("ZELTO_TEST_PLATFORM"));
  qputenv("LC_ALL", "C.UTF-8");
  if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", runtimeFolder.path().toUtf8());
  const QApplication application(argc, argv);
  useCheapPasswordHashes();
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
