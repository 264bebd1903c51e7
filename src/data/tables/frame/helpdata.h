#pragma once

#include "data/table.h"

/// Help topics, grouped by window.
struct Helpdata {
  TABLE(Helpdata, "helpdata");
  TEXT_FIELD(header, 40);  // window name
  TEXT_FIELD(headerbez, 80);  // its display name
  TEXT_FIELD(title, 40);  // topic key
  TEXT_FIELD(titlebez, 80);  // its display name
  MEMO_FIELD(info);  // delivered text
  MEMO_FIELD(eiginfo);  // the shop's own notes
  TEXT_FIELD(kontext, 254);  // web address

  ORDER(by_header, header);
  ORDER(by_headerbez, headerbez);
};
REGISTER_TABLE(Helpdata);
