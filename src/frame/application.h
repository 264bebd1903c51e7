#pragma once

#include <QPointer>
#include <functional>
#include <memory>

class ServerRun;
class WorkstationHold;
class QProgressBar;
class QWidget;

/// The window that is shown while the program starts. Once it is hidden, progress has no effect.
class IntroWindow {
 public:
  void Show();
  void NextProgressValue(int percent);
  void Hide();

 private:
  QPointer<QWidget> window_;
  QPointer<QProgressBar> progress_;
};

/// The program from its start to its end. Windows are opened through frame/windows.h.
class Application {
 public:
  /// Opens the shop and the main window, and runs until `quit`. Answers the exit code.
  int Do(const QString& startFolder);
  /// Everything before the event loop. False when the program cannot start; the user has been told why.
  bool start(const QString& startFolder);
  /// Runs the event loop until `quit`. Answers its exit code.
  int run();
  /// Ends the event loop that `run` runs. `afterwards` runs when all windows are gone: the program update. Where it
  /// does not run, as where a window is driven without it, there is nothing to end.
  void quit(std::function<void()> afterwards = {});
  /// Closes the remaining windows without asking.
  void closeWindows();

  /// The windows are being closed at the end of the program; save questions offer no Cancel.
  bool lQuitting = false;
  IntroWindow goFormIntro;

 private:
  std::function<void()> afterwards_;
  bool running_ = false;
  /// While the program runs.
  std::shared_ptr<WorkstationHold> workstationHold_;
  std::shared_ptr<ServerRun> serverRun_;
};

extern Application oApp;

/// Gives Qt the shop's language, look and habits. Once for each process.
void prepareUserInterface();
