#pragma once

#include "data/session.h"
#include "data/tables/hearing/otofax.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/orders/side.h"
#include "data/tables/stock/otoartik.h"

// The ear moulds of a hearing-aid order. The changes stay pending.

namespace hearing {

/// One side of an order at the laboratory.
struct LaboratoryFields {
  Field<Otofax, QString> number, tariffPosition, description, system, form, material, colour, vent, horn, surface,
      canalPart, waxGuard, soundDelivery, additions, remark;
  Field<Otofax, Decimal> price;
  Field<Otofax, bool> ordered;
  Field<Otofax, qint64> article, count;
  Field<Otofax, QString> unit, glitter, pattern, receiver;
};
const LaboratoryFields& laboratoryFields(Side side);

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
