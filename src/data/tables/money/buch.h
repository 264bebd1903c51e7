#pragma once

#include "data/table.h"

/// The cash book. Rows are never deleted.
struct Buch {
  TABLE(Buch, "buch");
  INT_FIELD(filiale, 3);
  INT_FIELD(cashnum, 3);  // register
  DATE_FIELD(datum);
  TEXT_FIELD(belegnr, 12);  // voucher number
  TEXT_FIELD(text, 80);
  DECIMAL_FIELD(haben, 12, 2);  // money in
  DECIMAL_FIELD(soll, 12, 2);  // money out
  DECIMAL_FIELD(saldo, 12, 2);  // the branch's cash after this row
  DECIMAL_FIELD(mwstproz, 5, 2);  // VAT rate
  DECIMAL_FIELD(davon, 12, 2);  // a share of the amount
  DECIMAL_FIELD(mwst2proz, 5, 2);  // that share's VAT rate
  TEXT_FIELD(buchktnr, 10);  // account
  MEMO_FIELD(notiz);
  TEXT_FIELD(bearbeiter, 10);  // short code of who booked it
  INT_FIELD(losung, 10);  // the daily closing that wrote it; 0 for entries by hand

  DEFAULT(datum, today());
  ORDER(by_datum, datum);
  ORDER(by_filiale, filiale, datum);
  ORDER(by_register, filiale, cashnum, datum);  // one register's entries, as a closing reads them
  ORDER(by_losung, losung);
  ORDER(by_belegnr, belegnr);
  // No voucher number twice in the chain's book: the fiscal program and the exports know an entry by it.
  UNIQUE_KEY(voucher, belegnr);
  ORDER(by_text, text);
};
REGISTER_TABLE(Buch);
