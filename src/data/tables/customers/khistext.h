#pragma once

#include "data/table.h"

/// The event codes of the customer history.
struct Khistext {
  TABLE(Khistext, "khistext");
  TEXT_FIELD(hist_id, 6);
  TEXT_FIELD(text, 80);
  INT_FIELD(modul, 2);  // 1 to 3 order kind, 4 and 10 customer, 5 PDF, 6 SMS, 7 e-mail, 8 call, 9 none
  BOOL_FIELD(intern);  // written by the program only

  ORDER(by_hist_id, hist_id);
};
REGISTER_TABLE(Khistext);
