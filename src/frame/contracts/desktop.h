#pragma once

#include "data/tables/orders/order_kind.h"
#include "frame/contracts/orders.h"
#include "frame/window_name.h"

class Session;

namespace windows {

struct DesktopArguments {
  /// 0: the customer whom this workstation showed last.
  qint64 kd_nr = 0;
  OrderRef order;
};
/// The customer desktop, "Kundenverwaltung". It exists once: open it with `showDesk` or `showOnDesktop`.
inline constexpr WindowName<DesktopArguments> desktop{"desktop"};

struct DeleteArguments {
  qint64 kd_nr = 0;
  /// The order that is shown, if any.
  OrderRef order;
};
enum class Deleted { Orders, Customer };
/// Asks the right "delkun" and which orders, or whether the customer, are to be deleted, and deletes them.
inline constexpr WindowName<DeleteArguments, Deleted> loschen{"loschen"};

/// The protocol tree of a customer, at one of his orders.
inline constexpr WindowName<DesktopArguments> protokollezorkin{"protokollezorkin"};

struct AssignOrderArguments {
  /// The table of the protocol: "prtanam", "prtrefrak", "prtanpass", "prtkontrl" or "prtnachk".
  QString table;
  qint64 kd_nr = 0;
  /// The protocol's date; the order nearest before it is offered first.
  QDate wann;
};
/// Lets the user choose one of the customer's orders for a protocol, and answers its number; 0 when none is chosen.
inline constexpr WindowName<AssignOrderArguments, qint64> zuweisauftrag{"zuweisauftrag"};

struct SupplierOrdersArguments {
  /// Spectacles or contact lenses.
  OrderKind kind = OrderKind::Spectacles;
  std::vector<qint64> orders = {};
};
/// What has been ordered from suppliers for these orders.
inline constexpr WindowName<SupplierOrdersArguments> showorders{"showorders"};

/// Lets the user choose one of the branch's recent customers, and answers his number.
inline constexpr WindowName<NoArguments, qint64> popupview{"popupview"};

/// The documents that have been made for customers; it starts with those of the given one.
inline constexpr WindowName<CustomerOrder> docarchive{"docarchive"};

}  // namespace windows

/// The customer desktop as other areas see it. Where an order is named, the kind may be None: the number then decides.
class CustomerDesktop {
 public:
  virtual ~CustomerDesktop() = default;

  /// 0 without a customer.
  virtual qint64 shownCustomer() const = 0;
  /// False as a condition when the customer has no order.
  virtual OrderRef shownOrder() const = 0;
  /// Its cursors `stamm`, `auftrag`, `aufpreis`, `auffssg`, `cauftrag` and `hgauftr` stand on what is shown.
  virtual Session& records() const = 0;

  /// Saves what is being edited and shows the customer. False when he, or an order that is named, is not found.
  virtual bool Seek(qint64 kd_nr, OrderRef order = {}) = 0;
  /// Reads customer and orders again after they were changed elsewhere. Coming back to the front does this too.
  virtual void reload() = 0;
  /// Ends an edit mode by saving. False when something that was typed is refused.
  virtual bool checkexit() = 0;
  /// Puts the shown order into edit mode, with its rights and its lock; answers whether it is in that mode.
  virtual bool auftragenable() = 0;
  /// Opens the new-customer window and shows its customer.
  virtual void newCustomer() = 0;
  /// Adds an empty order to the shown customer and shows it; none when that is refused.
  virtual OrderRef newOrder(OrderKind kind) = 0;
  /// The value of fields or of sums of them: "aufpreis.kk_za + aufpreis.kk_sb".
  virtual Value getuvalue(const QString& expression) const = 0;
  /// Sets a field of a shown record, such as "auftrag.r_sph"; the desktop's next save stores it.
  virtual void doitforme(const QString& field, const Value& value) = 0;
};

/// Null while the desktop is closed.
CustomerDesktop* oDesktop();
/// Opens the desktop or brings it to the front, and answers as `Seek` does.
bool showOnDesktop(qint64 kd_nr, OrderRef order = {});
