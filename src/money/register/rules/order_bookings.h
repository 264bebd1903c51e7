#pragma once

#include "accounts/positions/rules/order_booking.h"
#include "money/register/rules/receipt.h"

namespace money {

/// Books the deposit, the order's payment or the repurchase that the receipt holds, or takes that back for a
/// correction. It is a step of `storeReceiptLines`, before the lines are stored: it checks under the order's lock,
/// works out what the receipt changes of the order (`saleBooking`, `reopening`) and books that once.
void bookOrder(Session& session, const Receipt& receipt, const QString& bonnum, const VatRates& rates);

/// What the register found of an order that a receipt pays in full, under the order's lock.
struct OrderSale {
  OrderRef order;
  QString bonnum;
  /// The payment kind and the cashier.
  QString kind, cashier;
  bool onAccount = false;
  enum class Invoice { None, Open, Paid };
  Invoice invoice = Invoice::None;
  /// The order's dunning level as it is stored.
  qint64 dunningLevel = 0;
  HandOver handOver = {};
  /// What settling the order's open invoice has changed of the order (`settleInvoice`); not for a receipt on account.
  accounts::OrderBooking settled = {};
};
/// What the sale changes of the order: its payment, its dunning level where it is rung up on account and owes, its
/// hand-over and workshop, its devices (sold with the invoice's payment, else as a completion sells them).
accounts::OrderBooking saleBooking(const OrderSale& sale);

/// What the register found of an order whose receipt is corrected.
struct OrderReopening {
  OrderRef order;
  /// The corrected receipt.
  QString bonnum;
  /// The first line of a further receipt that rang the order up on account before, if there is one.
  std::optional<Row<Bonstati>> earlier;
  /// Whether the order owes its payment again: its invoice is open, or without one, it was rung up on account.
  bool owing = false;
  /// What taking back the invoice's payment has changed of the order (`takeBackPayment`).
  accounts::OrderBooking paymentTakenBack = {};
};
/// The goods stay with the order; its payment is that of the earlier receipt or none, its devices' sale and its
/// hand-over are taken back.
accounts::OrderBooking reopening(const OrderReopening& correction);

}  // namespace money
