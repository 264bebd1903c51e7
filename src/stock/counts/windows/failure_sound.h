#pragma once

#include <QString>

namespace stock {

/// The delivered sound of a scan that failed.
QString failureSoundPath();

/// Plays the failure sound, or the system's beep where there is no audio output or no sound file.
void playFailureSound();

}  // namespace stock
