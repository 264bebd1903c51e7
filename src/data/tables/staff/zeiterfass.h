#pragma once

#include "data/table.h"

/// The time clock. Work is open while `abgang` is empty; a break or errand while `ankunft` is.
struct Zeiterfass {
  TABLE(Zeiterfass, "zeiterfass");
  INT_FIELD(zeit_id, 10);
  DATE_FIELD(datum);
  DATETIME_FIELD(ankunft);  // coming
  DATETIME_FIELD(abgang);  // going
  TEXT_FIELD(arborpaus, 12);  // "Arbeit", "Pause" or "Dienstgang"
  INT_FIELD(arbzeitstd, 4);  // hours and minutes worked
  INT_FIELD(arbzeitmin, 4);
  INT_FIELD(zuprozent, 3);  // weight in percent
  TEXT_FIELD(stdart, 30);  // kind of hours
  TEXT_FIELD(kurznam, 5);  // the employee's short code
  TEXT_FIELD(employ, 200);  // and name
  INT_FIELD(filiale, 3);
  MEMO_FIELD(memtext);  // the reason for an errand

  KEY(zeit_id);
  DEFAULT(datum, today());
  ORDER(by_datum, datum);
  ORDER(by_kurznam, kurznam, datum);
};
REGISTER_TABLE(Zeiterfass);
