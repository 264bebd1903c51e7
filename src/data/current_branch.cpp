/*
 * Takes the branch from the settings afresh at each call.
 */
#include "data/current_branch.h"

#include "core/settings.h"

int currentBranch() { return oSettings.ShopNumber; }
