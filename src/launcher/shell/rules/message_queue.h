#pragma once

#include "core/folder.h"
#include "data/session.h"

// The queue of SMS that customers get some weeks after buying spectacles. Another program sends them. A shop switches
// it on by putting messages.ini into zelto\kalender of the data folder.

namespace launcher {

/// The queue, a dBase file with the fields of Messages.
Folder::Entry messageQueue();
/// Whether the queue's table is there.
bool hasMessageQueue();
/// Queues the orders invoiced since the last run. False when it is switched off or a workstation has done so today.
bool setmessages(const Session& session);

}  // namespace launcher
