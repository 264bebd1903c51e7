#pragma once

#include "desktop/shell/windows/desktop.h"

namespace desktop {

/// Stock lenses for one or both sides of the shown contact-lens order, booked out of the stock where asked.
void takeStockLenses(Desktop& desk);
/// Catalogue articles for one or both sides; a portal article opens the lens data of the catalogue instead.
void takeCatalogueLenses(Desktop& desk);
/// Lenses from the lens data dialog, on the order's portal articles, or after a preselection when asked and the order
/// has none.
void takeDialogLenses(Desktop& desk, bool preselect);

}  // namespace desktop
