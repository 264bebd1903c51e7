#pragma once

#include "data/session.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/orders/side.h"
#include "data/tables/stock/hggeraet.h"

// The hearing aids of an order. What concerns the stock is stored at once, together with the order's side as it is
// stored.

namespace hearing {

/// Whether the device is with an order other than that one, on trial there or sold to it. One that has been put back
/// into stock is free, even where it still names its last customer.
bool isWithAnotherOrder(const Row<Hggeraet>& device, qint64 lf_nr);
/// Whether the device has been sold with an order other than that one.
bool isSoldWithAnotherOrder(const Row<Hggeraet>& device, qint64 lf_nr);
/// Whether the device has been sold with that order, on a sale date.
bool isSoldWith(const Row<Hggeraet>& device, qint64 lf_nr);
/// Where the device is, for a message: status, order and customer, as far as they are known ("zur Probe, Auftrag
/// 10002, Huber Franz").
QString deviceWhereabouts(const Row<Hggeraet>& device);
/// Why a device that is with another order is not given to this one.
QString withAnotherOrderText(const Row<Hggeraet>& device);

/// Gives the device with that stock number, barcode or serial number to the customer of the order `lf_nr` on trial,
/// in the order's row as it is stored. The device that the side holds as stored goes back into stock. A Refusal when
/// there is no such device for that ear, or when it is with another order; then nothing is stored. A window that shows
/// the order reads it again afterwards.
void takeDevice(Session& session, qint64 lf_nr, Side side, const QString& number);
/// Describes the side by the catalogue article with that number or tariff position, pending.
void takeCatalogueDevice(const Session& session, const Cursor<Hgauftr>& order, Side side, const QString& number);
/// Books the device that the side of the order `lf_nr` holds as stored back into stock and takes its number out of
/// the order. Formerly `hgdatenentfernen`.
void putDeviceBackInStock(Session& session, qint64 lf_nr, Side side);
/// Empties the side's device data, pending. Formerly `hgauftragdatenentfernen`.
void clearDeviceData(const Cursor<Hgauftr>& order, Side side);

}  // namespace hearing
