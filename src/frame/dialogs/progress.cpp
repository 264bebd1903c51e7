/*
 * Shows a progress window for work that turns out to be long. `Progress` holds just a text and a
 * deadline until the first report after the delay, which creates the window. Later reports redraw
 * it when the interval has passed, and each answers from the window's stop flag.
 */
#include "frame/dialogs/progress.h"

#include "data/session.h"
#include "frame/ui.h"

namespace {
constexpr int updateIntervalMs = 50;
}

class Progress::Window : public QDialog {
 public:
  explicit Window(Escape escape) : escape_(escape) {
    setObjectName("statusbar");
    setWindowTitle("Bitte warten...");
    setWindowFlag(Qt::WindowCloseButtonHint, escape == Escape::Stops);
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(24 * fontMetrics().height());
    QWidget* stop = escape == Escape::Stops
                        ? ui::row({ui::stretch(), ui::button("cmdAbbrechen", "abbrechen (Esc)", [this] { reject(); })})
                        : nullptr;
    ui::fill(this, ui::column({text_->wrapped(), bar_, stop}, 10), 18);
  }

  void display(int percent, const QString& text) {
    text_->setText(text);
    // A range from 0 to 0 makes Qt show a busy bar without a percentage.
    bar_->setMaximum(percent < 0 ? 0 : 100);
    bar_->setValue(std::min(percent, 100));
    show();
  }

  /// The window stays until the work has noticed.
  void reject() override { stopped_ = escape_ == Escape::Stops; }
  bool wasStopped() const { return stopped_; }

 private:
  Escape escape_;
  Label* text_ = ui::label();
  QProgressBar* bar_ = new QProgressBar;
  bool stopped_ = false;
};

Progress::Progress(const QString& text, Escape escape, int delayMs)
    : text_(text), escape_(escape), nextUpdate_(delayMs) {}

// Defined here because `unique_ptr` needs the complete `Window` to delete it.
Progress::~Progress() = default;

bool Progress::setProgressValue(int percent, const QString& text) {
  if (!text.isEmpty()) text_ = text;
  if (nextUpdate_.hasExpired()) {
    if (!window_) window_ = std::make_unique<Window>(escape_);
    window_->display(percent, text_);
    // Processing events could run other handlers in the middle of the open transaction; a repaint
    // only draws.
    Transaction::isOpen() ? window_->repaint() : QApplication::processEvents();
    nextUpdate_.setRemainingTime(updateIntervalMs);
  }
  return !wasStopped();
}

bool Progress::step(qint64 done, qint64 total, const QString& text) {
  // 30 of 120 gives 25; a total of 0 gives the busy bar instead of a division by zero.
  return setProgressValue(total > 0 ? int(100 * done / total) : -1, text);
}

bool Progress::wasStopped() const { return window_ && window_->wasStopped(); }
