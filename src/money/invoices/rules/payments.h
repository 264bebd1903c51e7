#pragma once

#include "data/procedures/histories.h"
#include "money/invoices/rules/invoice.h"

// Payments and cancellations of invoices, most of them customers'. Each function is one transaction, which may lie
// within the caller's, and works on the invoice as it is stored now.

namespace money {

/// The order's own invoice while it has no payment date.
std::optional<Row<Rechnung>> openInvoiceOfOrder(const Session& session, OrderRef order);

/// For the register: adds an amount to what has been paid, closes the invoice and clears its and its order's dunning
/// level. `settledBy` is the payment kind; empty for the invoice's own.
void settleInvoice(Session& session, const Row<Rechnung>& invoice, QDate date, Decimal amount,
                   const QString& settledBy);

/// Where a payment was entered; the history of hearing aids tells the two apart.
enum class PaidIn { Field, Dialog };

/// Sets payment fields, lets the dunning level follow the payment date, and carries the payment into the order and the
/// account. Only when a value has changed are the order's hearing aids marked as sold; that is the answer.
bool changePayment(Session& session, const Row<Rechnung>& invoice, const std::vector<Assignment>& values,
                   PaidIn where = PaidIn::Field);

/// For the invoices to insurers and the collective ones, which are paid by date and amount alone: sets the values on
/// the row as it is stored now, and its open amount from its amount and what has been paid. A Refusal when it is gone.
void storeBilledPayment(Session& session, const TablePtr& table, qint64 recno, const std::vector<Assignment>& values,
                        const FieldOf<Decimal>& amount, const FieldOf<Decimal>& paid);

/// Marks the devices of a hearing-aid order as sold on its payment date, and notes the event in their history.
void repinhggeraet(Session& session, qint64 lf_nr, DeviceEvent event);

/// What an order takes over from its invoice.
std::vector<Assignment> orderPaymentFields(const Row<Rechnung>& invoice);

/// Cancels the invoice alone, or takes that back. Either way it is no longer its order's invoice.
void setCancelled(Session& session, const Row<Rechnung>& invoice, bool cancelled);

/// On first use: fills the list of settlement kinds from the payment kinds, and gives paid invoices theirs.
void checkersterstart_zszahlart(Session& session);

}  // namespace money
