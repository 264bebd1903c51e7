#pragma once

#include "data/table.h"

/// The jobs that follow an action stored at a workstation and leave the program: a printout, a hand-over, a file, a
/// message, a push to the online calendar (`data/outbox/outbox.h`). The action's transaction stores the row; the job is
/// begun (`state` 2, `begun_by`) in a commit of its own before its receiver is called, or with the action where the
/// receiver follows at once (`begun_with`). A row left owed is done by the next chance; one left begun is asked about
/// by name, since the receiver may have it. A done job keeps its row with the state 0, which the orders put out of the
/// way of the others: a register's start reads none of the done.
struct Outbox {
  TABLE(Outbox, "outbox");
  TEXT_FIELD(kind, 24);  // the receiver's kind ("ReceiptPrintout"), which says what the subject and the payload are
  TEXT_FIELD(subject, 40);  // receipt, closing, voucher or appointment number; a dunned invoice's `rech_id`
  INT_FIELD(filiale, 3);  // branch of the workstation that owes it
  INT_FIELD(kassa_nr, 3);  // its register; 0 for a workstation without one
  TEXT_FIELD(workstation, 64);  // that owes it; empty in rows carried over from older versions without one
  INT_FIELD(reach, 1);  // who may do it: 0 that workstation, 1 any of the branch, 2 also a register of the branch
  INT_FIELD(state, 1);  // 1 owed, 2 begun, 0 done, 3 refused: no receiver reads it, and it is kept for a look
  DATETIME_FIELD(stored);
  TEXT_FIELD(begun_by, 64);  // the workstation that has begun it; empty while it is only owed
  DATETIME_FIELD(begun);
  TEXT_FIELD(begun_with, 254);  // the action whose transaction stored it begun ("Bon 000123"); empty once begun alone
  MEMO_FIELD(payload);  // what the receiver of its kind needs beyond the subject, as that receiver writes it

  ORDER(by_subject, subject);
  ORDER(by_workstation, workstation, state);
  ORDER(by_branch, filiale, state);
};
REGISTER_TABLE(Outbox);
