#pragma once

#include "data/tables/common/change_stamp.h"

/// A line ordered from a supplier, on its way from open over sent to delivered.
struct OrderLineFields : ChangeStamp {
  FIELDS(OrderLineFields);
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);  // the customer's order
  INT_FIELD(filiale, 3);
  DATE_FIELD(datum);  // when the line was written
  TEXT_FIELD(status, 2);  // "O" open, "S" sent, "LG" lens from stock
  BOOL_FIELD(bestell);  // marked for the next sending
  INT_FIELD(bestart, 1);  // channel: 1 electronic, 2 fax, 3 e-mail, 4 phone, 5 stock, 6 post, 7 association
  TEXT_FIELD(bestartxt, 10);  // the channel as a word
  DATE_FIELD(bestdat);  // when it was sent
  TEXT_FIELD(besttime, 8);
  DATE_FIELD(erwdat);  // expected delivery
  BOOL_FIELD(liefern);  // delivered
  DATE_FIELD(liefdat);
  TEXT_FIELD(lieftime, 8);
  TEXT_FIELD(lfs_nr, 30);  // the supplier's delivery note

  DEFAULT(datum, today());
  DEFAULT(status, "O");
  ORDER(by_lf_nr, lf_nr);
  ORDER(by_kd_nr, kd_nr);
  ORDER(by_datum, datum);
  ORDER(by_bestdat, bestdat);
  ORDER(by_status, status, filiale);
  ORDER(by_liefdat, liefdat, filiale);
};

/// An order line for anything but spectacle lenses.
struct ArticleOrderLine : OrderLineFields {
  FIELDS(ArticleOrderLine);
  TEXT_FIELD(lie, 30);  // supplier's short name
  TEXT_FIELD(kommision, 100);  // the customer's name

  ORDER(by_lie, lie);
};
