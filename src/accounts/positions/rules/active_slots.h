#pragma once

#include "data/session.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/orders/order_kind.h"
#include "data/tables/orders/side.h"

// The slots of the list of active orders. All of this is stored at once.

namespace accounts {

/// What to tell the user when an order finds no slot.
inline constexpr char noFreeSlotText[] =
    "Die Auftragsverwaltung ist voll, der Auftrag wurde dort nicht eingetragen.\n"
    "Bitte erledigte Aufträge abschließen.";

/// The name alone does not tell: a customer may have none.
inline Condition isFreeSlot() { return Aktiv::lf_nr == 0 && Aktiv::akname.isEmpty(); }
inline Pair pairOfSlot(const Row<Aktiv>& slot) {
  return slot[Aktiv::brille] == int(Pair::Second) ? Pair::Second : Pair::First;
}

/// Enters the order, as the session sees it, into the list or renews its slot, and notes that in the customer's
/// history. False when the list is full.
bool fillaktiv(Session& session, OrderRef order);
/// The same for a contact-lens order that the user lists by hand: a new slot is "Bestellt" and due when the order is.
bool newaktiv_cl(Session& session, const Record& cauftrag);
/// An order is listed while it is still empty, so its slot has to follow what is entered later. Call it before `head`
/// is stored: only pending changes count, as the list has appointments of its own.
void passChangesToSlot(Session& session, OrderKind kind, const Record& head);

/// The slot of that pair of the order, or else the first free one, stored with the customer's data, entered and due
/// today. No two workstations get the same. Nothing when the list is full.
std::optional<Row<Aktiv>> takeSlot(Session& session, OrderRef order, qint64 kd_nr, Pair pair = Pair::First);

/// Empties the slot of that pair of the order, if it has one. `vonwo` is for the journal.
void freeSlot(Session& session, qint64 lf_nr, Pair pair, const QString& vonwo);

/// Copies the slot into the journal, in shops that keep one.
void journalSlot(Session& session, const Row<Aktiv>& slot, const QString& vonwo);

}  // namespace accounts
