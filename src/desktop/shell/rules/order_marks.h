#pragma once

#include <QColor>

#include "data/session.h"
#include "data/tables/orders/order_kind.h"

// What the desktop's buttons tell about the shown order by their colour and tooltip.

namespace desktop {

/// Whether there is a contract of some kind: none, one for another order of the customer, or one for this order.
enum class Cover { None, OtherOrder, ThisOrder };

/// Of the co-payment insurance.
Cover szkstatus(const Session& session, qint64 kd_nr, OrderRef order);
QColor szkColour(const Session& session, qint64 kd_nr, OrderRef order);
/// Of the flat rate or, where the firm has them, of the subscriptions.
QColor flatRateColour(const Session& session, qint64 kd_nr, OrderRef order);

/// For the button of the contact-lens sessions, with the acuity at the customer's last control.
QString lensSessionsToolTip(const Session& session, qint64 kd_nr);

}  // namespace desktop
