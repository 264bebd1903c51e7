/*
 * Lists a branch's order slots by due day and kind, and writes changes back to them. Callers pass
 * a slot as they read it earlier, so both writing functions read it again inside their transaction
 * and then work on that held row. A change to a slot can reach two more places, the customer's
 * history and the order's own table, and all of it is committed together.
 */
#include "launcher/dashboards/rules/active_orders.h"

#include "core/clock.h"
#include "core/error.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/procedures/histories.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/auftrag.h"

namespace launcher {
namespace {

/// Slots are reused, so a list that was read a while ago may name another order than the slot holds now.
/// Held, so that what is checked of the slot stays true until it is written.
std::optional<Row<Aktiv>> storedSlot(const Session& session, const Record& slot) {
  return session.rows<Aktiv>(Aktiv::aknummer == slot[Aktiv::aknummer] && Aktiv::lf_nr == slot[Aktiv::lf_nr])
      .firstHeld();
}

// The slot's kind picks the table. The customer number has to match as well as the order number,
// so an order that belongs to another customer is not found.
Query<OrderHead> orderRows(const Session& session, const Record& slot) {
  return session.rows<OrderHead>(orderTable(orderOf(slot).kind),
                                 OrderHead::lf_nr == slot[Aktiv::lf_nr] && OrderHead::kd_nr == slot[Aktiv::kd_nr]);
}

}  // namespace

Rows<Aktiv> auftragverw(const Session& session, Due due, const std::vector<OrderKind>& kinds) {
  std::vector<qint64> modules;
  for (const OrderKind kind : kinds) modules.push_back(int(kind));
  // A slot without a due date is left out even for Due::Any, where isDue adds no condition of its
  // own.
  Condition listed = Aktiv::filiale == oSettings.ShopNumber && Aktiv::akname.isFilled() && Aktiv::akbis1.isFilled() &&
                     Aktiv::modul.in(modules) && isDue(Aktiv::akbis1, due);
  // For this firm a second pair, brille 2, gets no line of its own.
  if (isFirm("QUISTEL")) listed &= Aktiv::brille == 1;
  return session.rows<Aktiv>(listed).all();
}

qint64 meanAge(const std::vector<Record>& slots) {
  qint64 days = 0;
  // Ages of 1, 2 and 2 days add up to 5, and 5 / 3 is rounded to 2. No slots give 0 and no
  // division.
  for (const Record& slot : slots) days += slot[Aktiv::datum].daysTo(today());
  return slots.empty() ? 0 : std::llround(double(days) / double(slots.size()));
}

OrderRef orderOf(const Record& slot) { return {orderKindOf(slot[Aktiv::modul]), slot[Aktiv::lf_nr]}; }

QString dueTimeOf(const Record& slot) {
  QString digits = digitsOf(slot[Aktiv::akum1]);
  // "930" is filled up to "0930" and becomes "09:30". Fewer than three digits are returned as they
  // are, without a colon.
  return digits.size() < 3 ? digits : digits.rightJustified(4, '0').insert(2, ':');
}

void changeSlot(Session& session, const Record& slot, const std::vector<Assignment>& changes) {
  Transaction transaction{session};
  auto stored = storedSlot(session, slot);
  if (!stored) throw Refusal("Der Auftrag steht nicht mehr in der Auftragsverwaltung.");
  // The changes must be assigned first, since isChanged below decides by them what else has to be
  // written.
  stored->assign(changes);
  if (stored->isChanged(Aktiv::akstatus1)) {
    AddToKHistorie(session, slot[Aktiv::kd_nr], 0, CustomerEvent::ActiveStatusChanged, (*stored)[Aktiv::akstatus1]);
  }
  if (const OrderRef order = orderOf(slot); order && stored->isChanged(Aktiv::akbis1)) {
    const QDate due = (*stored)[Aktiv::akbis1];
    // An order of spectacles may fill two slots, one for each pair. The second pair's date goes
    // into akbis2, so it does not overwrite that of the first.
    const bool isSecondPair = order.kind == OrderKind::Spectacles && slot[Aktiv::brille] == 2;
    orderRows(session, slot).update({isSecondPair ? Auftrag::akbis2.to(due) : OrderHead::akbis1.to(due)});
  }
  session.update(*stored);
  transaction.commit();
}

bool freeOrphanedSlot(Session& session, const Record& slot) {
  Transaction transaction{session};
  auto stored = storedSlot(session, slot);
  const bool hasCustomer = session.rows<Stamm>(Stamm::kd_nr == slot[Aktiv::kd_nr]).exists();
  if (hasCustomer && orderOf(slot) && orderRows(session, slot).exists()) return false;
  // A slot that was emptied or given to another order meanwhile is not found again. Nothing is
  // written then, and the answer is still true.
  if (stored) {
    // Blanks the whole slot except its number, under which it is reused.
    stored->copyFrom(Row<Aktiv>(), {Aktiv::aknummer});
    session.update(*stored);
  }
  transaction.commit();
  return true;
}

}  // namespace launcher
