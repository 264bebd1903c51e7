/*
 * Builds the position picker's rows from two sources: the tariffs of one repair group and the
 * filled slots of a stored claim. Both builders take the tariff rows as an argument, so the file
 * access stays in one place. The claim gives the insurer's amounts of a stored row, the tariffs
 * its own prices.
 */
#include "money/insurers/rules/picker_positions.h"

#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "data/dbase_rows.h"
#include "money/insurers/rules/claim_slots.h"

namespace money {

using P = PickerPosition;

Decimal additionalPayment(const Row<PickerPosition>& row) {
  return row[P::aloc01] + row[P::mloc01] - (row[P::arbeit_b] + row[P::material_b]);
}

Rows<TarifD> readRepairTariffs() {
  const Folder data = dataFolder();
  return data.hasFile("tarif_d.dbf") ? readDbase<TarifD>({data, "tarif_d.dbf"}) : Rows<TarifD>();
}

Rows<PickerPosition> tariffGroup(const Rows<TarifD>& tariffs, const QString& group) {
  Rows<P> rows;
  for (const auto& t : tariffs) {
    if (t[TarifD::v_nummer].trimmed().toUpper() != group.trimmed().toUpper()) continue;
    rows.push_back(Row<P>{P::pos_nr.to(t[TarifD::pos_nr].trimmed()), P::pos.to(t[TarifD::text].trimmed()),
                          P::arbeit_b.to(t[TarifD::arbeit_b]), P::material_b.to(t[TarifD::material_b]),
                          P::aloc01.to(t[TarifD::aloc01]), P::mloc01.to(t[TarifD::mloc01]),
                          P::mwstsatz.to(t[TarifD::mwstsatz]), P::repstuno.to(t[TarifD::repstuno])});
  }
  return rows;
}

Rows<PickerPosition> storedPositions(const Record& claim, const Rows<TarifD>& tariffs) {
  Rows<P> rows;
  for (int n = 1; n <= billedSlots; ++n) {
    const ClaimSlot slot = slotOf(claim, n);
    if (slot.pos.trimmed().isEmpty()) continue;
    const QString number = QString(slot.pos).remove('*').trimmed();
    // A quantity of 0 counts as one, which also keeps the divisions below from dividing by zero. A
    // netto of 30 for 2 pieces becomes 15.00 a piece.
    const Decimal anz = slot.anz == 0 ? 1 : slot.anz;
    Row<P> row{P::pos_nr.to(number),
               P::pos.to(slot.text),
               P::arbeit_b.to((slot.netto / anz).rounded(2)),
               P::material_b.to((slot.brutto / anz).rounded(2)),
               P::mwstsatz.to(Decimal(claim.value(KaAb::mwstsatz).toInt())),
               P::addrow.to(true)};
    // The first match ends the search, so the order of the tariff rows decides: "12" takes its
    // prices from "1201" if that stands before "1202". Without a match both own prices stay unset.
    for (const auto& t : tariffs) {
      if (!t[TarifD::pos_nr].trimmed().startsWith(number)) continue;
      row.set(P::aloc01, t[TarifD::aloc01]).set(P::mloc01, t[TarifD::mloc01]);
      break;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace money
