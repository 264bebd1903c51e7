#pragma once

#include <QWidget>

#include <functional>

namespace desktop {

/// As `ui::visibleWhen`, for a container with much inside: while it has never been hidden, it is left to come to the
/// screen with its window. Shown in a window that is not yet on the screen, it would be laid out there for nothing,
/// and once more when the window comes.
void shownWhen(QWidget* widget, std::function<bool()> condition);

}  // namespace desktop
