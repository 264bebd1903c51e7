#pragma once

#include "data/tables/common/change_stamp.h"

/// The numbers by which a row of any stock or catalogue is found.
struct ArticleFields {
  FIELDS(ArticleFields);
  INT_FIELD(art_nr, 10);  // article number; its leading digit tells the stock kind
  INT_FIELD(barcode, 14);

  ORDER(by_art_nr, art_nr);
  ORDER(by_barcode, barcode);
};

/// What every stock table has.
struct StockFields : ArticleFields, ChangeStamp {
  FIELDS(StockFields);
  INT_FIELD(filiale, 3);  // the branch that holds the goods

  ORDER(by_filiale, filiale, art_nr);
};
