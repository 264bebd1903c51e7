#pragma once

#include "data/table.h"

/// The catalogue of the reports whose data a window prepares, found by number or kind.
struct Lilarepolist {
  TABLE(Lilarepolist, "lilarepolist");
  INT_FIELD(rep_id, 8);
  TEXT_FIELD(ctype, 30);  // kind; names the window's preparation step
  TEXT_FIELD(reppath, 200);  // folder, name and extension of the layout
  TEXT_FIELD(repname, 80);
  TEXT_FIELD(printtype, 10);
  INT_FIELD(ntype, 2);  // list, label or card
  TEXT_FIELD(scription, 100);  // description
  BOOL_FIELD(prprompt);  // print at once, without asking about a preview
  INT_FIELD(orderart, 1);  // order kind
  TEXT_FIELD(basisprint, 20);  // group

  // What the report is handed: customer address, branch, settings, branch filter text, period text.
  BOOL_FIELD(doadress);
  BOOL_FIELD(dofiliale);
  BOOL_FIELD(dosetting);
  BOOL_FIELD(lcfiltext);
  BOOL_FIELD(ldatvonbis);

  ORDER(by_rep_id, rep_id);
  ORDER(by_ctype, ctype);
};
REGISTER_TABLE(Lilarepolist);
