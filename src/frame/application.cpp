#include "frame/application.h"

#include <QtWidgets>

#include "core/files.h"
#include "data/installation/open_shop.h"
#include "data/outbox/dispatch.h"
#include "data/procedures/workstations.h"
#include "frame/contracts/frame.h"
#include "frame/dialogs/commit_wait.h"
#include "frame/dialogs/progress.h"
#include "frame/error_handler.h"
#include "frame/form.h"
#include "platform/program_hold.h"

Application oApp;

namespace {

/// Moving through a grid or between pages is no action with a handler, yet may change what a window should show.
class InputWatcher : public QObject {
 public:
  using QObject::QObject;

 private:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease) refreshSoon();
    return false;
  }
};

/// Under a style sheet Qt announces a new style to a control each time that it, or anything around it, is put into a
/// container. That is costly to answer, and needless: a control finds its style when it is polished.
class EarlyStyleFilter : public QObject {
 public:
  using QObject::QObject;

 private:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    return event->type() == QEvent::StyleChange && receiver->isWidgetType() &&
           !static_cast<QWidget*>(receiver)->testAttribute(Qt::WA_WState_Polished);
  }
};

}  // namespace

void IntroWindow::Show() {
  progress_ = new QProgressBar;
  progress_->setTextVisible(false);
  progress_->setFixedHeight(6);
  Label* title = ui::label(YOL_LOC);
  title->setStyleSheet("font-size: 28pt; font-weight: 300");
  window_ = ui::darkPanel(ui::column({ui::stretch(), ui::row({ui::picture("eyeglasses", 72, Qt::white), title}, 20),
                                      ui::label("Für Augenoptik und Hörakustik"), ui::stretch(), progress_.data()}));
  window_->layout()->setContentsMargins(40, 24, 40, 28);
  window_->setObjectName("goFormIntro");
  window_->setWindowFlags(Qt::SplashScreen);
  window_->resize(460, 240);
  window_->move(window_->screen()->availableGeometry().center() - window_->rect().center());
  window_->show();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void IntroWindow::NextProgressValue(int percent) {
  if (progress_) progress_->setValue(percent);
}

void IntroWindow::Hide() { delete window_; }

namespace {

/// The database's own long work, such as building an index on older data, in a progress window.
void showDatabaseWork(const QString& text, qint64 done, qint64 total) {
  static std::unique_ptr<Progress> shown;
  if (done >= total) return shown.reset();
  if (!shown) shown = std::make_unique<Progress>(text);
  shown->step(done, total, text);
}

}  // namespace

void prepareUserInterface() {
  QLocale::setDefault(QLocale::German);
  auto* translator = new QTranslator(qApp);
  if (translator->load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  }
  QApplication::setQuitOnLastWindowClosed(false);
  qApp->installEventFilter(new InputWatcher(qApp));
  qApp->installEventFilter(new EarlyStyleFilter(qApp));
  setTheme({});
  QApplication::setWindowIcon(icon("eyeglasses"));
  setWorkDisplay(showDatabaseWork);
  setDataLog(logDatabaseNotice);
  setCommitWait([](const SilentCommit& commit) { return waitForTheServer(commit); });
}

bool Application::start(const QString& startFolder) {
  try {
    // Held before the shop is opened: a second program of the workstation changes nothing.
    SetPath(startFolder);
    workstationHold_ = holdWorkstation();
    for (const QString& notice : openShop(startFolder)) waitwindow(notice, Wait::Nowait);
    Session session;
    // On the server, which then knows that it runs whatever file lies in the data folder.
    serverRun_ = holdRunOnServer(session);
    for (const QString& outcome : Database::current().takeOutcomes()) warn(outcome);
    // What no receiver of this version can do is refused, and said once, here.
    for (const QString& refused : outbox::refuseUnreadable(session)) warn(refused);
  } catch (const Error& error) {
    serverRun_.reset();
    workstationHold_.reset();
    refuse(error.message());
    return false;
  }
  setTheme(shopColours());
  goFormIntro.Show();
  Form* mainWindow = nullptr;
  guarded([&] { mainWindow = DoForm(windows::launcher); });
  goFormIntro.Hide();
  return mainWindow != nullptr;
}

int Application::Do(const QString& startFolder) {
  if (!start(startFolder)) return EXIT_FAILURE;
  run();
  closeWindows();
  if (afterwards_) guarded(afterwards_);
  serverRun_.reset();
  workstationHold_.reset();
  return EXIT_SUCCESS;
}

int Application::run() {
  const QScopedValueRollback running(running_, true);
  return QApplication::exec();
}

void Application::quit(std::function<void()> afterwards) {
  // Told outside the loop, the toolkit would end every event loop of the process at once from then on, until the next
  // one of the application: every wait, every modal window, and so every message sent meanwhile.
  if (!running_) return;
  afterwards_ = std::move(afterwards);
  QCoreApplication::exit();
}

void Application::closeWindows() {
  const QScopedValueRollback quitting(lQuitting, true);
  while (Form* form = Form::active()) form->Release();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
