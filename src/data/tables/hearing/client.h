#pragma once

#include "data/table.h"

/// The customers as the fitting platform ZIZO knows them.
struct Client {
  TABLE(Client, "client");
  INT_FIELD(clientid, 10);  // customer number
  TEXT_FIELD(clientno, 10);
  DATE_FIELD(createdate);
  TEXT_FIELD(firstname, 50);
  TEXT_FIELD(lastname, 50);
  DATE_FIELD(birthdate);
  INT_FIELD(gender, 1);
  TEXT_FIELD(address1, 50);
  TEXT_FIELD(postalcode, 10);
  TEXT_FIELD(city, 50);
  TEXT_FIELD(homephone, 35);
  TEXT_FIELD(workphone, 35);
  TEXT_FIELD(createdby, 10);  // user's initials

  ORDER(by_clientid, clientid);
};
REGISTER_TABLE(Client);
