#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <memory>

/// The progress window of work that may take long. It appears once the work has lasted half a second, keeps the user
/// out of other windows, and goes with this object.
///
///   Progress progress("Preise werden berechnet", Progress::Escape::Stops);
///   for (const auto& row : rows) {
///     if (!progress.step(done++, rows.size())) break;
class Progress {
 public:
  enum class Escape { Ignored, Stops };

  explicit Progress(const QString& text, Escape escape = Escape::Ignored, int delayMs = 500);
  ~Progress();

  /// Each of these is cheap enough for every row, and answers false once the user has stopped the work. An empty text
  /// keeps the one shown. Inside a transaction the window is only painted, so Esc is not noticed there.
  bool setProgressValue(int percent, const QString& text = {});
  bool step(qint64 done, qint64 total, const QString& text = {});
  /// For work of unknown length.
  bool pulse(const QString& text = {}) { return setProgressValue(-1, text); }

  bool wasStopped() const;

 private:
  class Window;

  QString text_;
  Escape escape_;
  QDeadlineTimer nextUpdate_;
  std::unique_ptr<Window> window_;
};
