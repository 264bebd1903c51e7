#pragma once

/// Tells the data layer where the actions of the user begin and end (`beginAction`, `endAction`): one begins with an
/// input and ends once the program has worked off all the events that followed from it, so that rows read in an
/// action never outlive it.
void watchActions();
