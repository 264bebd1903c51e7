#pragma once

#include "data/table.h"

/// The private data of a ZIZO action, which only its module reads; carried through unchanged.
struct Actionprivate {
  TABLE(Actionprivate, "actionprivate");
  INT_FIELD(actionid, 10);
  BLOB_FIELD(privatedat);

  ORDER(by_actionid, actionid);
};
REGISTER_TABLE(Actionprivate);
