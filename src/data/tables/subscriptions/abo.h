#pragma once

#include "data/tables/common/change_stamp.h"

/// Subscription packages.
struct Abo : ChangeStamp {
  TABLE(Abo, "abo");
  INT_FIELD(abo_nr, 10);
  INT_FIELD(recid, 10);
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);
  INT_FIELD(art, 1);  // order kind
  INT_FIELD(filiale, 3);
  TEXT_FIELD(name, 101);
  TEXT_FIELD(abonam, 60);  // package name
  TEXT_FIELD(agreed, 1);  // state
  BOOL_FIELD(fertig);  // completed
  DATE_FIELD(datum);
  DATE_FIELD(erstdat);  // beginning
  TEXT_FIELD(anzjahr, 3);  // term, as a list position
  TEXT_FIELD(tragmon, 2);  // wearing time, as a list position
  BOOL_FIELD(gut);  // with voucher
  DECIMAL_FIELD(guwert, 12, 2);  // its value
  BOOL_FIELD(betreuung);  // with care
  BOOL_FIELD(anpassung);  // with fitting
  BOOL_FIELD(loop);  // repeats
  BOOL_FIELD(printvergl);  // print the price comparison
  MEMO_FIELD(abobem);
  BLOB_FIELD(clmedia);  // pictures of the lens and the care products
  BLOB_FIELD(pfmedia);
  BLOB_FIELD(pfmedia1);
  BLOB_FIELD(pfmedia2);
  BLOB_FIELD(pfmedia3);
  TEXT_FIELD(editnr, 2);  // number of exports
  DATE_FIELD(expodat);
  TEXT_FIELD(expotim, 8);
  TEXT_FIELD(opnr, 20);
  INT_FIELD(abotrue, 1);
  INT_FIELD(seite, 1);

  // Payment
  DECIMAL_FIELD(betrag, 12, 2);  // amount
  DECIMAL_FIELD(nachl, 12, 2);  // discount
  DECIMAL_FIELD(kkzahlg, 12, 2);  // insurer's payment
  DECIMAL_FIELD(depot, 12, 2);
  DECIMAL_FIELD(anzahlung, 12, 2);
  TEXT_FIELD(zahlbed, 3);  // terms, as a list position
  INT_FIELD(zahlanz, 3);  // number of payments
  BOOL_FIELD(fixchk);
  TEXT_FIELD(zahlart, 3);  // method, as a list position
  BOOL_FIELD(abbucher);  // direct debit
  DATE_FIELD(sepaseit);
  TEXT_FIELD(bank, 30);
  TEXT_FIELD(bankname, 30);  // account holder
  TEXT_FIELD(bic, 15);
  TEXT_FIELD(blz, 11);
  TEXT_FIELD(iban, 42);
  TEXT_FIELD(ktnr, 42);  // account number, or the whole IBAN

  // Delivery
  INT_FIELD(beliefer, 1);  // mode 1 to 9
  TEXT_FIELD(liefanrede, 30);
  TEXT_FIELD(lieftitel, 40);
  TEXT_FIELD(liefvor, 50);
  TEXT_FIELD(liefname, 50);
  TEXT_FIELD(lief2nam, 50);
  TEXT_FIELD(liefstr, 50);
  TEXT_FIELD(liefstr2, 50);
  TEXT_FIELD(liefplz, 10);
  TEXT_FIELD(liefort, 50);
  TEXT_FIELD(land, 3);
  TEXT_FIELD(staat, 50);
  TEXT_FIELD(telefon, 35);
  TEXT_FIELD(email, 100);

  // The lenses, as in `cauftrag`
  TEXT_FIELD(re_bez, 100);
  TEXT_FIELD(li_bez, 100);
  TEXT_FIELD(re_bas, 20);
  TEXT_FIELD(re_bas2, 20);
  TEXT_FIELD(re_sta, 20);
  TEXT_FIELD(re_cyl, 20);
  TEXT_FIELD(re_ax2, 20);
  TEXT_FIELD(re_dur, 20);
  TEXT_FIELD(re_add, 20);
  TEXT_FIELD(re_stk, 20);
  TEXT_FIELD(re_einh, 20);
  TEXT_FIELD(re_exc, 20);
  TEXT_FIELD(li_bas, 20);
  TEXT_FIELD(li_bas2, 20);
  TEXT_FIELD(li_sta, 20);
  TEXT_FIELD(li_cyl, 20);
  TEXT_FIELD(li_ax2, 20);
  TEXT_FIELD(li_dur, 20);
  TEXT_FIELD(li_add, 20);
  TEXT_FIELD(li_stk, 20);
  TEXT_FIELD(li_einh, 20);
  TEXT_FIELD(li_exc, 20);
  TEXT_FIELD(re_lie, 60);
  TEXT_FIELD(re_gruppe, 60);
  TEXT_FIELD(re_mat, 60);
  TEXT_FIELD(re_farb, 60);
  TEXT_FIELD(li_lie, 60);
  TEXT_FIELD(li_gruppe, 60);
  TEXT_FIELD(li_mat, 60);
  TEXT_FIELD(li_farb, 60);
  TEXT_FIELD(re_compid, 50);
  TEXT_FIELD(re_artid, 50);
  TEXT_FIELD(li_compid, 50);
  TEXT_FIELD(li_artid, 50);
  INT_FIELD(re_nr, 10);
  INT_FIELD(li_nr, 10);

  KEY(abo_nr);
  KEY(recid);

  ORDER(by_abo_nr, abo_nr);
  ORDER(by_kd_nr, kd_nr);
  ORDER(by_lf_nr, lf_nr);
};
REGISTER_TABLE(Abo);
