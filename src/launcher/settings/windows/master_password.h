#pragma once

class QWidget;

namespace launcher {

/// Tells whether there is a master password, and lets whoever knows it change it at once.
QWidget* masterPasswordPage();

}  // namespace launcher
