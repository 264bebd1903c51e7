#pragma once

#include "money/register/rules/receipt.h"
#include "money/rules/owed_jobs.h"
#include "reports/report.h"

namespace money {

/// A receipt's printout: its original, or a copy, marked as such.
enum class ReceiptPrint { Original, Copy };

/// The printout of a stored receipt, of its lines.
Report receiptReport(const Session& session, const Rows<Bonstati>& stored, ReceiptPrint print);

/// Stores the receipt, serves display and drawer, and prints it, or offers it on the screen of a workstation without a
/// printer: every receipt is handed out. Only the storing can throw; once it is done, a device that fails is reported
/// and the receipt can be printed again. Answers its number.
QString saveandprint(Session& session, const Receipt& receipt);
/// Prints the stored receipt again, marked as a copy, by the receiver of its printout; a receipt whose printout is
/// still owed or in doubt owes it no more once the copy is done.
void reprintReceipt(Session& session, const QString& bonnum);
/// Opens the receipt's layout, with this one as the example.
void editReceiptLayout(const Session& session, const Receipt& receipt);

}  // namespace money
