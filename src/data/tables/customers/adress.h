#pragma once

#include "data/table.h"

/// The two postal addresses of a customer's documents. Their lines: free, salutation, name, street, post code and town,
/// country, free, free.
struct Adress {
  TABLE(Adress, "adress");
  INT_FIELD(kd_nr, 10);
  INT_FIELD(welche, 1);  // documents use address 1 or 2
  TEXT_FIELD(zeile11, 150);  // address 1, the standard one
  TEXT_FIELD(zeile12, 150);
  TEXT_FIELD(zeile13, 150);
  TEXT_FIELD(zeile14, 150);
  TEXT_FIELD(zeile15, 150);
  TEXT_FIELD(zeile16, 150);
  TEXT_FIELD(zeile17, 150);
  TEXT_FIELD(zeile18, 150);
  TEXT_FIELD(zeile1, 150);  // address 2, the customer's own
  TEXT_FIELD(zeile2, 150);
  TEXT_FIELD(zeile3, 150);
  TEXT_FIELD(zeile4, 150);
  TEXT_FIELD(zeile5, 150);
  TEXT_FIELD(zeile6, 150);
  TEXT_FIELD(zeile7, 150);
  TEXT_FIELD(zeile8, 150);
  INT_FIELD(recid, 10);

  KEY(recid);

  ORDER(by_kd_nr, kd_nr);
  ONE_RECORD_PER(kd_nr);
};
REGISTER_TABLE(Adress);
