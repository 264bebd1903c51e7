#include "data/current_branch.h"

int currentBranch() { return 1; }
