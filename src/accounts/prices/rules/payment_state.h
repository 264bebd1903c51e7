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
};

/// Derives the payment fields of the cursor's current order from its newest invoice and its receipts, unless it was
/// completed by hand, and stores them. Its other changes stay pending.
PaymentSources updatePaymentState(Session& session, const Cursor<OrderHead>& order);

}  // namespace accounts
