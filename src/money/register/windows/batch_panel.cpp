/*
 * Shows batch and expiry of the right and left lens from one database row, taken from the
 * repurchase if the receipt has one and otherwise from its contact lens order. Both tables are
 * mapped to `LensFields`, so `lensRow()` serves either. Typed and picked values go through the
 * same cursor and are stored at once, without waiting for the receipt.
 */
#include "money/register/windows/batch_panel.h"

#include "data/procedures/batches.h"
#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/orders/cauftrag.h"
#include "frame/contracts/customers.h"
#include "frame/edited_in_place.h"
#include "frame/windows.h"

namespace money {
namespace {

struct LensFields {
  Side side;
  FieldInfo name, batch, expiry;
};

// The cursor may stand at the end when no row matches, so the caller has to check `eof()` before
// using it.
AnyCursor openAt(Session& session, const TablePtr& table, const Condition& key) {
  const AnyCursor cursor = session.newCursor(table, key);
  cursor.first();
  return cursor;
}

std::vector<ui::Item> lensRow(const AnyCursor& sale, const LensFields& lens, qint64 kd_nr,
                              const std::function<QString()>& customerText) {
  const QString side = lens.side == Side::Right ? "Re" : "Li";
  const auto store = [sale, lens] { storeEditedInPlace(sale, {lens.batch, lens.expiry}); };
  // `customerText` is called only when the picker opens, so it gives the name as it stands then,
  // not as it was when the panel was built.
  const auto pick = [=] {
    const auto chosen = DoFormRetVal(windows::lotnummern, {kd_nr, sale.record().value("lf_nr").toInt(), customerText(),
                                                           sale.value(lens.name).toText(), batchSide(lens.side),
                                                           sale.record().value("datum").toDate()});
    // Cancelling, or a choice without a lot number, leaves both fields untouched.
    if (!chosen || chosen->retlot.isEmpty()) return;
    sale.setValue(lens.batch, chosen->shown());
    // Only month and year are kept: 31 March 2027 becomes "03/27". Both fields are set before the
    // single `store()`, so batch and expiry are written together.
    sale.setValue(lens.expiry, chosen->retexpire.toString("MM/yy"));
    store();
  };
  const QString word = lens.side == Side::Right ? "rechts" : "links";
  return {word,
          ui::edit(sale, lens.batch)
              ->named("txtLot" + side)
              ->chars(20)
              ->tip("Chargennummer " + word)
              ->withPicker("Charge wählen", pick)
              ->onDoubleClick(pick)
              ->onChange(store),
          ui::edit(sale, lens.expiry)
              ->named("txtexp" + side.toLower())
              ->chars(7)
              ->tip("Expire-Date " + side)
              ->onChange(store)};
}

}  // namespace

QWidget* batchPanel(Session& session, const Receipt& receipt, const std::function<QString()>& customerText) {
  using C = Cauftrag;
  using N = Prtnachk;
  const bool repurchase = receipt.repurchase() != 0;
  // A repurchase takes precedence, so the kind of the paid order matters only without one.
  if (!repurchase && receipt.paidOrder().kind != OrderKind::ContactLenses) return nullptr;
  const AnyCursor sale = repurchase ? openAt(session, tableOf<N>(), N::kauf_nr == receipt.repurchase())
                                    : openAt(session, tableOf<C>(), C::lf_nr == receipt.paidOrder().lf_nr);
  if (sale.eof()) return nullptr;
  const LensFields right = repurchase ? LensFields{Side::Right, N::bez_r, N::charge_r, N::expdatc_r}
                                      : LensFields{Side::Right, C::re_bez, C::charger, C::expr};
  const LensFields left = repurchase ? LensFields{Side::Left, N::bez_l, N::charge_l, N::expdatc_l}
                                     : LensFields{Side::Left, C::li_bez, C::chargel, C::expl};
  return ui::row({ui::table({{{}, "Charge", "Ablauf"},
                             lensRow(sale, right, receipt.kd_nr, customerText),
                             lensRow(sale, left, receipt.kd_nr, customerText)})});
}

}  // namespace money
