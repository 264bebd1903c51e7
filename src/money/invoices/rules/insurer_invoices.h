#pragma once

#include "data/tables/insurers/ka_ab.h"
#include "data/tables/money/kassenabrech.h"
#include "money/invoices/rules/selection.h"

// The invoices that the billing run has made out to insurers. A month is named by its first day.

namespace money {

/// Enters each number under which claims of the month were billed, unless it is known. False without such claims.
bool registerInsurerInvoices(Session& session, QDate month);
Rows<Kassenabrech> insurerInvoices(const Session& session, QDate month, PaymentFilter state);
/// The month's claims that have an invoice number, by number and branch.
Rows<KaAb> numberedClaims(const Session& session, QDate month);
/// Eight lines; none for an insurer that is unknown.
QStringList insurerContact(const Session& session, const QString& kasse);

}  // namespace money
