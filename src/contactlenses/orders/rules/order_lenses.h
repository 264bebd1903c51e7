#pragma once

#include "core/lens_power.h"
#include "data/session.h"
#include "data/tables/contactlenses/soparacl.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/side.h"

// The lenses and refractions of a contact-lens order. Changes to the order stay pending.

namespace contactlenses {

/// Rewrites both refractions in a cylinder notation; values that have it already, or all without one, are not touched.
void linsencylinderset(const Cursor<Cauftrag>& order, std::optional<CylinderNotation> notation = shopNotation());
inline void pluscyllinse(const Cursor<Cauftrag>& order) { linsencylinderset(order, CylinderNotation::Plus); }

/// What the catalogue asks for the side's lens; nothing for a lens that is not in it.
std::optional<Decimal> cataloguePrice(const Session& session, const Row<Cauftrag>& order, Side side);

/// Gives the side's price line the short name and text of the lens's goods group. False, and nothing changes, when
/// there is no such group.
bool setclkurzbez(const Session& session, const Cursor<Cauftrag>& order, Side side);

/// Takes the side's lens out and notes that in the customer's history. Its powers stay with `leaveLensdataOnDelete`.
void delcldata(Session& session, const Cursor<Cauftrag>& order, Side side);

/// Whether lenses of the order are due in a month, from 1; and the switching of that.
bool isDeliveryMonth(const Record& abomonth, int month);
void monatscheck(Session& session, const Row<Cauftrag>& order, int month);

}  // namespace contactlenses

namespace contactlenses {

/// A stock lens (`clager`) or catalogue article (`clartik`) into the order's side, with its pieces and their price.
/// A catalogue article leaves the stock number and the powers alone.
void lensIntoOrderFrom(const Cursor<Cauftrag>& order, const Record& article, Side side, qint64 pieces, bool fromStock);
/// A side chosen in the lens data dialog into the order: the catalogue article, then the values, pieces and price that
/// the dialog's lenses (in a session's fields) hold for it.
void lensIntoOrderFromDialog(const Cursor<Cauftrag>& order, const Record& article, const Record& lenses, Side side);
/// Empties the special options of the order's side, keeping the row. Answers the row as it was; none without one.
std::optional<Row<Soparacl>> clearOrderOptions(Session& session, qint64 lf_nr, Side side);

/// The lenses of the order shown and the special options of each side, as they were before a side was deleted.
struct KeptLenses {
  qint64 lf_nr = 0;
  std::optional<Row<Cauftrag>> order;
  std::optional<Row<Soparacl>> options[2];
};
/// Keeps the side of the order before it is deleted: for another order all of it, else that side's lens fields, so
/// that the other side's copy stays as it was.
void keepLenses(KeptLenses& kept, const Row<Cauftrag>& order, Side side, const std::optional<Row<Soparacl>>& options);

}  // namespace contactlenses
