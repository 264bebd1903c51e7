#pragma once

#include "data/table.h"

/// The public data of a ZIZO action: for audiograms the blocks that `hearing/audiograms` reads and writes.
struct Actionpublic {
  TABLE(Actionpublic, "actionpublic");
  INT_FIELD(actionid, 10);
  BLOB_FIELD(publicdata);

  ORDER(by_actionid, actionid);
};
REGISTER_TABLE(Actionpublic);
