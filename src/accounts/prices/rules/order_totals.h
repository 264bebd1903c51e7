#pragma once

#include "data/session.h"
#include "data/tables/orders/order_kind.h"
#include "data/tables/orders/side.h"

namespace accounts {

/// The sums of an order of any kind, as its price block shows them.
struct OrderTotals {
  /// Both pairs, both contact lenses or both hearing systems.
  Decimal goods;
  /// Refraction, work, trade goods and other.
  Decimal services;
  /// As recorded: it includes the deductible.
  Decimal insurerShare;
  Decimal deductible;
  Decimal discount;
  /// Negative when the deposit line is a surcharge.
  Decimal deposit;

  Decimal subtotal() const { return goods + services; }
  /// What the discount is a share of.
  Decimal discountBase() const { return (subtotal() - insurerShare + deductible).rounded(); }
  /// What the customer pays in all.
  Decimal amount() const { return subtotal() - insurerShare + deductible - discount; }
  /// What is left to pay after the deposit.
  Decimal rest() const { return amount() - deposit; }
  /// 0 without a base.
  Decimal discountPercent() const;
  /// The discount that a percentage comes to, in cents.
  Decimal discountOf(Decimal percent) const { return (discountBase() * percent / 100).rounded(); }
};

/// From the order's row of `chargesTable(kind)`, stored or pending.
OrderTotals orderTotals(OrderKind kind, const Record& charges);
/// From the stored order; all 0 when there is none.
OrderTotals orderTotals(const Session& session, OrderRef order);

/// Frame and lenses of one pair.
Decimal pairTotal(const Record& aufpreis, Pair pair);
/// Device and ear mould of one side.
Decimal systemTotal(const Record& hgauftr, Side side);

/// What follows from the prices of an order as a window shows it, `head` and `charges` with what the user typed (of a
/// contact-lens or hearing-aid order both its one row): the line texts of the pairs, and the amounts and goods groups
/// of the contact lenses. The window takes them into the rows it shows.
std::vector<Assignment> preisberech(const Session& session, OrderKind kind, const Record& head, const Record& charges);

}  // namespace accounts
