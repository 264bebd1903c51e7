#pragma once

#include "desktop/shell/windows/desktop.h"

namespace desktop {

/// Stock lenses for one or both sides of the shown contact-lens order, booked out of the stock where asked.
void takeStockLenses(Desktop& desk);
/// Catalogue articles for one or both sides; a portal article opens the lens data of the catalogue instead.
void takeCatalogueLenses(Desktop& desk);

}  // namespace desktop
