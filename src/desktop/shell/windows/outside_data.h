#pragma once

#include "desktop/shell/windows/desktop.h"

// What the desktop's buttons and menus fetch from other programs for the shown customer.

namespace desktop {

/// Takes "STAMM" or "CAUFTRAG" over from the practice program's file and shows that customer.
bool pdsmerge(Desktop& desk, const QString& table);

/// Shows the earlier data that are found by a field of the shown order or, as "customerid", of the customer.
void custpopsicht(Desktop& desk, const QString& caption, const QString& fieldName, int kind);

/// The customer's measurement file in the measuring system's folder, else one that the user chooses there; else empty.
QString messysvisioimport(qint64 kd_nr);

/// Lets the user choose a centring system's file and reads it into the shown spectacle order, which stays in edit mode.
/// The file is deleted once the order has been saved.
void messysimport(Desktop& desk);
/// Takes the keratograph's data over for the shown contact-lens order, and tells whether there were any.
void kergraphimport(Desktop& desk);

}  // namespace desktop
