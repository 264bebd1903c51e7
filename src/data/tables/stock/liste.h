#pragma once

#include "data/table.h"

/// The price list behind the factors "LISTE1" to "LISTE5".
struct Liste {
  TABLE(Liste, "liste");
  DECIMAL_FIELD(list1, 12, 2);  // purchase price
  DECIMAL_FIELD(list2, 12, 2);  // sale prices 1 to 5
  DECIMAL_FIELD(list3, 12, 2);
  DECIMAL_FIELD(list4, 12, 2);
  DECIMAL_FIELD(list5, 12, 2);
  DECIMAL_FIELD(list6, 12, 2);

  ORDER(by_list1, list1);
};
REGISTER_TABLE(Liste);
