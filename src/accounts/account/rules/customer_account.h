#pragma once

#include "data/session.h"
#include "data/tables/money/bonstati.h"

// What a customer has bought. It is read from orders, receipts and repurchases, never from `konto`.

namespace accounts {

/// The codes of `CurKonto::modul`; the first three are those of OrderKind.
enum class Purchase { Spectacles = 1, ContactLenses = 2, HearingAids = 3, Receipt = 4, Repurchase = 5 };

/// One order, receipt or repurchase.
struct CurKonto {
  FIELDS(CurKonto);
  INT_FIELD(zahler, 6);  // running number, the highest for the newest
  INT_FIELD(csrecno, 10);  // record number of the source
  INT_FIELD(filiale, 3);
  TEXT_FIELD(art, 100);  // kind of purchase
  DECIMAL_FIELD(soll, 14, 2);
  DECIMAL_FIELD(haben, 14, 2);
  DATE_FIELD(kaufdat);
  TEXT_FIELD(bonnum, 25);  // receipt number, or an order's payment code
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);
  TEXT_FIELD(ztext, 50);  // the goods
  INT_FIELD(modul, 2);
  TEXT_FIELD(rechnum, 25);
  DATE_FIELD(datumrech);
  DATE_FIELD(bezdat);
  DECIMAL_FIELD(bezsum, 14, 2);
  DECIMAL_FIELD(zahlsum, 14, 2);
  TEXT_FIELD(zahlart, 30);
  INT_FIELD(kauf_nr, 10);
  INT_FIELD(art_nr, 10);
  TEXT_FIELD(begr, 100);  // free text
};

/// What is still open of an entry: its debit less its credit, nothing where the credit covers it.
inline Decimal stillOpen(const Record& entry) {
  return std::max(entry[CurKonto::soll] - entry[CurKonto::haben], Decimal());
}

struct CustomerAccount {
  /// The newest first.
  Rows<CurKonto> entries;
  Decimal debit;
  Decimal credit;

  Decimal difference() const { return (debit - credit).abs(); }
};

/// The customer's orders, his receipts that belong to no order, and his repurchases that have a receipt number.
CustomerAccount custbgridfull(const Session& session, qint64 kd_nr);

/// None for an empty number.
Rows<Bonstati> receiptLines(const Session& session, const QString& bonnum);
/// Takes customer and order off all lines of a receipt.
void detachReceipt(Session& session, const QString& bonnum);

}  // namespace accounts
