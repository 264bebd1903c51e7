/*
 * Stores one booking of an order under a single transaction that begins by holding the order's
 * head. Deposit, device sale and change stamp are collected in that held head, which is then
 * written once. Hand-over and positions follow, and the account is rebuilt last, from what has
 * been stored. A hand-over first copies claims and slots under the receipt's number, and the
 * correction of that receipt reads those copies.
 */
#include "accounts/positions/rules/order_booking.h"

#include "accounts/positions/rules/active_slots.h"
#include "accounts/positions/rules/header_totals.h"
#include "accounts/positions/rules/order_records.h"
#include "accounts/positions/rules/rebuild.h"
#include "core/error.h"
#include "data/assignments.h"
#include "data/tables/insurers/ka_ab.h"
#include "data/tables/money/bonaktiv.h"
#include "data/tables/money/bonkaab.h"

namespace accounts {
namespace {

/// All deposits of an order share one position; a redeemed voucher in the same price line keeps its own. Answers the
/// order's price lines as its positions sum them up then.
std::vector<Assignment> changeDeposit(Session& session, const Row<OrderHead>& head, OrderRef order, Decimal amount) {
  // The deposit is added to the position as the order has it now.
  fillkonto(session, order);
  const auto group = GoodsGroups(session).defaultOf(PositionType::Deposit, order.kind);
  const Condition ofOrder = Konto::lf_nr == order.lf_nr;
  // The short name tells the shared deposit from other positions of the same type, such as a
  // voucher.
  auto position = session.find<Konto>(ofOrder && Konto::pos_typ == positionCode(PositionType::Deposit) &&
                                      Konto::kurznam == group[Wgruppen::kurznam]);
  // Deposits are held as negative amounts, so subtracting adds: 50 on a position of -30 gives 80,
  // stored as a price of -80. With -30 the result is 0 and the position is removed; with -50 it
  // would be -20, which is refused.
  const Decimal deposit = amount - (position ? amountOf(*position) : 0);
  if (deposit < 0) throw Refusal("Die Anzahlung steht nicht mehr im Auftrag. Bitte dort zuerst wieder eintragen.");

  if (!position) {
    const auto customer = customerRecord(session, head[OrderHead::kd_nr]);
    position = session.insert(newPosition(customer, order, PositionType::Deposit, group).set(Konto::vonwo, 2));
  }
  if (deposit.isZero()) {
    session.remove(*position);
  } else {
    session.update(position->set(Konto::stk, 1).set(Konto::preis, -deposit));
  }
  // Read again after the change, so that the totals include the new deposit and the order's other
  // positions.
  return headerTotals(session, order, session.rows<Konto>(ofOrder).all());
}

// Gives an empty list when there is nothing to sell, including a payment without a valid date.
std::vector<hearing::SoldDevice> sellDevices(Session& session, const Record& head, const DeviceSale& sale) {
  if (const auto* completed = std::get_if<SaleAtCompletion>(&sale))
    return hearing::sellAtCompletion(session, head, completed->handOut, completed->event);
  if (const auto* paid = std::get_if<SaleOnPayment>(&sale); paid && paid->paidOn.isValid())
    return hearing::sellDevicesOfOrder(session, head, paid->paidOn, paid->event);
  if (std::holds_alternative<SaleTakenBack>(sale)) return hearing::takeBackSale(session, head);
  return {};
}

void setClaims(Session& session, OrderRef order, const HandOverBooking::Claim& claim, const QString& bonnum) {
  const Condition open = KaAb::lf_nr == order.lf_nr && KaAb::rechnr.isEmpty() && KaAb::status != "KVR";
  const auto claims = session.rows<KaAb>(open);
  // Each claim is copied before the updates below overwrite it. `neustatus` keeps the status this
  // receipt sets, by which `restoreClaim` later sees whether the claim was changed again.
  for (const auto& present : claims.all()) {
    Row<Bonkaab> before{Bonkaab::bonnum.to(bonnum), Bonkaab::neustatus.to(claim.status)};
    before.copyFrom(present);
    session.insert(before);
  }
  // Comes before the status update, since `open` itself asks for the status: a claim just set to
  // "KVR" would no longer be found.
  session.rows<KaAb>(open && KaAb::ka_ab_id == claim.periodOf)
      .update({KaAb::monat.to(claim.month), KaAb::jahr.to(claim.year != 0 ? claim.year : today().year())});
  claims.update({KaAb::status.to(claim.status), KaAb::abgabdat.to(claim.handedOver)});
}

void restoreClaim(Session& session, const Row<Bonkaab>& before) {
  // Found only while it is unbilled and still has the status the receipt gave it; otherwise the
  // copy is ignored.
  auto claim = session.find<KaAb>(KaAb::ka_ab_id == before[Bonkaab::ka_ab_id] && KaAb::rechnr.isEmpty() &&
                                  KaAb::status == before[Bonkaab::neustatus]);
  if (!claim) return;
  claim->copyFrom(before);
  session.update(*claim);
}

/// Into its old slot while that is free, since the order's tray bears the number.
void restoreSlot(Session& session, const Row<Bonaktiv>& before) {
  using A = Aktiv;
  if (session.rows<A>(A::lf_nr == before[A::lf_nr] && A::brille == before[A::brille]).exists()) return;
  // Tries the old number first, then any free slot; with none free the pair stays unlisted.
  auto slot = session.find<A>(isFreeSlot() && A::aknummer == before[A::aknummer]);
  if (!slot) slot = session.find<A>(isFreeSlot());
  if (!slot) return;
  // The slot keeps its own number, which differs from the remembered one when the old slot was
  // taken.
  slot->copyFrom(before, {A::aknummer});
  session.update(*slot);
}

/// A claim that has been billed or given another status since, and a pair that is listed again, stay as they are.
void takeBackHandOver(Session& session, OrderRef order, const QString& bonnum) {
  for (const auto& before : session.rows<Bonkaab>(Bonkaab::bonnum == bonnum).all()) restoreClaim(session, before);
  for (const auto& before : session.rows<Bonaktiv>(Aktiv::lf_nr == order.lf_nr && Bonaktiv::bonnum == bonnum).all())
    restoreSlot(session, before);
}

void bookHandOver(Session& session, OrderRef order, const HandOverBooking& handOver) {
  if (handOver.takesBack) return takeBackHandOver(session, order, handOver.bonnum);
  if (handOver.claim) setClaims(session, order, *handOver.claim, handOver.bonnum);
  for (const auto& slot : session.rows<Aktiv>(Aktiv::lf_nr == order.lf_nr).all()) {
    const Pair pair = pairOfSlot(slot);
    // Pairs count from 1 and the array from 0, so the first pair reads element 0.
    if (!handOver.freesSlot[int(pair) - 1]) continue;
    Row<Bonaktiv> before{Bonaktiv::bonnum.to(handOver.bonnum)};
    before.copyFrom(slot);
    // The copy has to be stored before `freeSlot` empties the slot.
    session.insert(before);
    freeSlot(session, order.lf_nr, pair, "PC-Kassa");
  }
}

/// Such as the payment of an invoice that is not the order's own and sells nothing.
bool changesNothing(const OrderBooking& booking) {
  // The stamp counts as a change of its own, so a booking with nothing else but `stamped` is still
  // carried out.
  return booking.head.empty() && !booking.stamped && !booking.deposit &&
         std::holds_alternative<NoDeviceSale>(booking.devices) && !booking.handOver && booking.positions.empty() &&
         !booking.rebuildsAccount;
}

}  // namespace

void bookOrder(Session& session, const OrderBooking& booking) {
  const OrderRef order = booking.order;
  if (!order || changesNothing(booking)) return;
  Transaction transaction{session};
  auto head = session.rows<OrderHead>(orderTable(order.kind), OrderHead::lf_nr == order.lf_nr).firstHeld();
  if (!head) return;
  // Assigned before the devices are sold, as the sale looks at the head's payment fields as they
  // are booked.
  head->assign(booking.head);
  if (booking.deposit) {
    const auto totals = changeDeposit(session, *head, order, *booking.deposit);
    // Where the price lines lie in the order's own row, they join the held head, so that this row
    // is written once. Otherwise they belong to a second row, which is stored by itself.
    if (chargesTable(order.kind) == orderTable(order.kind)) {
      head->assign(totals);
    } else {
      storeHeaderTotals(session, order, totals);
    }
  }
  if (order.kind == OrderKind::HearingAids)
    head->assign(hearing::soldStates(sellDevices(session, *head, booking.devices)));
  if (booking.stamped) head->assign(changeStamp());
  if (head->isChanged()) session.update(*head);
  if (booking.handOver) bookHandOver(session, order, *booking.handOver);
  // Has to come before the rebuild, which then starts from positions that already have these
  // fields.
  if (!booking.positions.empty()) session.rows<Konto>(Konto::lf_nr == order.lf_nr).update(booking.positions);
  if (booking.rebuildsAccount) fillkonto(session, order);
  transaction.commit();
}

}  // namespace accounts
