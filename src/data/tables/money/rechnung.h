#pragma once

#include "data/tables/common/change_stamp.h"

/// The heads of printed invoices, estimates, delivery notes and credit notes.
struct Rechnung : ChangeStamp {
  TABLE(Rechnung, "rechnung");
  TEXT_FIELD(rech_id, 10);
  TEXT_FIELD(rechnum, 25);  // number as printed; unique within a branch
  TEXT_FIELD(numkreis, 20);  // number range
  TEXT_FIELD(rechkurz, 20);  // the template's short code
  INT_FIELD(filiale, 3);
  INT_FIELD(basisprint, 1);  // 1 spectacles, 2 contact lenses, 3 hearing aids, 4 no order
  TEXT_FIELD(printtype, 4);  // "BAR", "BR", "ERL", "ZS", "REP" and "BU" are payable
  TEXT_FIELD(rechorkv, 30);  // kind of document as text
  BOOL_FIELD(reparatur);
  BOOL_FIELD(kvkasse);  // addressed to an insurer
  BOOL_FIELD(gutschrift);  // credit note
  BOOL_FIELD(auftrbest);  // order confirmation
  BOOL_FIELD(ordmark);  // the invoice of its order
  BOOL_FIELD(sam_ok);  // goes into a collective invoice
  INT_FIELD(standgenau, 1);  // the text shown for a position: 1 gruppe, 2 artikel, 3 rechtext, 4 eigentext
  TEXT_FIELD(rechkun, 40);
  MEMO_FIELD(bemerk);
  MEMO_FIELD(kopftext);  // printed above and below the positions
  MEMO_FIELD(fusstext);

  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);
  TEXT_FIELD(bonorgut, 25);  // the receipt or credit note it was made from
  TEXT_FIELD(anrede, 30);
  TEXT_FIELD(titel, 40);
  TEXT_FIELD(vorname, 100);
  TEXT_FIELD(name, 100);
  TEXT_FIELD(strasse, 100);
  TEXT_FIELD(plz, 10);
  TEXT_FIELD(ort, 60);
  TEXT_FIELD(adress1, 100);  // further lines of the address block
  TEXT_FIELD(adress6, 100);
  TEXT_FIELD(adress7, 100);
  TEXT_FIELD(adress8, 100);
  TEXT_FIELD(uidnr, 20);  // the customer's VAT number
  TEXT_FIELD(vers_nr, 30);  // and insurance number

  // The insurer's address.
  TEXT_FIELD(kvkkname, 100);
  TEXT_FIELD(kvtitel2, 100);
  TEXT_FIELD(kvkkstrass, 100);
  TEXT_FIELD(kvpostfach, 30);
  TEXT_FIELD(kvplz, 10);
  TEXT_FIELD(kvkkort, 60);

  DATE_FIELD(datumrech);  // invoice date
  DATE_FIELD(datum);  // order date
  DATE_FIELD(lieferdat);
  DATE_FIELD(faellig);  // due date
  DECIMAL_FIELD(btto, 12, 2);  // gross total, after the deposit
  DECIMAL_FIELD(bezahlt, 12, 2);  // paid so far
  DATE_FIELD(bezdat);  // payment date; empty while open
  TEXT_FIELD(zahlart, 30);
  TEXT_FIELD(zszahlart, 40);  // how it was settled in the end
  INT_FIELD(mstufe, 2);  // the next dunning level, 1 to 3; 0 when settled
  INT_FIELD(mahnlauf, 1);  // 1 keeps it out of dunning
  DATE_FIELD(mahn1dat);
  DATE_FIELD(mahn2dat);
  DATE_FIELD(mahn3dat);
  BOOL_FIELD(storno);  // cancelled
  DATE_FIELD(storndat);

  // Every key fills the ten characters, so that the texts sort like the numbers.
  KEY(rech_id, 1'000'000'001, 9'999'999'999);
  ORDER(by_rech_id, rech_id);
  ORDER(by_rechnum, rechnum, filiale);
  ORDER(by_name, name, vorname);
  ORDER(by_kd_nr, kd_nr);
  ORDER(by_lf_nr, lf_nr);
  ORDER(by_datumrech, datumrech);
  ORDER(by_filiale, filiale, datumrech);
  // With the date last, so that the unpaid invoices of a branch and period are read without its paid ones.
  ORDER(by_bezdat, bezdat, filiale, datumrech);
  // The invoices of one line of business in a period, without those of the others: most are of spectacles.
  ORDER(by_basisprint, basisprint, datumrech);
};
REGISTER_TABLE(Rechnung);
