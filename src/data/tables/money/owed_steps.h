#pragma once

#include "data/table.h"

/// What older versions recorded as still to follow an action (a printout, a hand-over, a push to the online calendar),
/// before the outbox (`outbox`) took it over. The opening of the shop carries the rows of the steps that the areas
/// enroll over once into the outbox and removes them here (`enrollOlderSteps`); nothing writes it any more, and a shop
/// installed since has none.
struct OwedSteps {
  OPTIONAL_TABLE(OwedSteps, "owed_steps");
  INT_FIELD(filiale, 3);  // branch of the workstation
  INT_FIELD(kassa_nr, 3);  // its register; 0 for a workstation without one
  INT_FIELD(step, 2);  // 1 receipt, 2 closing report, 3 closing hand-over, 4 cash-book hand-over, 5 calendar push,
                       // 6 closing export, 7 dunning letter; 0 once it is done
  TEXT_FIELD(subject, 20);  // receipt, closing, voucher or appointment number; a dunned invoice's `rech_id`
  TEXT_FIELD(kabuchnr, 20);  // a closing's voucher number
  DATETIME_FIELD(stored);
  TEXT_FIELD(compname, 64);  // the workstation that owes it; empty in rows of still older versions
  TEXT_FIELD(begun_by, 64);  // the workstation that has begun it; empty while it is only owed
  DATETIME_FIELD(begun);
  TEXT_FIELD(begun_with, 254);  // the action whose transaction stored it begun ("Bon 000123")
};
REGISTER_TABLE(OwedSteps);
