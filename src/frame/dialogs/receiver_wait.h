#pragma once

#include "platform/waiting.h"

// The window of a wait for a receiver outside the program (a web service, the fiscal program), which the outbox's runs
// hand to their receivers (`outbox::User::wait`): once a wait has lasted half a second it says for whom and since when
// ("Warten auf Server sms.example.de seit 14:05:09"), and "abbrechen (Esc)" gives the wait up. What went out whole
// before stays in doubt and is asked about by name, as after any silent receiver.

/// The frame's one wait window. Its window closes when no wait has asked it for a while, or with the next wait.
WaitObserver& receiverWaitWindow();
