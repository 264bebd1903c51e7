#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>
#include <functional>

/// Waits until `done`, asked at once and then after every `interval`, answers true. False when the time ran out first.
/// Windows stay painted meanwhile; clicks and keys are held back. Never call it inside a transaction.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval = std::chrono::milliseconds(5));

/// Gives a device or a companion program time, in the same manner.
void waitFor(std::chrono::milliseconds duration);

/// The one bound of every wait for a receiver outside the program: a web request with its answer's body, a fiscal
/// program's call. It is the setting ReceiverTimeout in seconds; empty, it is a minute. However a receiver trickles,
/// none is waited for longer.
std::chrono::milliseconds receiverBound();

/// A wait for a receiver, as a window shows it: "Warten auf Server sms.example.de seit 14:05:09".
struct ReceiverWait {
  /// What is waited for, without an article: "Server sms.example.de", "Programm dsfinvk".
  QString whom;
  QDateTime since;
  /// The longest it lasts.
  std::chrono::milliseconds bound;
};

/// Watches a wait for a receiver and may give it up. The one who waits (a web request, a program's call) asks it at
/// the start and then every `interval` until the receiver has answered or the bound has run out.
///
/// Clicks and keys are held back while a request waits, so that nothing else starts meanwhile. An observer that shows
/// a window with a button to give up shows it modal and lets its events through itself (`QCoreApplication::
/// processEvents` in `goOn`). Whatever went out whole before a wait was given up may have reached the receiver: the
/// request says so (HttpUnanswered, ProgramTookTooLong), never a plain failure.
class WaitObserver {
 public:
  static constexpr std::chrono::milliseconds interval{250};

  virtual ~WaitObserver() = default;
  /// Whether to wait on; false gives the wait up.
  virtual bool goOn(const ReceiverWait& wait) = 0;
};

/// How a wait for a receiver ended.
enum class WaitEnd { Answered, TimeUp, GivenUp };

/// Runs the event loop as `waitUntil` does, until `answered` is called (by a socket's or a process's signal), the bound
/// of `wait` runs out or the observer, which may be null, gives up. Nothing is polled meanwhile. A loop that ends
/// otherwise (the application quits) ends the wait as given up.
class ReceiverWaitLoop {
 public:
  ReceiverWaitLoop(ReceiverWait wait, WaitObserver* observer);
  ~ReceiverWaitLoop();
  ReceiverWaitLoop(const ReceiverWaitLoop&) = delete;
  ReceiverWaitLoop& operator=(const ReceiverWaitLoop&) = delete;

  const ReceiverWait& wait() const { return wait_; }
  /// May come before `run`, and then `run` ends at once.
  void answered();
  WaitEnd run();

 private:
  struct Loop;
  ReceiverWait wait_;
  WaitObserver* observer_;
  std::unique_ptr<Loop> loop_;
};
