#pragma once

#include "data/table.h"

/// The groups of the SMS desk's phone book, as a tree.
struct Telgrupp {
  TABLE(Telgrupp, "telgrupp");
  INT_FIELD(telgr_id, 10);  // links the members
  TEXT_FIELD(key, 10);  // tree key: "1_", "2_", ...
  TEXT_FIELD(parent, 10);  // the parent group's key; "0_" for a group at the top
  INT_FIELD(index, 5);  // place among the nodes when the group was made
  TEXT_FIELD(text, 60);  // the group's name
  INT_FIELD(image, 3);
  INT_FIELD(recid, 10);

  KEY(telgr_id);
  KEY(recid);
};
REGISTER_TABLE(Telgrupp);

/// The customers of a phone-book group. The names are those of the day on which they were added.
struct Tellink {
  TABLE(Tellink, "tellink");
  INT_FIELD(telgr_id, 10);
  INT_FIELD(kd_nr, 10);
  TEXT_FIELD(name, 50);
  TEXT_FIELD(vorname, 50);
  INT_FIELD(recid, 10);

  KEY(recid);
  ORDER(by_telgr_id, telgr_id);
  ORDER(by_kd_nr, kd_nr);
};
REGISTER_TABLE(Tellink);
