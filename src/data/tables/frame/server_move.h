#pragma once

#include "data/table.h"

/// Held by a container whose data have gone to a server: it is the state of that day, which no start opens again.
struct ServerMove {
  TABLE(ServerMove, "server_move");
  TEXT_FIELD(server, 200);  // host, port and database
  DATETIME_FIELD(moved);
};
REGISTER_TABLE(ServerMove);
