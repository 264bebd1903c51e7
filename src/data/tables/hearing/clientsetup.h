#pragma once

#include "data/table.h"

/// ZIZO expects one row for each client.
struct Clientsetup {
  TABLE(Clientsetup, "clientsetup");
  INT_FIELD(clientid, 10);

  ORDER(by_clientid, clientid);
};
REGISTER_TABLE(Clientsetup);
