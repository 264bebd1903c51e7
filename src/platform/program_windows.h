#pragma once

#include <QString>

/// Brings another program's window with exactly this title to the front. False when there is none, and on a system
/// that does not let programs see each other's windows.
bool raiseProgramWindow(const QString& title);
