#pragma once

#include "data/tables/common/change_stamp.h"

/// An employee's day plan: which half hours are worked, or taken by one kind of absence. One row for each employee,
/// day and kind; the flag `h0930` stands for the half hour that ends at 09:30.
struct Timework : ChangeStamp {
  TABLE(Timework, "timework");
  TEXT_FIELD(hkurz, 5);  // the employee's short code
  DATE_FIELD(hdatum);
  TEXT_FIELD(hurlaub, 10);  // the kind of absence in capitals; empty for the worked time
  BOOL_FIELD(h0030);
  BOOL_FIELD(h0100);
  BOOL_FIELD(h0130);
  BOOL_FIELD(h0200);
  BOOL_FIELD(h0230);
  BOOL_FIELD(h0300);
  BOOL_FIELD(h0330);
  BOOL_FIELD(h0400);
  BOOL_FIELD(h0430);
  BOOL_FIELD(h0500);
  BOOL_FIELD(h0530);
  BOOL_FIELD(h0600);
  BOOL_FIELD(h0630);
  BOOL_FIELD(h0700);
  BOOL_FIELD(h0730);
  BOOL_FIELD(h0800);
  BOOL_FIELD(h0830);
  BOOL_FIELD(h0900);
  BOOL_FIELD(h0930);
  BOOL_FIELD(h1000);
  BOOL_FIELD(h1030);
  BOOL_FIELD(h1100);
  BOOL_FIELD(h1130);
  BOOL_FIELD(h1200);
  BOOL_FIELD(h1230);
  BOOL_FIELD(h1300);
  BOOL_FIELD(h1330);
  BOOL_FIELD(h1400);
  BOOL_FIELD(h1430);
  BOOL_FIELD(h1500);
  BOOL_FIELD(h1530);
  BOOL_FIELD(h1600);
  BOOL_FIELD(h1630);
  BOOL_FIELD(h1700);
  BOOL_FIELD(h1730);
  BOOL_FIELD(h1800);
  BOOL_FIELD(h1830);
  BOOL_FIELD(h1900);
  BOOL_FIELD(h1930);
  BOOL_FIELD(h2000);
  BOOL_FIELD(h2030);
  BOOL_FIELD(h2100);
  BOOL_FIELD(h2130);
  BOOL_FIELD(h2200);
  BOOL_FIELD(h2230);
  BOOL_FIELD(h2300);
  BOOL_FIELD(h2330);
  BOOL_FIELD(h2400);
  TEXT_FIELD(hfeiertag, 40);  // a holiday's name
  BOOL_FIELD(azokay);

  ORDER(by_hdatum, hdatum, hkurz, hurlaub);
};
REGISTER_TABLE(Timework);
