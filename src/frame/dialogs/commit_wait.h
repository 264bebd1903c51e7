#pragma once

#include <chrono>

#include "data/database.h"

/// How long a counter bears a server that does not answer the saving of an action before it is asked what to do.
constexpr std::chrono::seconds commitPatience{10};

/// The frame's wait for a COMMIT that the server has not answered yet (`setCommitWait`): a window that says so, kept
/// painted, and after each `patience` the question whether to wait on or to leave the outcome in doubt.
bool waitForTheServer(const SilentCommit& commit, std::chrono::milliseconds patience = commitPatience);
