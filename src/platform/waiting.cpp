/*
 * Waits while the thread's events keep running, either for a condition polled at intervals or for
 * a receiver's answer. The latter ends by the answer, the observer, the bound or an ended event
 * loop, whichever comes first.
 */
#include "platform/waiting.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include "core/settings.h"

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval) {
  const QDeadlineTimer deadline(timeout);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    // The last wait is cut to the time left: 30 ms before the deadline, an interval of 100 ms
    // waits 30, and done() is asked once more.
    waitFor(std::min(interval, std::chrono::milliseconds(deadline.remainingTime())));
  }
  return true;
}

void waitFor(std::chrono::milliseconds duration) {
  QEventLoop loop;
  QTimer::singleShot(duration, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

std::chrono::milliseconds receiverBound() {
  const int seconds = oSettings.ReceiverTimeout;
  return seconds > 0 ? std::chrono::seconds(seconds) : std::chrono::minutes(1);
}

struct ReceiverWaitLoop::Loop {
  QEventLoop events;
  std::optional<WaitEnd> end;

  void finish(WaitEnd how) {
    // The first end stands: a bound that runs out after the answer changes nothing.
    if (end) return;
    end = how;
    events.quit();
  }
};

ReceiverWaitLoop::ReceiverWaitLoop(ReceiverWait wait, WaitObserver* observer)
    : wait_(std::move(wait)), observer_(observer), loop_(std::make_unique<Loop>()) {}

ReceiverWaitLoop::~ReceiverWaitLoop() = default;

void ReceiverWaitLoop::answered() { loop_->finish(WaitEnd::Answered); }

WaitEnd ReceiverWaitLoop::run() {
  Loop& loop = *loop_;
  const auto askObserver = [this, &loop] {
    if (observer_ && !loop.end && !observer_->goOn(wait_)) loop.finish(WaitEnd::GivenUp);
  };
  askObserver();
  QTimer bound;
  bound.setSingleShot(true);
  bound.setTimerType(Qt::PreciseTimer);
  QObject::connect(&bound, &QTimer::timeout, [&loop] { loop.finish(WaitEnd::TimeUp); });
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, askObserver);
  // answered() may come before run(), or the observer may refuse at once; a quit() before exec()
  // has no effect, so the loop must not be entered then.
  if (!loop.end) {
    bound.start(wait_.bound);
    if (observer_) watch.start(WaitObserver::interval);
    loop.events.exec(QEventLoop::ExcludeUserInputEvents);
  }
  // An event loop that ended without an answer (the application is quitting) ended the wait: given up, never answered.
  if (!loop.end) loop.finish(WaitEnd::GivenUp);
  return *loop.end;
}
