#pragma once

#include "money/invoices/rules/invoice.h"

namespace money {

enum class PaymentFilter { All, Open, Paid };
/// Open means that there is no payment date, whatever has been paid.
Condition hasState(PaymentFilter state, const FieldOf<QDate>& paymentDate);

/// Which documents the overview lists. What is empty or 0 selects all.
struct InvoiceFilter {
  /// All documents of this customer, whatever the rest says.
  std::optional<qint64> kd_nr;
  /// A part of the number when it begins with one, else of the surname; letter case counts.
  QString search;
  Period period;
  qint64 filiale = 0;
  QString rechorkv;
  QString numkreis;
  PaymentFilter state = PaymentFilter::All;
  bool withCancelled = true;
  qint64 basisprint = 0;
  std::optional<bool> kvkasse;
};

struct InvoiceSelection {
  /// The newest first.
  Rows<Rechnung> rows;
  bool isComplete = true;
};
/// A `limit` below 0 is none.
InvoiceSelection selectInvoices(const Session& session, const InvoiceFilter& filter, qint64 limit = -1);
/// The order of the list until the user chooses another.
std::vector<SortKey> listOrder(const InvoiceFilter& filter);

/// A document as it is exported and printed in lists.
struct CurRechnung {
  FIELDS(CurRechnung);
  TEXT_FIELD(rechnum, 25);
  TEXT_FIELD(rechname, 242);
  DATE_FIELD(datumrech);
  TEXT_FIELD(printtype, 4);
  INT_FIELD(filiale, 3);
  DECIMAL_FIELD(btto, 12, 2);
  DATE_FIELD(bezdat);
  BOOL_FIELD(reparatur);
  BOOL_FIELD(kvkasse);
  INT_FIELD(basisprint, 1);
  BOOL_FIELD(gutschrift);
  TEXT_FIELD(rechkun, 40);
  DECIMAL_FIELD(bezahlt, 12, 2);
  DATE_FIELD(faellig);
  INT_FIELD(mstufe, 2);
  MEMO_FIELD(bemerk);
  TEXT_FIELD(zahlart, 30);
  TEXT_FIELD(rech_id, 10);
  BOOL_FIELD(storno);
  INT_FIELD(lnRecno, 10);
  TEXT_FIELD(name, 100);
  TEXT_FIELD(vorname, 100);
  DECIMAL_FIELD(anzahlungen, 12, 2);  // the deposits, negative
};
Rows<CurRechnung> listData(const Session& session, const Rows<Rechnung>& invoices);

}  // namespace money
