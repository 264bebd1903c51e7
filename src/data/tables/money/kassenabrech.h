#pragma once

#include "data/table.h"

/// The invoices to insurers and their payment. An invoice is known by its number, its insurer and its billing branch:
/// two billing branches whose numbers leave out the branch may give one number to two insurers in a month.
struct Kassenabrech {
  TABLE(Kassenabrech, "kassenabrech");
  TEXT_FIELD(rechnr, 20);  // `ka_ab.rechnr`
  TEXT_FIELD(kasse, 30);  // `kadress.kasse`
  INT_FIELD(abmit_nr, 3);  // billing branch, `filialen.abmit_nr`; 0 in rows registered before it was kept
  DATE_FIELD(abdatum);  // first day of the billing month
  TEXT_FIELD(monat, 20);  // billing period
  INT_FIELD(jahr, 4);
  DECIMAL_FIELD(za_betrag, 12, 2);  // amount
  DECIMAL_FIELD(bezahlt, 12, 2);
  DECIMAL_FIELD(nochoffen, 12, 2);  // still open
  DATE_FIELD(bezdat);  // payment date; empty while open
  BOOL_FIELD(storno);  // cancelled
  MEMO_FIELD(bemerk);

  ORDER(by_rechnr, rechnr);
  ORDER(by_abdatum, abdatum);
  ORDER(by_kasse, kasse);
};
REGISTER_TABLE(Kassenabrech);
