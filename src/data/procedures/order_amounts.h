#pragma once

#include "data/session.h"
#include "data/tables/orders/order_kind.h"

// The amount of one order as the shop's campaigns count it: what its goods cost, with such of its further charges as
// the caller asks for.

/// The further charges that an order's amount takes in; none by default.
struct AmountParts {
  /// Less the insurer's share, plus the deductible.
  bool insurer = false;
  bool refraction = false;
  bool work = false;
  bool tradeGoods = false;
  bool other = false;
  /// Less the discount.
  bool discount = false;
};

/// The goods of the order's price row (frames and lenses, lenses, devices and ear moulds) with the chosen parts. The
/// first row with the order number counts; without one the amount is 0.
Decimal orderAmount(const Session& session, OrderKind kind, qint64 lf_nr, const AmountParts& parts = {});

inline Decimal summe_br(const Session& session, qint64 lf_nr, const AmountParts& parts = {}) {
  return orderAmount(session, OrderKind::Spectacles, lf_nr, parts);
}
