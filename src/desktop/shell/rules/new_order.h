#pragma once

#include "data/session.h"
#include "data/tables/orders/order_kind.h"
#include "desktop/shell/rules/order_copies.h"

namespace desktop {

/// What a new order takes over from an earlier one of its kind.
enum class Copy {
  Nothing,
  Dioptres,
  Lenses,  // contact lenses
  DioptresAndLenses,
  Devices,  // hearing aids with their ear moulds
  DevicesAndCharges,  // these, the head and the extra charges
  Chosen,  // spectacles: the groups that are ticked
  Everything
};

struct NewOrder {
  OrderKind kind = OrderKind::Spectacles;
  Copy copy = Copy::Nothing;
  bool copiesMemo = true;
  /// The prices are copied along with the goods.
  bool preisplus = false;
  /// The order type: "VERKAUF", "ANGEBOT" or "REKLAMATION".
  QString reklamatio = "VERKAUF";
  /// With everything of a contact-lens order.
  bool copiesCareProducts = true;
  CopyChoices chosen = {};
};

struct AddedOrder : OrderRef {
  /// False when the list of active orders had no room for it.
  bool isListed = false;
};

/// Adds an order with all that belongs to it, in one transaction. A source of another kind gives nothing. A spectacle
/// or contact-lens order adopts the customer's refractions that belong to no order yet, and the staff's SMS about it
/// is owed with it (staff_sms.h).
AddedOrder addOrder(Session& session, qint64 kd_nr, const NewOrder& request, OrderRef source = {});

}  // namespace desktop
