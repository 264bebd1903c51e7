#pragma once

#include "data/session.h"
#include "frame/contracts/orders.h"
#include "reports/catalogue.h"

// The prints of an order. They read the stored records, so the desktop saves first.

namespace desktop {

enum class Sheet { WorkSheet = 1, RecordCard, OrderList, Prescription };

/// Nothing when that kind of order has no such sheet, or its layout is missing.
std::optional<Row<Repolist>> findSheet(OrderKind kind, Sheet sheet);
/// Asks for the date of a prescription and whether to print or show; false when nothing came of it. Formerly the order
/// form's own `printreport`, which handed the sheet to the report object's (now `print`).
bool printSheet(const Session& session, const windows::CustomerOrder& shown, Sheet sheet);
/// Prints what the table `repobutton` names for the code of a button. Formerly `buttonprint`.
void printForButton(const Session& session, const windows::CustomerOrder& shown, const QString& code);

}  // namespace desktop
