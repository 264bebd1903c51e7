#pragma once

#include <functional>

#include "money/invoices/rules/dunning.h"

// A dunning letter is a job of the outbox (`dunningLetterJob`), stored begun with its level and printed right after;
// the receiver that this file enrolls prints it: the original, a copy marked so where it may have been printed
// already, after asking by name, and nothing for an invoice paid or cancelled since.

namespace money {

/// Prints the letter of the level that the row shows (`recordedLetter`) on the screen, as the original or as a copy.
/// Answers whether it was printed, or shown as asked; `tell` hears what kept it back ("Es wurde kein zugehöriger
/// Auftrag gefunden!"), and the printout tells its own failures.
bool printDunningLetter(const Session& session, const Row<Rechnung>& letter, Letter kind,
                        const std::function<void(const QString&)>& tell);

}  // namespace money
