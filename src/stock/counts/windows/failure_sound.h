#pragma once

#include <QString>

namespace stock {

/// The delivered sound of a scan that failed, in the program folder.
inline constexpr const char* failureSoundName = "Sounds\\beep_fail.wav";

/// Plays the failure sound, or the system's beep where there is no audio output or no sound file.
void playFailureSound();

}  // namespace stock
