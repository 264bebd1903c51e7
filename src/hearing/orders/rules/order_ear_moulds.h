#pragma once

#include "data/session.h"
#include "data/tables/orders/ear_mould_order_fields.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/orders/side.h"
#include "data/tables/stock/otoartik.h"

// The ear moulds of a hearing-aid order. The changes stay pending.

namespace hearing {

/// The order's ear-mould order that is worn now, else its last one.
std::optional<Row<Otofax>> currentEarMouldOrder(const Session& session, qint64 lf_nr);
/// Makes the ear moulds of a laboratory order those of the hearing-aid order, at its prices. What it leaves empty
/// stays as it was.
void saveototoauftrag(const Cursor<Hgauftr>& order, const Row<Otofax>& laboratoryOrder);

/// What an ear-mould article of the catalogue says of a side: laboratory, the attributes and the price.
std::vector<Assignment> mouldAttributes(const EarMouldFields& mould, const Row<Otoartik>& article);
/// Describes the side by the catalogue article with that number or tariff position; false when there is none.
bool takeCatalogueMould(const Session& session, const Cursor<Hgauftr>& order, Side side, const QString& number);
/// Gives the other ear the same make of mould.
void copyEarMould(const Cursor<Hgauftr>& order, Side from);
void clearEarMould(const Cursor<Hgauftr>& order, Side side);

}  // namespace hearing
