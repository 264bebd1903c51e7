#pragma once

#include "data/table.h"

/// What is still to follow an action that is stored at a register: a printout or a hand-over to the fiscal program.
/// The action's transaction stores the row and the step, once done, removes it; a row left by a run that was killed or
/// failed after the commit is offered again by the register's next start and the next closing.
struct OwedSteps {
  TABLE(OwedSteps, "owed_steps");
  INT_FIELD(filiale, 3);  // branch of the register
  INT_FIELD(kassa_nr, 3);  // register
  INT_FIELD(step, 2);  // `OwedStep`
  TEXT_FIELD(subject, 20);  // receipt, closing or voucher number
  TEXT_FIELD(kabuchnr, 20);  // a closing's voucher number
  DATETIME_FIELD(stored);

  ORDER(by_register, filiale, kassa_nr);
};
REGISTER_TABLE(OwedSteps);
