#pragma once

#include "data/outbox/kinds.h"

// What older versions recorded as still to follow an action, in the table `owed_steps` of the register's and the
// calendar's steps, by a number for each step. Each area enrolls its own steps with the kind of the outbox that does
// them now, and the opening of the shop carries their rows over into the outbox once (`outbox::carryOverOlderJobs`).

/// A step of `owed_steps` by its number there, and the kind that does it now.
struct OlderStep {
  qint64 step;
  outbox::KindName kind;
};

/// Enrolls an area's steps, once, as a window registers itself; a step's number enrolled twice ends the program at its
/// start. Rows of a step that no area enrolled are left in the table. Answers true.
bool enrollOlderSteps(std::initializer_list<OlderStep> steps);
