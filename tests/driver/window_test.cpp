/*
 * Gives each test a shop with real windows and takes it down again, with checks at the end.
 */
#include "driver/window_test.h"

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "frame/application.h"
#include "frame/error_handler.h"

namespace {

class PanelHost : public Form {
 public:
  explicit PanelHost(QWidget* panel) : Form({.name = "wHost"}) { setContent(panel); }
};

}  // namespace

WindowTestBase::WindowTestBase(TestShop::Content content, TestShop::Storage storage) : shop(content, storage) {
  // The static makes the preparation run once per process, however many tests follow.
  [[maybe_unused]] static const bool prepared = (prepareUserInterface(), true);
  setTheme({});
  workContext() = {};
  // The privacy screen falls where a test ticks it, never because a slow run left the desktop resting for its seconds.
  oSettings.store(&Settings::dsgvoscreensavertimeout, 0);
}

WindowTestBase::~WindowTestBase() {
  // Must come before the windows are closed, so that a question raised by closing is cancelled
  // without failing the test. The log is read last and so includes what closing wrote.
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
  // No file counts as an empty log. Reading removes it, so entries a test has taken itself do not
  // fail the destructor's check.
  const QString log = QFile::exists(path) ? fromWindowsText(readFile(path)) : QString();
  QFile::remove(path);
  return log;
}
