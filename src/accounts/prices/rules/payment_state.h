#pragma once

#include "data/session.h"
#include "data/tables/orders/order_head.h"

namespace accounts {

enum class PaymentStatus {
  Open,
  /// Handed over against an invoice that is still open.
  HandedOver,
  Paid,
};

/// From the payment date and the dunning level of a row with the OrderHead fields.
PaymentStatus paymentStatus(const Record& order);

/// The payment kind that an invoice has by its number: one whose code the number lacks gives way to "Zahlschein" or
/// "Bar".
QString checkzahlarttorechnum(const Session& session, const QString& paymentKind, const QString& invoiceNumber);

/// Where an order's payment was found.
struct PaymentSources {
  /// How the newest invoice was settled; nothing without an invoice.
  std::optional<QString> invoiceSettlement;
  /// The receipts' numbers with their dates.
  std::map<QString, QDate> receipts;
  /// Whether payment fields were stored into the order, which its window then reads again.
  bool stored = false;
};

/// Derives the payment fields of the order that `shown` is, as its window shows it, from its newest invoice and its
/// receipts, unless it was completed by hand. Where they would change what is shown, they are derived again from the
/// order as it is stored, held, and the fields that changed there are stored.
PaymentSources updatePaymentState(Session& session, const Row<OrderHead>& shown);

}  // namespace accounts
