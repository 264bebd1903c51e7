#pragma once

#include "data/tables/orders/side.h"
#include "frame/contracts/orders.h"
#include "frame/window_name.h"

namespace windows {

struct EarMouldViewArguments {
  /// The key of a row of `otofax`.
  qint64 recid = 0;
};
/// Shows an ear-mould order.
inline constexpr WindowName<EarMouldViewArguments> otoview{"otoview"};

struct EarMouldOrderArguments {
  /// The hearing-aid order.
  qint64 lf_nr = 0;
  /// The side of a new ear-mould order.
  Side side = Side::Right;
  /// The ear-mould order to change; 0 for a new one.
  qint64 recid = 0;
  /// Lists all of the customer's ear-mould orders.
  bool ofCustomer = false;
};
/// Orders ear moulds from the laboratory.
inline constexpr WindowName<EarMouldOrderArguments> otoplastik{"otoplastik"};

/// Hands the customer to the audiometry program ZIZO.
inline constexpr WindowName<CustomerOrder> zizo40show{"zizo40show"};

}  // namespace windows
