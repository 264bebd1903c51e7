#pragma once

#include "accounts/positions/rules/order_booking.h"
#include "money/invoices/rules/invoice.h"

// Payments and cancellations of invoices, most of them customers'. Each function is one transaction, which may lie
// within the caller's, and works on the invoice as it is stored now.

namespace money {

/// The order's own invoice while it has no payment date.
std::optional<Row<Rechnung>> openInvoiceOfOrder(const Session& session, OrderRef order);

/// What a user did to a payment, seen against the invoice as the window showed it.
struct PaymentChange {
  /// Paid now: added to what is stored as paid by the time it is stored. Below 0 it takes a payment back. Where
  /// another workstation has paid meanwhile and it is more than is open now, it is a ConflictError, and nothing is
  /// stored: the user agreed to it against what was open then.
  Decimal added = {};
  /// Fields typed over what was shown; one typed as it was shown stays as it is stored now. One that another
  /// workstation has changed meanwhile, also to the value typed here, is a ConflictError, and nothing is stored. With
  /// an amount added, they are that payment's date, kind and settlement: one that another stored alike meanwhile is no
  /// conflict. An invoice that was shown open and that another has closed meanwhile keeps the date and the settlement
  /// of that one.
  std::vector<Assignment> typed = {};
};

/// Where a payment was entered; the history of hearing aids tells the two apart.
enum class PaidIn { Field, Dialog };

/// What a payment of the invoice, as it is stored now, changes of its order: the order's own invoice gives the order
/// its payment, and its positions theirs (`orderPaymentFields`). Once the payment has `changed`, a hearing-aid
/// order's devices are sold on the payment date, and a payment entered in the dialog gives the order its settlement.
/// It books no order for an invoice of none.
accounts::OrderBooking paymentBooking(const Row<Rechnung>& invoice, bool changed, PaidIn where);

/// For the register: adds an amount to what has been paid, closes the invoice and clears its dunning level. `settledBy`
/// is the payment kind; empty for the invoice's own. One that is closed meanwhile keeps its date. Answers what that
/// changes of the order (`paymentBooking`), which the caller books with what it changes itself.
accounts::OrderBooking settleInvoice(Session& session, const Row<Rechnung>& invoice, QDate date, Decimal amount,
                                     const QString& settledBy);
/// For the register's correction: takes back what a receipt paid, down to nothing, and opens the invoice again; answers
/// what that changes of the order, for the caller to book in the same way.
accounts::OrderBooking takeBackPayment(Session& session, const Row<Rechnung>& invoice, Decimal amount);

/// Changes the payment of the invoice that a window showed as `shown`, lets the dunning level follow the payment
/// date, and books what that changes of the order (`paymentBooking`); whether a value has changed is the answer. A
/// hearing-aid order's devices are sold once the invoice has a payment date, on that date (`device_sale.h`).
bool changePayment(Session& session, const Row<Rechnung>& shown, const PaymentChange& change,
                   PaidIn where = PaidIn::Field);

/// The payment fields of an invoice. Those to insurers and the collective ones are paid by date and amount alone.
struct BilledFields {
  FieldOf<Decimal> amount, paid;
  FieldOf<QDate> paidOn;
  /// With what it was settled; none for those.
  std::optional<FieldInfo> settledBy = {};
};
/// Changes such an invoice, shown as `shown`, as it is stored now, and its open amount from its amount and what has
/// been paid. A Refusal when it is gone.
void storeBilledPayment(Session& session, const Record& shown, const PaymentChange& change, const BilledFields& fields);

/// What an order takes over from its invoice.
std::vector<Assignment> orderPaymentFields(const Row<Rechnung>& invoice);

/// Cancels the invoice alone, or takes that back. Either way it is no longer its order's invoice.
void setCancelled(Session& session, const Row<Rechnung>& invoice, bool cancelled);

/// On first use: fills the list of settlement kinds from the payment kinds, and gives paid invoices theirs. Formerly
/// `checkersterstart_zszahlart`.
void fillSettlementKinds(Session& session);

}  // namespace money
