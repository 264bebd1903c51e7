#pragma once

#include "data/session.h"
#include "data/tables/contactlenses/prtanpday.h"

namespace contactlenses {

/// Prints the current session's lenses as the list "CL-Anpassliste" under the customer's line.
void printSessionSheet(const Session& session, const Cursor<Prtanpday>& sessions, const QString& customerLine);

}  // namespace contactlenses
