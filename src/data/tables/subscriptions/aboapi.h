#pragma once

#include "data/table.h"

/// The subscriptions of the online subscription service.
struct Aboapi {
  OPTIONAL_TABLE(Aboapi, "aboapi");
  INT_FIELD(lf_nr, 10);
  INT_FIELD(kd_nr, 10);
  INT_FIELD(filiale, 3);
  TEXT_FIELD(anrede, 30);
  TEXT_FIELD(name, 101);
  TEXT_FIELD(linsentyp, 100);  // begins with "BRILLEN" for spectacles
  INT_FIELD(logistik, 1);  // 1 active, 0 inactive
  BOOL_FIELD(beendet);  // ended
  DATE_FIELD(startdatum);
  TEXT_FIELD(startjahr, 4);
  TEXT_FIELD(endjahr, 4);
  TEXT_FIELD(endmon, 2);
  TEXT_FIELD(iban, 42);
  TEXT_FIELD(bic, 20);
  TEXT_FIELD(bank, 50);
  TEXT_FIELD(bankname, 70);  // account holder

  ORDER(by_kd_nr, kd_nr);
  ORDER(by_lf_nr, lf_nr);
  ORDER(by_name, name);
};
REGISTER_TABLE(Aboapi);
