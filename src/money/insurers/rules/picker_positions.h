#pragma once

#include "data/session.h"
#include "data/tables/insurers/ka_ab.h"
#include "data/tables/insurers/tarif_d.h"

// The rows of the position picker: an order's stored claim positions and the positions of a tariff group, each with
// the insurer's amounts and the shop's own prices.

namespace money {

struct PickerPosition {
  FIELDS(PickerPosition);
  TEXT_FIELD(pos_nr, 30);
  TEXT_FIELD(pos, 100);
  DECIMAL_FIELD(arbeit_b, 10, 2);  // the insurer's amount for the work
  DECIMAL_FIELD(material_b, 10, 2);
  DECIMAL_FIELD(aloc01, 10, 2);  // the shop's own price for the work
  DECIMAL_FIELD(mloc01, 10, 2);
  DECIMAL_FIELD(mwstsatz, 5, 2);
  BOOL_FIELD(repstuno);  // a repair hour
  BOOL_FIELD(addrow);  // marked for the hand-over
};

/// What the customer pays on top: own prices less the insurer's amounts.
Decimal additionalPayment(const Row<PickerPosition>& row);

/// `tarif_d.dbf` of the data folder; none when the shop has not got it.
Rows<TarifD> readRepairTariffs();
/// The rows of a tariff group, its name compared whole but without regard to case and blanks; unmarked.
Rows<PickerPosition> tariffGroup(const Rows<TarifD>& tariffs, const QString& group);
/// The filled slots of a stored claim, per unit and without the asterisks of old numbers; marked. Own prices come
/// from the first tariff whose number begins with the position's.
Rows<PickerPosition> storedPositions(const Record& claim, const Rows<TarifD>& tariffs);

}  // namespace money
