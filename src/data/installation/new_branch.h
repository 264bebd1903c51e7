#pragma once

#include "data/session.h"

/// Adds the rows that a branch needs in other tables, as far as they are missing: its places for recent customers and
/// the counter of its cash book.
void prepareBranch(Session& session, qint64 fil_nr);
