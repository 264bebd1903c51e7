#pragma once

#include "frame/printing/print.h"
#include "money/insurers/rules/billing_run.h"

// The printouts of an insurer invoice: cover sheet, invoice and claim list, by the layouts its insurer names.

namespace money {

struct InvoicePrint {
  QString rechnr;
  QDate issued;
  QString monat;
  int jahr = 0;
  int copies = 1;
  /// Printed again: each printout is marked as a copy ("kopie").
  bool reprint = false;
  /// Only looked at before it is issued: every page says so ("vorschau").
  bool preview = false;
};

/// Refuses an invoice whose insurer names none of the three layouts, before it is issued, shown or printed again.
void requirePrintouts(const Session& session, const InsurerInvoice& invoice);
/// The printouts of an invoice that its insurer names no layout for, as the insurer window's "Ausdrucke festlegen"
/// names them: "Deckblatt", "Formular 3", "Liste".
QStringList missingPrintouts(const Session& session, const InsurerInvoice& invoice);
/// The reports of an invoice; a layout name that the insurer leaves empty leaves that printout out.
std::vector<Report> invoiceReports(const Session& session, const InsurerInvoice& invoice, const InvoicePrint& print);
/// The same with the insurer and billing branch as read already.
std::vector<Report> invoiceReports(const EldaGroup& group, const InsurerInvoice& invoice, const InvoicePrint& print);

}  // namespace money
