/*
 * Books what a hand-over changes in an order's claims and slots, and reverses it for a correction.
 * Each row is first copied into a table of its own under the receipt's number; taking back finds
 * the copies by that number, so both calls need the same `bonnum`.
 */
#include "money/register/rules/hand_over.h"

#include "accounts/positions/rules/active_slots.h"
#include "data/tables/insurers/ka_ab.h"
#include "data/tables/money/bonaktiv.h"
#include "data/tables/money/bonkaab.h"

namespace money {
namespace {

void setClaims(Session& session, OrderRef order, const HandOver::Claim& claim, const QString& bonnum) {
  const auto claims = session.rows<KaAb>(KaAb::lf_nr == order.lf_nr && KaAb::rechnr.isEmpty() && KaAb::status != "KVR");
  // The copies must come before the update below, which overwrites the values they keep.
  // `neustatus` holds the status about to be set, by which `restoreClaim` recognises a claim that
  // nobody has changed since.
  for (const auto& present : claims.all()) {
    Row<Bonkaab> before{Bonkaab::bonnum.to(bonnum), Bonkaab::neustatus.to(claim.cYolStatus)};
    before.copyFrom(present);
    session.insert(before);
  }
  claims.update({KaAb::status.to(claim.cYolStatus), KaAb::monat.to(claim.cMonat), KaAb::jahr.to(today().year()),
                 KaAb::abgabdat.to(claim.dAbgabDat)});
}

void restoreClaim(Session& session, const Row<Bonkaab>& before) {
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
  // The old slot number is tried first, then another free slot. If none is free, the pair stays
  // unlisted.
  auto slot = session.find<A>(accounts::isFreeSlot() && A::aknummer == before[A::aknummer]);
  if (!slot) slot = session.find<A>(accounts::isFreeSlot());
  if (!slot) return;
  // The slot keeps its own number, which matters when it is not the old one.
  slot->copyFrom(before, {A::aknummer});
  session.update(*slot);
}

}  // namespace

void bookHandOver(Session& session, OrderRef order, const HandOver& handOver, const QString& bonnum) {
  if (handOver.claim) setClaims(session, order, *handOver.claim, bonnum);
  // Pairs not marked with `lAktivDel` keep their slots.
  for (const auto& slot : session.rows<Aktiv>(Aktiv::lf_nr == order.lf_nr).all()) {
    const Pair pair = accounts::pairOfSlot(slot);
    if (!handOver.of(pair).lAktivDel) continue;
    Row<Bonaktiv> before{Bonaktiv::bonnum.to(bonnum)};
    before.copyFrom(slot);
    // The copy has to be stored before `freeSlot` empties the slot.
    session.insert(before);
    accounts::freeSlot(session, order.lf_nr, pair, "PC-Kassa");
  }
}

void takeBackHandOver(Session& session, OrderRef order, const QString& bonnum) {
  for (const auto& before : session.rows<Bonkaab>(Bonkaab::bonnum == bonnum).all()) restoreClaim(session, before);
  for (const auto& before : session.rows<Bonaktiv>(Aktiv::lf_nr == order.lf_nr && Bonaktiv::bonnum == bonnum).all())
    restoreSlot(session, before);
}

}  // namespace money
