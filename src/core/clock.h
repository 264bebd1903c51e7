#pragma once

#include <QDateTime>

// The program's one source of the present moment. Tests replace it with a FixedClock.

QDateTime now();
QDate today();
/// The time of day as tables store it: "14:05:09".
QString timeText();

/// Stops the clock at a moment for as long as it lives.
class FixedClock {
 public:
  explicit FixedClock(const QDateTime& moment);
  ~FixedClock();
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;

  void set(const QDateTime& moment);
  /// Another day at the same time.
  void set(QDate day);

 private:
  QDateTime outer_;
};
