#pragma once

#include <QSize>

class QWidget;

// Where the main window stands on this workstation's screen.

namespace launcher {

/// The size that the setting `Resolution` chooses.
QSize startSize(QSize screen);
void takeStoredPlace(QWidget& window);
/// Stores the window's present place for the next start and says so. The size is used with `Resolution` 9.
void saveresolution(const QWidget& window, bool centred, bool maximised);

}  // namespace launcher
