#pragma once

#include "data/session.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/order_kind.h"

// One firm has two of its staff told by SMS of every new customer and order. Each SMS is owed by the transaction that
// stores what is new (`going_out`, reserved and owed), handed over in a commit of its own before the gateway has it,
// and forgotten once the gateway has answered: a kill after the commit leaves it owed, and the next send of this
// workstation's staff SMS, or the desktop's next start on it, sends it once; a kill after it was handed over leaves it
// in doubt, which the user is asked about by name before the next send. They take no units of the credit.

namespace desktop {

/// In the open transaction that stores the customer, or his new order of that kind (`OrderKind::None`: the customer):
/// owes the staff's SMS about it, where this firm tells its staff.
void oweStaffSms(Session& session, OrderKind created, const Row<Stamm>& customer);

/// What the user is told of the staff SMS that stay owed.
inline constexpr char staffSmsLater[] =
    "Gespeichert ist, was neu ist; gesendet wird beim nächsten Öffnen der Kundenverwaltung an diesem Arbeitsplatz "
    "oder mit der nächsten SMS an die Mitarbeiter.";

/// What a send of the owed staff SMS left.
struct StaffSmsSent {
  /// Why each one that the gateway refused did not go out; it is forgotten and does not go again.
  QStringList refused;
  /// No connection could be made: all stay owed for the next send.
  bool offline = false;
};
/// Sends the staff SMS that this workstation owes, the oldest first, each handed over in a commit of its own before the
/// gateway has it. Those in doubt are not among them; they are for the user to be asked about first.
StaffSmsSent sendOwedStaffSms(Session& session);

}  // namespace desktop
