#include "driver/window_test.h"

#include "core/files.h"
#include "core/paths.h"
#include "frame/application.h"
#include "frame/error_handler.h"

namespace {

class PanelHost : public Form {
 public:
  explicit PanelHost(QWidget* panel) : Form({.name = "wHost"}) { setContent(panel); }
};

/// A missing icon fails the test; the off-screen platform's remarks about itself are of no interest.
void onQtMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (text.startsWith("There is no icon")) {
    ADD_FAILURE() << text;
  } else if (!text.startsWith("This plugin does not support")) {
    std::cerr << text << '\n';
  }
}

}  // namespace

WindowTestBase::WindowTestBase(TestShop::Content content) : shop(content) {
  [[maybe_unused]] static const bool prepared = (qInstallMessageHandler(onQtMessage), prepareUserInterface(), true);
  setTheme({});
  workContext() = {};
}

WindowTestBase::~WindowTestBase() {
  user.cancelsTheRest();
  oApp.closeWindows();
  EXPECT_EQ(takeErrorLog(), "");
}

Screen WindowTestBase::shown(Form* form) {
  const Screen screen(form);
  settle();
  return screen;
}

Screen WindowTestBase::host(QWidget* panel) {
  auto* form = new PanelHost(panel);
  form->open();
  return shown(form);
}

QString WindowTestBase::printed() {
  QStringList texts;
  for (const Printout& job : std::exchange(user.printers.jobs, {})) texts << job.text;
  return texts.join('\n');
}

QString WindowTestBase::takeErrorLog() {
  const QString path = programPath("infozelto.log");
  const QString log = QFile::exists(path) ? fromWindowsText(readFile(path)) : QString();
  QFile::remove(path);
  return log;
}
