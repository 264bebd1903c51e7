#pragma once

#include <variant>

#include "data/session.h"
#include "data/tables/orders/order_head.h"
#include "data/tables/orders/order_kind.h"
#include "hearing/orders/rules/device_sale.h"

// What a sale, a payment or a completion changes of one order, as one value, and the one step that stores it. The
// register, the payment of the order's invoice and the completion work out a booking; `bookOrder` alone writes it.

namespace accounts {

/// The devices of a hearing-aid order stay as they are.
struct NoDeviceSale {
  bool operator==(const NoDeviceSale&) const = default;
};
/// Sold as completing or ringing up the order sells them (`sellAtCompletion`), seen with the head as booked.
struct SaleAtCompletion {
  hearing::DeviceHandOut handOut = hearing::DeviceHandOut::WhenPaid;
  std::optional<DeviceEvent> event;
  bool operator==(const SaleAtCompletion&) const = default;
};
/// Sold on the payment date of the order's invoice; a payment without a date sells nothing.
struct SaleOnPayment {
  QDate paidOn;
  DeviceEvent event = DeviceEvent::PaymentCarried;
  bool operator==(const SaleOnPayment&) const = default;
};
/// The sale with the order is taken back (`takeBackSale`).
struct SaleTakenBack {
  bool operator==(const SaleTakenBack&) const = default;
};
using DeviceSale = std::variant<NoDeviceSale, SaleAtCompletion, SaleOnPayment, SaleTakenBack>;

/// What the register's receipt `bonnum` hands over with the order: the status of its claims against an insurer that
/// are not billed yet, and its slots on the list of active orders. How they stood is remembered with the receipt, so
/// that its correction puts them back.
struct HandOverBooking {
  struct Claim {
    QString status;
    QString month;
    QDate handedOver;
    /// The billing year of `month`; 0 for the present year.
    int year = 0;
    /// The claim (`ka_ab_id`) that takes `month` and `year`: the one whose period the cashier saw. Each other claim
    /// of the order keeps its own period, which may be another quarter's.
    qint64 periodOf = 0;
    bool operator==(const Claim&) const = default;
  };
  QString bonnum;
  /// None leaves the claims as they are.
  std::optional<Claim> claim = {};
  /// Of each pair, whether its slot is emptied; other orders than spectacles have only the first.
  std::array<bool, 2> freesSlot = {};
  /// Puts back instead what the receipt `bonnum` handed over.
  bool takesBack = false;
  bool operator==(const HandOverBooking&) const = default;
};

/// The rows of one order that a sale, a payment or a completion changes.
struct OrderBooking {
  OrderRef order;
  /// Fields of the order's head, written once with what the device sale and the deposit add.
  std::vector<Assignment> head = {};
  /// Whether the head gets the change stamp: a sale and a completion change the order, the invoice's payment only
  /// carries its own fields over.
  bool stamped = true;
  /// The amount by which the order's deposit position grows, below 0 shrinks; its price lines follow. None leaves it.
  std::optional<Decimal> deposit = {};
  DeviceSale devices = NoDeviceSale{};
  std::optional<HandOverBooking> handOver = {};
  /// Fields carried into every position of the order before the account is rebuilt.
  std::vector<Assignment> positions = {};
  /// Whether the positions are rebuilt from the order as booked (`fillkonto`), once, at the end.
  bool rebuildsAccount = true;
};

/// Stores the booking in one transaction, which may lie within the caller's: holds the order's head, refuses a deposit
/// that the order no longer holds, writes the head once, sells or takes back the devices, books the hand-over and
/// rebuilds the account. Nothing is written for an order that is gone.
void bookOrder(Session& session, const OrderBooking& booking);

}  // namespace accounts
