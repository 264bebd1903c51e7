#pragma once

#include "data/table.h"

/// One row for each workstation, in which it announces what it is editing; 0 is nothing.
struct Terminal {
  TABLE(Terminal, "terminal");
  TEXT_FIELD(clientname, 64);
  TEXT_FIELD(nickname, 64);  // the name that others are shown
  INT_FIELD(orderlock, 10);  // order number
  INT_FIELD(stammlock, 10);  // customer whose master data are edited
  INT_FIELD(kontrolock, 10);  // customer whose contact-lens protocols are open
  INT_FIELD(kklock, 10);  // insurer claim
  INT_FIELD(pid, 10);  // process number
  TEXT_FIELD(pckassa, 3);  // "ON" at a cash register

  ORDER(by_clientname, clientname);
};
REGISTER_TABLE(Terminal);
