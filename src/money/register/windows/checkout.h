#pragma once

#include "money/register/rules/receipt.h"
#include "money/rules/owed_jobs.h"

namespace money {

enum class Printout { Receipt, None };

/// Stores the receipt, serves display and drawer, and prints unless told not to. Only the storing can throw; once it is
/// done, a device that fails is reported and the receipt can be printed again. Answers its number.
QString saveandprint(Session& session, const Receipt& receipt, Printout printout = Printout::Receipt);
/// Prints the stored receipt again, marked as a copy; a receipt that was never printed owes that no more.
void reprintReceipt(Session& session, const QString& bonnum);
/// Offers the printout of each receipt among what this workstation owes (`outbox::owedJobs`): one never printed as it
/// is, one that may have been printed as a copy.
void offerOwedPrintouts(Session& session, const std::vector<outbox::Job>& owed);
/// Opens the receipt's layout, with this one as the example.
void editReceiptLayout(const Session& session, const Receipt& receipt);

}  // namespace money
