#pragma once

#include "data/table.h"

/// One entry of a ZIZO module within a session, an audiogram for example. Its data lie in `actionpublic` and
/// `actionprivate`.
struct Action {
  TABLE(Action, "action");
  INT_FIELD(actionid, 10);
  INT_FIELD(sessionid, 10);
  DATETIME_FIELD(createdate);
  DATETIME_FIELD(lastmoddat);
  INT_FIELD(userid, 10);
  INT_FIELD(moduleid, 10);
  INT_FIELD(devicetype, 10);
  INT_FIELD(datatype, 10);
  INT_FIELD(datafmtstd, 10);  // 100 and 200 for audiograms
  INT_FIELD(datafmtex, 10);
  TEXT_FIELD(descriptio, 254);
  BOOL_FIELD(removed);
  BOOL_FIELD(hidden);
  DATETIME_FIELD(actiongrp);

  ORDER(by_actionid, actionid);
  ORDER(by_sessionid, sessionid, actionid);
};
REGISTER_TABLE(Action);
