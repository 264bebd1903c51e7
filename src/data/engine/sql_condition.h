#pragma once

#include "data/engine/layout.h"

/// The condition as SQL that is true for exactly the rows that it `matches`, written so that indexes serve it.
Sql sqlOf(const Condition& condition, const Layout& layout, bool onServer);
