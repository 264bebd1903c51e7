#pragma once

#include "data/table.h"

/// Messages that wait to be sent some weeks after an invoice. Without the table none are queued.
struct Messages {
  OPTIONAL_TABLE(Messages, "messages");
  INT_FIELD(mess_nr, 10);
  INT_FIELD(mess_kd, 10);  // customer
  INT_FIELD(mess_lf, 10);  // order
  TEXT_FIELD(mess_art, 10);  // "SMS"
  MEMO_FIELD(message);
  DATE_FIELD(senddate);
  DATE_FIELD(datum);  // invoice date
  INT_FIELD(filiale, 3);
  TEXT_FIELD(anrede, 30);
  TEXT_FIELD(titel, 40);
  TEXT_FIELD(name, 100);
  TEXT_FIELD(vorname, 100);

  KEY(mess_nr, 10'001);
  ORDER(by_mess_lf, mess_lf);
  ORDER(by_senddate, senddate);
};
REGISTER_TABLE(Messages);
