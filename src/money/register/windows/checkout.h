#pragma once

#include "money/register/rules/receipt.h"

namespace money {

enum class Printout { Receipt, None };

/// Stores the receipt, serves display and drawer, and prints unless told not to. Only the storing can throw; once it is
/// done, a device that fails is reported and the receipt can be printed again. Answers its number.
QString saveandprint(Session& session, const Receipt& receipt, Printout printout = Printout::Receipt);
void reprintReceipt(const Session& session, const QString& bonnum);
/// Opens the receipt's layout, with this one as the example.
void editReceiptLayout(const Session& session, const Receipt& receipt);

}  // namespace money
