#pragma once

#include "data/tables/orders/side.h"
#include "desktop/shell/windows/desktop.h"

// What the desktop's buttons and boxes show about records that lie behind them. Each function answers its control,
// which from then on follows the shown customer and order.

namespace desktop {

enum class Indicator { Fittings, Anamneses, Documents, Templates, Journal, Refractions };

/// A full sheet while the customer has such records, else an empty one.
Button* setmarker(Desktop& desk, Indicator indicator, Button* button);
/// Green while the customer has a subscription, where the setting `aios` asks for that.
Button* markSubscriptions(Desktop& desk, Button* button);

/// The batch of one side of the contact-lens order. A typed number is recorded, a double click lists the recorded ones.
TextBox* batchBox(Desktop& desk, Side side);

/// Before printing: gives the price lines of the shown spectacle order the texts of its kinds of glasses.
void checkalles(Desktop& desk);

}  // namespace desktop
