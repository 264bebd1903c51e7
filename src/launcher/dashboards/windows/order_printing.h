#pragma once

#include "data/session.h"

// The entries of "Drucken..." on the list of active orders.
namespace launcher {

/// Prints or exports the slots, as the user chooses.
void printorexport(const std::vector<Record>& curaktiv);
/// Asks for a selection and prints its orders.
void makeauftragliste(const Session& session);

}  // namespace launcher
