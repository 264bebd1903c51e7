#pragma once

#include "data/session.h"
#include "data/tables/suppliers/firmen.h"

namespace suppliers {

/// Lets the user choose a list, labels or a letter, and prints it. A letter to the shown supplier is also kept as one
/// of its documents.
void printmenue(Session& session, const Row<Firmen>& shown);

}  // namespace suppliers
