#include "frame/dialogs/receiver_wait.h"

#include <QTimer>
#include <memory>

#include "frame/dialogs/progress.h"

namespace {

/// "Warten auf Server sms.example.de seit 14:05:09."
QString waitText(const ReceiverWait& wait) {
  return QString(
             "Warten auf %1 seit %2.\n"
             "Mit „abbrechen“ warten Sie nicht länger. Was schon ganz hinausging, bleibt offen: das Programm fragt "
             "danach, bevor es noch einmal geht.")
      .arg(wait.whom, wait.since.toString("HH:mm:ss"));
}

class ReceiverWaitWindow : public WaitObserver {
 public:
  ReceiverWaitWindow() {
    // A wait asks four times a second; one that has not asked for twice as long is over.
    ended_.setSingleShot(true);
    ended_.setInterval(2 * interval);
    QObject::connect(&ended_, &QTimer::timeout, [this] { shown_.reset(); });
  }

  bool goOn(const ReceiverWait& wait) override {
    if (!shown_ || wait.since != since_ || wait.whom != whom_) {
      shown_ = std::make_unique<Progress>(waitText(wait), Progress::Escape::Stops);
      since_ = wait.since;
      whom_ = wait.whom;
    }
    ended_.start();
    if (shown_->pulse()) return true;
    shown_.reset();
    return false;
  }

 private:
  std::unique_ptr<Progress> shown_;
  QDateTime since_;
  QString whom_;
  QTimer ended_;
};

}  // namespace

WaitObserver& receiverWaitWindow() {
  // Never destroyed, so that its window cannot outlive the application object.
  static ReceiverWaitWindow* const window = new ReceiverWaitWindow;
  return *window;
}
