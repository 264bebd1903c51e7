#pragma once

#include "data/table.h"

/// An SMS on its way to the gateway: written with its units taken, in one commit before the gateway has it, and
/// removed once the gateway has taken or refused it. A row that stays was cut off by a kill or a lost line: one not
/// handed over yet gives its units back, and of one handed over it is asked whether it went out; it is not sent again
/// meanwhile.
struct SmsGoingOut {
  TABLE(SmsGoingOut, "sms_going_out");
  TEXT_FIELD(workstation, 60);  // that sends it
  INT_FIELD(kontrolle, 10);  // record number of the notification entry it sends; 0 for none
  DATE_FIELD(sent_on);  // the sent date that entry took with it
  INT_FIELD(kd_nr, 10);
  TEXT_FIELD(receiver, 35);  // the number it goes to
  TEXT_FIELD(recipient, 100);  // whom, as the messages name it
  INT_FIELD(units, 5);
  BOOL_FIELD(handed);  // the gateway may have it
  DATETIME_FIELD(begun);

  ORDER(by_workstation, workstation);
  ORDER(by_kontrolle, kontrolle);
};
REGISTER_TABLE(SmsGoingOut);
