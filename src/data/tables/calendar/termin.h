#pragma once

#include "data/tables/common/change_stamp.h"

/// Appointments.
struct Termin : ChangeStamp {
  TABLE(Termin, "termin");
  TEXT_FIELD(termin_nr, 10);
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);
  TEXT_FIELD(name, 200);  // the customer's name
  INT_FIELD(filiale, 3);  // 90 marks private appointments
  DATE_FIELD(begindat);
  DATE_FIELD(enddat);
  TEXT_FIELD(begintim, 5);  // hh:mm
  TEXT_FIELD(endtim, 5);
  BOOL_FIELD(fullday);
  TEXT_FIELD(ttitel, 80);  // title and second line
  TEXT_FIELD(ttext, 80);
  TEXT_FIELD(tart, 80);  // kind
  TEXT_FIELD(tgruppe, 80);
  TEXT_FIELD(tort, 80);  // place or room
  TEXT_FIELD(tstatus, 80);
  TEXT_FIELD(tkurz, 10);  // the employee's short code
  TEXT_FIELD(temploy, 80);  // and name
  MEMO_FIELD(tbem);

  TEXT_FIELD(calkurz, 80);  // online calendar
  TEXT_FIELD(id, 200);  // the event there; "1" for a series with removed days
  TEXT_FIELD(termin_id, 200);  // the event in the older calendar feed

  // A series, in the terms of iCalendar.
  TEXT_FIELD(freq, 10);
  TEXT_FIELD(intervall, 20);
  TEXT_FIELD(byday, 60);
  TEXT_FIELD(bymonthday, 100);

  // The older repeat rule: every `wjeden` units `wart`.
  BOOL_FIELD(wholen);
  INT_FIELD(wjeden, 3);
  TEXT_FIELD(wart, 2);  // position in `popdat.w_art`
  INT_FIELD(woption, 1);  // 1 for ever, 2 `woft` times, 3 until `wausdat`
  INT_FIELD(woft, 3);
  DATE_FIELD(wausdat);

  BOOL_FIELD(llerinner);  // an SMS reminder is wanted
  TEXT_FIELD(erinner, 80);
  DATE_FIELD(senddate);  // when it is due
  INT_FIELD(sendeart, 1);  // above 0: still to be sent

  KEY(termin_nr, 100'001);
  DEFAULT(wart, "1");
  DEFAULT(woption, 1);
  ORDER(by_termin_nr, termin_nr);
  ORDER(by_kd_nr, kd_nr, begindat);
  ORDER(by_lf_nr, lf_nr);
  ORDER(by_begindat, begindat, begintim);
  ORDER(by_enddat, enddat);
  ORDER(by_freq, freq);  // the series, which the planner reads apart
  ORDER(by_filiale, filiale, begindat, begintim);
};
REGISTER_TABLE(Termin);
