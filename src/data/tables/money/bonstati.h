#pragma once

#include "data/table.h"

/// The lines of the cash register's receipts. A receipt is the lines with one `bonnum`.
/// money/rules/takings.h tells how they are to be read.
struct Bonstati {
  TABLE(Bonstati, "bonstati");
  INT_FIELD(bon_id, 10);
  TEXT_FIELD(bonnum, 25);
  INT_FIELD(pos, 4);  // from 1
  INT_FIELD(filiale, 3);
  INT_FIELD(kassa_nr, 3);  // register
  DATE_FIELD(datum);
  TEXT_FIELD(zeit, 8);
  TEXT_FIELD(kassier, 10);  // cashier's short code
  TEXT_FIELD(verk, 10);  // salesperson's short code
  INT_FIELD(losung, 10);  // number of the daily closing; 0 until then
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);
  INT_FIELD(modul, 1);  // that order's kind
  INT_FIELD(kauf_nr, 10);  // the contact-lens repurchase that the line sells
  TEXT_FIELD(lagertab, 20);  // the stock and its record that the line has taken its pieces from
  INT_FIELD(lagerrec, 10);

  INT_FIELD(art_nr, 10);
  TEXT_FIELD(artikel, 160);
  TEXT_FIELD(kurznam, 10);  // the goods group's short name
  TEXT_FIELD(gruppe, 40);
  TEXT_FIELD(zeiggruppe, 30);
  TEXT_FIELD(warenart, 30);
  TEXT_FIELD(pos_typ, 3);
  TEXT_FIELD(handler, 40);  // supplier
  TEXT_FIELD(uhandler, 40);  // line or brand
  TEXT_FIELD(modell, 80);
  TEXT_FIELD(bemerkung, 200);  // "KB zu " and a receipt number marks a correction, "STORNO" a cancellation
  BOOL_FIELD(stornop);  // the line is cancelled
  BOOL_FIELD(stornob);  // the receipt has been taken back by a correction receipt, or is one

  INT_FIELD(stk, 6);
  DECIMAL_FIELD(preis, 12, 2);  // gross unit price
  DECIMAL_FIELD(betrag, 12, 2);  // gross amount
  DECIMAL_FIELD(bttobetrag, 12, 2);  // amount before the discount
  DECIMAL_FIELD(proznachl, 6, 2);  // discount in percent
  DECIMAL_FIELD(p_mwst, 5, 2);  // VAT rate
  DECIMAL_FIELD(b_mwst, 12, 2);  // VAT in the amount
  DECIMAL_FIELD(nettoek, 12, 2);  // net purchase value
  DECIMAL_FIELD(kk, 12, 2);  // the insurer's share

  // The same on every line of a receipt.
  TEXT_FIELD(zahlart, 30);  // payment kind
  TEXT_FIELD(zahlart2, 30);  // the second one of a mixed payment
  DECIMAL_FIELD(gegeben, 12, 2);  // handed over
  DECIMAL_FIELD(retour, 12, 2);  // change
  BOOL_FIELD(rechnung);  // an invoice was written
  TEXT_FIELD(rechnum, 25);  // its number
  TEXT_FIELD(reform, 20);  // its form
  DECIMAL_FIELD(re_mwst, 12, 2);  // its VAT
  TEXT_FIELD(anrede, 30);
  TEXT_FIELD(titel, 40);
  TEXT_FIELD(vorname, 100);
  TEXT_FIELD(name, 100);
  TEXT_FIELD(strasse, 100);
  TEXT_FIELD(plz, 10);
  TEXT_FIELD(ort, 60);

  // Filled for the accounting export.
  TEXT_FIELD(zusatzc1, 40);  // goods-group text
  TEXT_FIELD(zusatzc2, 40);  // branch name
  TEXT_FIELD(zusatzc3, 40);  // goods-group name
  INT_FIELD(zusatzn1, 10);  // counter account of the goods input
  INT_FIELD(zusatzn2, 10);  // goods-input account
  INT_FIELD(zusatzn3, 10);  // revenue account

  KEY(bon_id);
  DEFAULT(datum, today());
  ORDER(by_bonnum, bonnum, pos);
  ORDER(by_kd_nr, kd_nr);
  ORDER(by_lf_nr, lf_nr);
  ORDER(by_datum, datum);
  ORDER(by_filiale, filiale, datum);
  // With the date last, so that a register's first open day is one step into it, however long the branch's history.
  ORDER(by_losung, losung, filiale, kassa_nr, datum);
  ORDER(by_rechnum, rechnum);
};
REGISTER_TABLE(Bonstati);
