/*
 * Builds the outbox's user from the message boxes and the shared wait window; `told` merely picks
 * note or warning.
 */
#include "frame/dialogs/window_user.h"

#include "frame/dialogs/receiver_wait.h"
#include "frame/message_box.h"

outbox::User windowUser(Told told) {
  if (told == Told::AsNote)
    return {paraclass, [](const QString& text) { inform(text, "Info"); }, &receiverWaitWindow()};
  return {paraclass, [](const QString& text) { warn(text); }, &receiverWaitWindow()};
}
