#pragma once

#include "data/session.h"

/// Adds the rows that a branch needs in other tables, as far as they are missing: its places for recent customers and
/// the counter of its cash book.
void prepareBranch(Session& session, qint64 fil_nr);

/// Gives a branch whose drawer is not set up the float and the text and account of a cash difference that another
/// branch has, each as far as its own is empty. Answers what it took, for the one who installs; empty when nothing.
QString takeDrawerSettings(Session& session, qint64 fil_nr, qint64 from);
