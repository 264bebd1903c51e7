#pragma once

#include "data/outbox/receiver.h"

// The user at this workstation as the outbox's runs and their receivers see them from a window: asked in the frame's
// message boxes, told in one, and watched by the frame's wait window (`receiverWaitWindow`) while a receiver waits for
// what it hands over.

/// How a window's user is told what a receiver or the outbox says.
enum class Told {
  /// As a warning: what failed or is still open.
  AsWarning,
  /// As a note ("Info"): a desk whose messages say what is so rather than what went wrong.
  AsNote
};

/// The user of the window that finishes jobs of the outbox.
outbox::User windowUser(Told told = Told::AsWarning);
