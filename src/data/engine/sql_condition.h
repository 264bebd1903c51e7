#pragma once

#include "data/engine/layout.h"

/// The condition as SQL that is true for exactly the rows that it `matches`, written so that indexes serve it.
Sql sqlOf(const Condition& condition, const Layout& layout, bool onServer);

/// The conditions that a chain of And, or of Or, links; the condition itself when it is no such chain.
std::vector<const Condition*> operandsOf(const Condition& chain, Condition::Test link);
