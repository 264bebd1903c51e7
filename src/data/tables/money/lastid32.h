#pragma once

#include "data/table.h"

/// The named counters; data/counters.h draws from them. An installation whose table has the further column
/// `newid_year` begins its voucher numbers anew each year.
struct Lastid32 {
  TABLE(Lastid32, "lastid32");
  TEXT_FIELD(key_name, 20);  // name of the counter, in capitals
  INT_FIELD(filiale, 4);  // branch; 0 for a counter of the whole installation
  TEXT_FIELD(value, 10);  // the last number issued
  TEXT_FIELD(newid_ab, 6);  // day and month from which a new year's numbering may start: "01.01."
  TEXT_FIELD(lfdyear, 4);  // the year of the present numbering

  ORDER(by_key_name, key_name);
};
REGISTER_TABLE(Lastid32);
