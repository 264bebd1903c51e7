#pragma once

#include "data/table.h"

/// Payment kinds. The first row is cash.
struct Zahlart {
  TABLE(Zahlart, "zahlart");
  TEXT_FIELD(text, 30);
  TEXT_FIELD(kurzbez, 5);  // its code in invoice numbers
  TEXT_FIELD(bemerk, 20);  // "inlosung": counts into the day's takings; "nonlosung": shown beside them
  BOOL_FIELD(inbuch);  // the closing books its sum into the cash book, on `einktnr`
  BOOL_FIELD(ausbuch);  // the closing books its sum out of the cash book, on `ausktnr`
  INT_FIELD(einktnr, 10);
  INT_FIELD(ausktnr, 10);
  BOOL_FIELD(zsabbu);  // counts into the first sum of the booking summary
  BOOL_FIELD(inliste);  // has a column in the payment list

  ORDER(by_text, text);
};
REGISTER_TABLE(Zahlart);
