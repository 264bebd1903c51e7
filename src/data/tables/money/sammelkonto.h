#pragma once

#include "data/table.h"

/// Collective invoices to firms.
struct Sammelkonto {
  TABLE(Sammelkonto, "sammelkonto");
  INT_FIELD(samkd_nr, 10);  // the firm's customer number
  INT_FIELD(samkontoid, 10);
  TEXT_FIELD(samanrede, 30);
  TEXT_FIELD(samfaname, 100);  // the firm's name
  TEXT_FIELD(samfanam2, 100);
  TEXT_FIELD(samstr, 100);
  TEXT_FIELD(samstr2, 100);
  TEXT_FIELD(samplz, 10);
  TEXT_FIELD(samort, 60);
  TEXT_FIELD(kontaktper, 100);  // contact person
  TEXT_FIELD(telefon, 35);
  TEXT_FIELD(email, 100);
  TEXT_FIELD(rechnummer, 25);
  DATE_FIELD(rechdat);
  DATE_FIELD(zahlbiskto);  // due date
  DECIMAL_FIELD(rechbetrag, 12, 2);
  DECIMAL_FIELD(bereitsbez, 12, 2);  // already paid
  DECIMAL_FIELD(nochoffen, 12, 2);  // still open
  DATE_FIELD(rechbezdat);  // payment date; empty while open
  MEMO_FIELD(bemerk);

  KEY(samkontoid);
  ORDER(by_samkd_nr, samkd_nr, samkontoid);
  ORDER(by_rechdat, rechdat);
};
REGISTER_TABLE(Sammelkonto);
