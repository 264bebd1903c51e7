#pragma once

#include "data/tables/insurers/ka_ab.h"
#include "data/tables/money/kassenabrech.h"
#include "money/invoices/rules/selection.h"

// The invoices that the billing run has made out to insurers. A month is named by its first day.

namespace money {

/// Enters each invoice under which claims of the month were billed, unless it is known: its number together with its
/// insurer and its billing branch. False where the month has neither such claims nor an invoice.
bool registerInsurerInvoices(Session& session, QDate month);
Rows<Kassenabrech> insurerInvoices(const Session& session, QDate month, PaymentFilter state);
/// The claims billed with the invoice: of its number, its insurer and the branches of its billing branch.
Rows<KaAb> claimsOf(const Session& session, const Row<Kassenabrech>& invoice);
/// Cancels the invoice of this record, or takes its cancellation back, and no other of its number.
void setInsurerInvoiceCancelled(Session& session, qint64 recno, bool cancelled);
/// The month's claims that have an invoice number, by number and branch.
Rows<KaAb> numberedClaims(const Session& session, QDate month);
/// Eight lines; none for an insurer that is unknown.
QStringList insurerContact(const Session& session, const QString& kasse);

}  // namespace money
