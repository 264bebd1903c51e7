#pragma once

#include "core/folder.h"
#include "data/session.h"
#include "data/tables/customers/stamm.h"

// What other programs are given about a customer.

namespace desktop {

/// The value of "ToDoStatus".
enum class HandOverRequest { TakeCustomer = 1, DeliverMeasurement = 2 };

/// Writes the customer into the file "Einstellungen.ini" of a device's folder, and the request last.
void writeHandOverFile(const QString& storedFolder, const Row<Stamm>& customer, HandOverRequest request);

/// Writes the row as a dBase file of its table's name into the folder.
void exportbasic(const Record& row, const Folder& folder);

/// The order's job number in the centring system; empty without one.
QString umsjobholen(const Session& session, qint64 lf_nr);

}  // namespace desktop
