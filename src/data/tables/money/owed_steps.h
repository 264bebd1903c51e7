#pragma once

#include "data/table.h"

/// What is still to follow an action that is stored at a workstation: a printout, a hand-over to the fiscal or the
/// accounting program, or an appointment's push to the online calendar.
/// The action's transaction stores the row; the step is begun (`begun_by`) in a commit before its receiver is called,
/// or with the action where the receiver follows at once (`begun_with`). A row left by a run that was killed or failed
/// after the commit is offered again by the workstation's next start and the next closing; one left begun is asked of
/// the user, since the receiver may have it already. A done step keeps its row with the step 0, which its orders put
/// out of the way of the owed ones: a register's start reads none of the done.
struct OwedSteps {
  TABLE(OwedSteps, "owed_steps");
  INT_FIELD(filiale, 3);  // branch of the workstation
  INT_FIELD(kassa_nr, 3);  // its register; 0 for a workstation without one
  INT_FIELD(step, 2);  // `OwedStep`; 0 once it is done
  TEXT_FIELD(subject, 20);  // receipt, closing, voucher or appointment number; a dunned invoice's `rech_id`
  TEXT_FIELD(kabuchnr, 20);  // a closing's voucher number
  DATETIME_FIELD(stored);
  TEXT_FIELD(compname, 64);  // the workstation that owes it; empty in rows of older versions
  TEXT_FIELD(begun_by, 64);  // the workstation that has begun it; empty while it is only owed
  DATETIME_FIELD(begun);
  TEXT_FIELD(begun_with, 254);  // the action whose transaction stored it begun ("Bon 000123"); empty once begun alone

  ORDER(by_subject, subject);
  ORDER(by_workstation, compname, step);
  ORDER(by_register_step, filiale, kassa_nr, step);
};
REGISTER_TABLE(OwedSteps);
