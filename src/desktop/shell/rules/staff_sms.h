#pragma once

#include "data/session.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/order_kind.h"
#include "messaging/dispatch/rules/staff_sms.h"

// One firm has two of its staff told by SMS of every new customer and order, by the shop's SMS channel
// (`messaging/dispatch/rules/staff_sms.h`): owed by the transaction that stores what is new, and sent by the next
// send of this workstation's staff SMS, or the desktop's next start on it, where a kill left it owed. The desktop
// enrolls their receiver with its words (`staff_sms_receiver.cpp`).

namespace desktop {

/// In the open transaction that stores the customer, or his new order of that kind (`OrderKind::None`: the customer):
/// owes the staff's SMS about it, where this firm tells its staff.
void oweStaffSms(Session& session, OrderKind created, const Row<Stamm>& customer);

/// What the user is told of the staff SMS that stay owed.
inline constexpr char staffSmsLater[] =
    "Gespeichert ist, was neu ist; gesendet wird beim nächsten Öffnen der Kundenverwaltung an diesem Arbeitsplatz "
    "oder mit der nächsten SMS an die Mitarbeiter.";
/// What the user is told of the desktop's staff SMS that did not go out.
messaging::StaffSmsTold staffSmsTold();

/// Finishes the desktop's staff SMS that this workstation owes or has in doubt (`messaging::sendStaffSms`): one in
/// doubt is asked about by name, one owed is sent, on one line for all.
void finishStaffSms(Session& session, const outbox::User& user);

}  // namespace desktop
