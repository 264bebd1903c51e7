#pragma once

#include "data/table.h"

/// The document numbers that the accounting program's monthly summaries gave their bookings: one for each goods
/// group's sum in a branch (in the sales summary at one VAT rate), among the summaries that begin in a month. A number
/// once given names that booking in every later export that begins in the month, whatever range it spans. Rows are
/// never deleted, and changed only where an older shop's row repeats another's number: the export gives it the next
/// free one. The engine takes no second row of a number or of a booking.
struct Bmdbeleg {
  TABLE(Bmdbeleg, "bmdbeleg");
  INT_FIELD(monat, 4);  // year and month in which the exported range begins: 2701
  INT_FIELD(art, 1);  // 1 the sales summary, 2 the goods-receipt summary
  TEXT_FIELD(gruppe, 40);  // the goods group's name, as the summary groups by it
  INT_FIELD(filiale, 3);
  INT_FIELD(lfdnr, 4);  // the booking's place among the month's numbers: 1 for the first given
  // The sales' VAT rate ("19"); empty in the goods-receipt summary, and in a row of the sales summary that an earlier
  // version gave a goods group without its rate.
  TEXT_FIELD(mwst, 6);

  ORDER(by_monat, monat, art);
  UNIQUE_KEY(number, monat, art, lfdnr);
  UNIQUE_KEY(booking, monat, art, gruppe, filiale, mwst);
};
REGISTER_TABLE(Bmdbeleg);
