/*
 * Manages the list of active orders as a stock of Aktiv rows that are claimed, filled and emptied,
 * not inserted and deleted. takeSlot claims a row, fillaktiv adds the order's data,
 * passChangesToSlot carries over later edits and freeSlot makes the row available again. Changes
 * to a slot run in a transaction; fillaktiv and newaktiv_cl put theirs around the inner ones, so
 * that claiming and filling belong together. The journal gets its copy after a fill and before a
 * slot is emptied.
 */
#include "accounts/positions/rules/active_slots.h"

#include "accounts/positions/rules/order_records.h"
#include "core/error.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/database.h"
#include "data/procedures/histories.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/accounts/aktivdel.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/orders/auftrag.h"

namespace accounts {

std::optional<Row<Aktiv>> takeSlot(Session& session, OrderRef order, qint64 kd_nr, Pair pair) {
  using A = Aktiv;
  const Row<Stamm> customer = customerRecord(session, kd_nr);
  Transaction transaction{session};
  // An order takes one slot for a pair, and two orders never take the same free one.
  transaction.lock(topicOf<Aktiv>(), order.lf_nr);
  // The order's own slot comes first, so a repeated call renews it instead of taking a second one.
  auto slot = session.rows<A>(A::lf_nr == order.lf_nr && A::brille == int(pair)).firstHeld();
  if (!slot) slot = session.rows<A>(isFreeSlot()).firstHeld();
  if (!slot) return {};
  // akstatus1 is left alone, because fillaktiv goes by it to see whether the slot still needs a
  // status.
  slot->assign(
      {A::kd_nr.to(kd_nr), A::lf_nr.to(order.lf_nr), A::modul.to(int(order.kind)), A::brille.to(int(pair)),
       A::filiale.to(oSettings.ShopNumber), A::akname.to(joinFilled({customer[Stamm::name], customer[Stamm::vorname]})),
       A::akort.to(customer[Stamm::ort].trimmed()), A::akgebdat.to(customer[Stamm::gebdat]),
       A::aktelnum.to(customer[Stamm::telefon].trimmed()), A::aktelnum2.to(customer[Stamm::telefon2].trimmed()),
       A::akbestellt.to(today()), A::akbis1.to(today())});
  session.update(*slot);
  transaction.commit();
  return slot;
}

bool fillaktiv(Session& session, OrderRef ref) {
  const auto order = OrderRecords::read(session, ref);
  if (!order) throw Refusal(ORDERNOFOUND_LOC);
  Transaction transaction{session};
  auto slot = takeSlot(session, ref, order->customer());
  if (!slot) return false;

  const Record& head = order->head;
  // A renewed slot keeps its status unless the setting is 1, which puts it back to entry 1 of the
  // status list.
  if (isBlank((*slot)[Aktiv::akstatus1]) || oSettings.changeActiveOnNachkaufChanged == 1)
    slot->set(Aktiv::akstatus1, entryByNumber(session, Popdat::akstatus, 1).trimmed());
  slot->assign({Aktiv::datum.to(head[OrderHead::datum]), Aktiv::anpasser.to(head[sellerField(ref.kind)])});
  if (ref.kind == OrderKind::Spectacles) {
    // Due at the order's date but not before today, so an order due yesterday is entered for
    // today.
    slot->assign({Aktiv::akbrill1.to(head[Auftrag::fer_naeh]), Aktiv::akbei1.to(head[Auftrag::glaser_1].left(1)),
                  Aktiv::akbis1.to(std::max(head[Auftrag::akbis1], today())),
                  Aktiv::reklamatio.to(head[Auftrag::reklamatio].trimmed())});
  }
  session.update(*slot);
  journalSlot(session, *slot, "wHauptform.fillaktiv");
  AddToKHistorie(session, order->customer(), ref.lf_nr, CustomerEvent::OrderListedAsActive);
  transaction.commit();
  return true;
}

void passChangesToSlot(Session& session, OrderKind kind, const Record& head) {
  if (!head.isChanged()) return;
  Transaction transaction{session};
  // Held: the slot may be freed at the register meanwhile and given to another order, which keeps what it got.
  auto slot =
      session.rows<Aktiv>(Aktiv::lf_nr == head[OrderHead::lf_nr] && Aktiv::brille == int(Pair::First)).firstHeld();
  if (!slot) return;
  const auto pass = [&](const FieldInfo& source, const Assignment& value) {
    // Fields without a pending change are passed over, so what was altered in the list itself
    // stays.
    if (head.isChanged(source)) slot->assign({value});
  };
  pass(OrderHead::datum, Aktiv::datum.to(head[OrderHead::datum]));
  pass(sellerField(kind), Aktiv::anpasser.to(head[sellerField(kind)]));
  // A due date already past leaves the slot's date as it is.
  if (head[OrderHead::akbis1] >= today()) pass(OrderHead::akbis1, Aktiv::akbis1.to(head[OrderHead::akbis1]));
  if (kind == OrderKind::Spectacles) {
    pass(Auftrag::fer_naeh, Aktiv::akbrill1.to(head[Auftrag::fer_naeh]));
    pass(Auftrag::glaser_1, Aktiv::akbei1.to(head[Auftrag::glaser_1].left(1)));
    pass(Auftrag::reklamatio, Aktiv::reklamatio.to(head[Auftrag::reklamatio].trimmed()));
  }
  if (slot->isChanged()) session.update(*slot);
  transaction.commit();
}

bool newaktiv_cl(Session& session, const Record& cauftrag) {
  const OrderRef order{OrderKind::ContactLenses, cauftrag[OrderHead::lf_nr]};
  const auto slots = session.rows<Aktiv>(Aktiv::lf_nr == order.lf_nr);
  Transaction transaction{session};
  transaction.lock(topicOf<Aktiv>(), order.lf_nr);
  // Has to be asked under the lock and before fillaktiv, which gives the order a slot.
  const bool isNew = !slots.exists();
  if (!fillaktiv(session, order)) return false;
  if (isNew) {
    // Replaces the status and the due date that fillaktiv has just stored.
    slots.update({Aktiv::akstatus1.to("Bestellt"), Aktiv::absicht.to(1),
                  Aktiv::akbis1.to(std::max(cauftrag[OrderHead::akbis1], today()))});
  }
  transaction.commit();
  return true;
}

void freeSlot(Session& session, qint64 lf_nr, Pair pair, const QString& vonwo) {
  // Free slots have lf_nr 0; going on would journal and rewrite them.
  if (lf_nr == 0) return;
  Transaction transaction{session};
  // Held, so that a slot freed on two workstations at once is journalled once.
  for (auto slot : session.rows<Aktiv>(Aktiv::lf_nr == lf_nr).held()) {
    // Not part of the query, as pairOfSlot counts any brille other than the second pair's as the
    // first.
    if (pairOfSlot(slot) != pair) continue;
    journalSlot(session, slot, vonwo);
    // Resets lf_nr and akname, by which isFreeSlot finds the row; aknummer is kept as the slot's
    // own number.
    slot.copyFrom(Row<Aktiv>(), {Aktiv::aknummer});
    session.update(slot);
  }
  transaction.commit();
}

void journalSlot(Session& session, const Row<Aktiv>& slot, const QString& vonwo) {
  if (!session.database().hasTable(tableOf<Aktivdel>()->name)) return;
  Row<Aktivdel> copy{Aktivdel::vonwo.to(vonwo)};
  copy.copyFrom(slot, {Aktiv::akmemo});
  session.insert(copy);
}

}  // namespace accounts
