#pragma once

#include "data/table.h"

/// The ZIZO sessions of the shop's clients, as the exchange with the ZIZO daemon brings them.
struct Sessions {
  TABLE(Sessions, "sessions");
  INT_FIELD(sessionid, 10);
  INT_FIELD(clientid, 10);  // customer number
  DATE_FIELD(createdate);

  ORDER(by_sessionid, sessionid);
  ORDER(by_clientid, clientid, sessionid);
};
REGISTER_TABLE(Sessions);
