#pragma once

#include <functional>

class QWidget;

// What a window shows about its state (enabled buttons, totals, notes) is declared once and kept true by the frame,
// instead of being updated from every handler that might change it.

namespace ui {
/// Runs `update` whenever the widget's window is refreshed: when it is shown or activated and after each action of the
/// user in it. It must be cheap, and must neither ask nor write.
void track(QWidget* widget, std::function<void()> update);
}  // namespace ui

/// Runs the updates of one window now.
void refreshTracked(const QWidget& window);
/// Runs the updates of the controls inside `container`, and of it, now: controls that are made while their window is
/// on the screen then come to it locked, hidden and filled as they are to be, and are not styled anew at its refresh.
void refreshTrackedIn(const QWidget& container);
/// Refreshes the active window as soon as the program is idle.
void refreshSoon();
