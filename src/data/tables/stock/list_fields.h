#pragma once

#include "data/table.h"

// The fields that the tables of transfer and return lists add to those of their stock. Their tables are made at run
// time from the stock's, by stock/transfers/rules/list_tables.h.

/// A row of an open or closed list.
struct ListFields {
  FIELDS(ListFields);
  DATE_FIELD(opened);  // the day on which its list was begun
  DATE_FIELD(closed);
  TEXT_FIELD(number, 15);  // of the delivery note; empty while open
  INT_FIELD(lagerrec, 10);  // the record number of the stock row that it lists; 0 on a row of an older version
};

/// A row of a stock transfer to another branch or to a customer.
struct TransferFields : ListFields {
  FIELDS(TransferFields);
  INT_FIELD(tofil, 10);  // target: a branch below 500, else a customer number
  BOOL_FIELD(confirm);  // the receiving side has confirmed the delivery
  INT_FIELD(trans_stk, 7);  // pieces of a quantity article
};

/// A row of a return to the supplier.
struct ReturnFields : ListFields {
  FIELDS(ReturnFields);
  TEXT_FIELD(tocfil, 50);  // the supplier to whom it goes, as shown when it was entered
};
