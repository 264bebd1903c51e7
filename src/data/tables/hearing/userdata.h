#pragma once

#include "data/table.h"

/// The users of ZIZO.
struct Userdata {
  TABLE(Userdata, "userdata");
  INT_FIELD(userid, 10);
  TEXT_FIELD(username, 60);
  TEXT_FIELD(userinitials, 10);
};
REGISTER_TABLE(Userdata);
