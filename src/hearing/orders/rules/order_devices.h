#pragma once

#include "data/session.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/orders/side.h"

// The hearing aids of an order. What concerns the stock is stored at once, together with the order's side.

namespace hearing {

/// Gives the device with that stock number, barcode or serial number to the customer on trial. One that the side held
/// goes back into stock. A Refusal when there is no such device for that ear.
void takeDevice(Session& session, const Cursor<Hgauftr>& order, Side side, const QString& number);
/// Describes the side by the catalogue article with that number or tariff position, pending.
void takeCatalogueDevice(const Session& session, const Cursor<Hgauftr>& order, Side side, const QString& number);
/// Books the side's device back into stock and takes its number out of the order.
void hgdatenentfernen(Session& session, const Cursor<Hgauftr>& order, Side side);
/// Empties the side's device data, pending.
void hgauftragdatenentfernen(const Cursor<Hgauftr>& order, Side side);

}  // namespace hearing
