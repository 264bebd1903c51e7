#include <QApplication>

#include "core/paths.h"
#include "data/database.h"
#include "frame/application.h"
#include "frame/error_handler.h"
#include "platform/system.h"

namespace {

/// The last net for an exception that no action has caught: it is reported and the program goes on.
class Program : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
      reportUnexpected(error);
      return true;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  makeForTheShopOnly();
  const Program program(argc, argv);
  QApplication::setApplicationVersion(ZELTO_VERSION);
  prepareUserInterface();
  const int exitCode = oApp.Do(startedIn());
  Database::setCurrent(nullptr);
  return exitCode;
}
