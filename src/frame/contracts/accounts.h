#pragma once

#include "data/tables/orders/order_kind.h"
#include "frame/contracts/orders.h"
#include "frame/window_name.h"

class Session;

namespace windows {

struct OrderPositions {
  OrderRef order = {};
  /// The caller's, when it shows the order: its cursors get the new totals, and a new order need not be stored yet.
  Session* session = nullptr;
  /// Lists only the accessories and care products for hearing aids.
  bool accessoriesOnly = false;
};
/// Modal. Afterwards the order's price lines may have changed.
inline constexpr WindowName<OrderPositions> konto{"konto"};

struct CarePurchase {
  qint64 kd_nr = 0;
  QString caption = "Pflegemittelkauf";
  QString account = "CPK";
  OrderKind kind = OrderKind::ContactLenses;
  /// Does not open for a customer who has bought nothing yet.
  bool returnWhenEmpty = false;
};
/// Modal: sells care products, with the quantity discount worked out by itself.
inline constexpr WindowName<CarePurchase> zubehoernew{"zubehoernew"};

/// Maintenance: renews the customers' dates of last purchase and visit.
inline constexpr WindowName<> umbaukaufdat{"umbaukaufdat"};

/// All purchases and turnover of a customer.
inline constexpr WindowName<CustomerOrder> deskkonto{"deskkonto"};
/// The care products that a customer has drawn in advance.
inline constexpr WindowName<CustomerOrder> cpkvorbezug{"cpkvorbezug"};

struct AccessoryAccount {
  qint64 kd_nr = 0;
  QString caption = "Zusatzverkauf Verwaltung";
  /// "ZVK" extra sales, "CPK" care products, "HBK" batteries.
  QString account = "ZVK";
  OrderKind kind = OrderKind::Spectacles;
  /// From the cash register, where only the discount marks can be changed.
  bool atRegister = false;
};
/// One of the accounts for what a customer buys without an order.
inline constexpr WindowName<AccessoryAccount> zubehoer{"zubehoer"};

}  // namespace windows
