#pragma once

#include "data/tables/frame/pwsource.h"

/// The reference catalogue against which the access rights are checked and tidied.
struct Pwsource2 : RightFields {
  TABLE(Pwsource2, "pwsource2");
};
REGISTER_TABLE(Pwsource2);
