#pragma once

#include <QPoint>
#include <QTimer>

namespace desktop {

class State;

/// Hides the customer's personal data from onlookers while the mouse rests or another window is in use.
class PrivacyScreen {
 public:
  explicit PrivacyScreen(State& state);

  /// Hides this widget too; it keeps its room. The customer panel's place is covered by the window.
  void cover(QWidget* widget);
  /// The widget together with a note that takes its place while it is hidden.
  QWidget* coveredWithNote(QWidget* widget);
  bool hides() const { return hides_; }
  void lift() { setHiding(false); }
  void drop() { setHiding(true); }
  /// What the timer does: hides when the mouse has not moved since the last time.
  void tick();

 private:
  void setHiding(bool hides);

  State& state_;
  QTimer timerMain_;
  QPoint mouse_;
  bool hides_ = false;
};

}  // namespace desktop
