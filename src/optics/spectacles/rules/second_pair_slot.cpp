/*
 * Brings the list of active orders up to date with a spectacle order, in one transaction. The
 * first pair's row gets its kind of glasses; the second pair's slot is then taken, filled, stored
 * and journalled.
 */
#include "optics/spectacles/rules/second_pair_slot.h"

#include "accounts/positions/rules/active_slots.h"
#include "core/clock.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"

namespace optics {
namespace {

QDate dueDate(const Row<Auftrag>& order) {
  // The second date goes first. A past or missing one is passed over, as an invalid QDate sorts
  // before valid ones.
  for (const QDate date : {order[Auftrag::akbis2], order[Auftrag::akbis1]}) {
    if (date >= today()) return date;
  }
  return today();
}

}  // namespace

void fillaktiv2(Session& session, const Row<Auftrag>& order) {
  const OrderRef ref{OrderKind::Spectacles, order[Auftrag::lf_nr]};
  Transaction transaction{session};
  const auto firstPair = session.rows<Aktiv>(Aktiv::lf_nr == ref.lf_nr && Aktiv::brille == int(Pair::First));
  // The update is also the test: no row changed means that the first pair is not listed.
  if (firstPair.update({Aktiv::akbrill1.to(order[Auftrag::fer_naeh])}) == 0) return;

  if (auto slot = accounts::takeSlot(session, ref, order[Auftrag::kd_nr], Pair::Second)) {
    slot->assign({Aktiv::akbis1.to(dueDate(order)), Aktiv::datum.to(order[Auftrag::datum]),
                  Aktiv::anpasser.to(order[Auftrag::verkaufer]), Aktiv::akbrill1.to(order[Auftrag::fer_naeh2]),
                  Aktiv::akbei1.to(order[Auftrag::glaser_2].left(1)),
                  Aktiv::reklamatio.to(order[Auftrag::reklamatio].trimmed())});
    // A status already set survives unless the setting asks for the default again.
    if (isBlank((*slot)[Aktiv::akstatus1]) || oSettings.changeActiveOnNachkaufChanged == 1) {
      slot->set(Aktiv::akstatus1, defaultEntry(session, Popdat::akstatus));
    }
    session.update(*slot);
    accounts::journalSlot(session, *slot, "wHauptForm.fillaktiv2");
  }
  transaction.commit();
}

}  // namespace optics
