#pragma once

#include "data/procedures/histories.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/orders/order_kind.h"

namespace money {

/// The newest invoice to the customer for an order that is not cancelled, whether open or paid.
std::optional<Row<Rechnung>> invoiceOfOrder(const Session& session, qint64 lf_nr);

/// Carries the payment fields of an invoice into its order, the order's positions and its hearing aids or, when it is
/// not the order's own invoice, into its account record. False for an invoice without order.
bool addtokontoorder(Session& session, const Row<Rechnung>& invoice);

/// Marks the devices of a hearing-aid order as sold on its payment date, and notes the event in their history.
void repinhggeraet(Session& session, qint64 lf_nr, DeviceEvent event);

}  // namespace money
