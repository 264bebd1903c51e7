#pragma once

#include "data/outbox/receiver.h"

// What the outbox keeps to itself and tests look at: every kind declared or with a receiver, everything this
// workstation owes whatever its kind, and what the user put off. A program names the kinds that it finishes (`Kinds`)
// and never walks all of them; only the outbox's own sources and tests include this.

namespace outbox {

/// The kinds that the areas have declared, in the order declared.
QStringList declaredKinds();
/// The kinds that have a receiver, in the order enrolled.
Kinds enrolledKinds();
/// What this workstation owes or has begun of every kind, the oldest first.
std::vector<Job> ownJobs(const Session& session);
/// Forgets what the user put off in this run of the program, which is then asked again as at its next opening.
void forgetPutOff();

}  // namespace outbox
