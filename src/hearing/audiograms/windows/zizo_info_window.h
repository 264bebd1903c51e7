#pragma once

#include <QPointer>
#include <QTimer>

#include "frame/contracts/hearing.h"
#include "frame/form.h"

class Button;
class MemoBox;

namespace hearing {

/// The running text of a ZIZO session beside the desktop, with the journal at hand. While it waits for the ZIZO side
/// it polls without blocking, and its button ends the wait.
class ZizoInfoWindow : public Form {
 public:
  explicit ZizoInfoWindow(const windows::ZizoInfo& info);

  /// Starts the text anew.
  void setText(const QString& text);
  /// A carriage return and the line.
  void appendLine(const QString& line);
  /// Text without a line break, such as the dot of a poll.
  void append(const QString& text);
  QString text() const;
  void showButtons(bool front, bool journal);

  /// Asks `done` every interval until it answers true, or the user ends the wait; then `finished` learns which.
  void waitFor(std::function<bool()> done, std::function<void(bool completed)> finished, int intervalMs);
  bool isWaiting() const { return timer_.isActive(); }

  /// Runs when the window closes, in whichever way.
  std::function<void()> closed;

 private:
  void Destroy() override;
  void stopWaiting(bool completed);

  windows::ZizoInfo info_;
  MemoBox* text_;
  QTimer timer_;
  std::function<bool()> done_;
  std::function<void(bool)> finished_;
  bool frontShown_ = true;
  bool journalShown_ = false;
};

}  // namespace hearing
