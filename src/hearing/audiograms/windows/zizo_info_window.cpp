/*
 * Shows a growing text in a read-only memo and can poll a condition by timer, so that the window
 * stays usable meanwhile. waitFor stores the condition and the callback and starts the timer. A
 * true answer and the button that ends the wait both lead to stopWaiting, which tells the callback
 * which of the two it was. Destroy stops the timer as well, but runs closed and not the callback
 * of the wait.
 */
#include "hearing/audiograms/windows/zizo_info_window.h"

#include "frame/contracts/customers.h"
#include "frame/controls/text_box.h"

namespace hearing {

ZizoInfoWindow::ZizoInfoWindow(const windows::ZizoInfo& info)
    : Form({.name = "zizoinfo4", .caption = "ZIZO " + info.customer, .headline = "ZIZO", .size = {460, 340}}),
      info_(info),
      text_(ui::memoInput("edtzizoinfo")) {
  text_->setReadOnly(true);
  // Connected once for the window's life; waitFor merely starts the timer. An empty done_ is
  // tested first, since calling an empty std::function throws.
  timer_.callOnTimeout([this] {
    if (done_ && done_()) stopWaiting(true);
  });
  setContent(ui::column({ui::label(info.customer, Label::Look::Note), ui::grow(text_),
                         ui::row({ui::button("cmdVordergrund", "in den Vordergrund", [this] { bringToFront(); })
                                      ->withIcon("window-stack")
                                      ->visibleWhen([this] { return frontShown_; }),
                                  ui::button("cmdZizoJournal", "Journal",
                                             [this] {
                                               DoForm(windows::zizojour, {info_.kd_nr, {OrderKind::HearingAids, 0}});
                                             })
                                      ->withIcon("journal-text")
                                      ->visibleWhen([this] { return journalShown_; }),
                                  ui::button("cmdZizoWartenBeenden", "Warten beenden", [this] { stopWaiting(false); })
                                      ->withIcon("stop-circle")
                                      ->visibleWhen([this] { return isWaiting(); }),
                                  ui::stretch()})}));
  setbuttons({{Cmd::Close, "schließen", "Fenster schließen"}});
}

void ZizoInfoWindow::setText(const QString& text) { text_->setValue(text); }
void ZizoInfoWindow::appendLine(const QString& line) { append("\r" + line); }
// Rewrites the whole value with the text added, so the existing line breaks stay as they are.
void ZizoInfoWindow::append(const QString& text) { text_->setValue(this->text() + text); }
QString ZizoInfoWindow::text() const { return text_->value().as<QString>(); }

void ZizoInfoWindow::showButtons(bool front, bool journal) {
  frontShown_ = front;
  journalShown_ = journal;
  RefreshForm();
}

// The first question comes after one interval, not at once. A call during a wait replaces both
// functions and restarts the interval; the earlier callback is then not run.
void ZizoInfoWindow::waitFor(std::function<bool()> done, std::function<void(bool)> finished, int intervalMs) {
  done_ = std::move(done);
  finished_ = std::move(finished);
  timer_.start(intervalMs);
  RefreshForm();
}

void ZizoInfoWindow::stopWaiting(bool completed) {
  timer_.stop();
  done_ = {};
  RefreshForm();
  // The member is emptied before the call, so the callback may start a new wait without losing it,
  // and a second stop reports nothing.
  if (auto finished = std::exchange(finished_, {})) finished(completed);
}

void ZizoInfoWindow::Destroy() {
  timer_.stop();
  if (auto then = std::exchange(closed, {})) then();
}

}  // namespace hearing

REGISTER_WINDOW(hearing::ZizoInfoWindow, windows::zizoinfo4,
                [] { return windows::ZizoInfo{.customer = "Muster Anna  01.02.1960", .kd_nr = 1}; });
