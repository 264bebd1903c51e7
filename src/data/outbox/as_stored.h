#pragma once

#include "data/outbox/outbox.h"

// A job recorded as it was stored, its payload's text as it stands and never written by its kind's codec: for the
// outbox's own tests and for those of an area whose stored payloads of earlier versions, or unreadable ones, must still
// be refused or finished. A program owes a job by its kind (`Kind::owe`).

namespace outbox {

/// Records, in the open transaction, that this workstation owes the job, as `Kind::owe` does.
Job oweAsStored(Session& session, const Job& job, Begin begin = Begin::Later);

}  // namespace outbox
