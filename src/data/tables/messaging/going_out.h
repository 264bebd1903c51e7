#pragma once

#include "data/table.h"

/// Older versions' records of the messages on their way out of the program (an SMS, an e-mail, a printed letter or
/// list, a sheet for the word processor). Messages are now jobs of the outbox (`data/tables/common/outbox.h`): the
/// first workstation that opens the shop takes every row over from here, and removes it as it does; a row names no
/// branch or register, which only its workstation's settings know, so that one makes it its own when it opens the shop.
/// Nothing writes it any more, and a shop installed since has none.
struct GoingOut {
  OPTIONAL_TABLE(GoingOut, "going_out");
  TEXT_FIELD(workstation, 60);  // that sends it
  TEXT_FIELD(kind, 12);  // "SMS", "E-Mail", "Brief", "Anrufliste", "Word", "Datei", "Bestellliste"
  INT_FIELD(kontrolle, 10);  // record number of the notification entry it sends; 0 for none
  DATE_FIELD(sent_on);  // the sent date that entry took with it
  INT_FIELD(kd_nr, 10);
  TEXT_FIELD(receiver, 100);  // the number or address it goes to
  TEXT_FIELD(recipient, 100);  // whom, as the messages name it
  INT_FIELD(units, 5);
  BOOL_FIELD(handed);  // the receiver may have it
  BOOL_FIELD(owed);  // stored with an action, which owes it: never given back unsent
  TEXT_FIELD(text, 200);  // what an owed message says, for the send that finishes it
  TEXT_FIELD(via, 12);  // the service an owed SMS goes by: "" the shop's SMS channel, "Pool" the pool service
  DATETIME_FIELD(begun);

  ORDER(by_workstation, workstation);
  ORDER(by_kontrolle, kontrolle);
};
REGISTER_TABLE(GoingOut);
