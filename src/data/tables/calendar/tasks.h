#pragma once

#include "data/tables/common/change_stamp.h"

/// The tasks beside the calendar.
struct Tasks : ChangeStamp {
  TABLE(Tasks, "tasks");
  INT_FIELD(task_nr, 10);
  TEXT_FIELD(ttitel, 80);
  DATE_FIELD(begindat);
  DATE_FIELD(enddat);  // due date
  BOOL_FIELD(erledigt);  // done
  INT_FIELD(tcolor, 9);  // the employee's colour; negative for none
  TEXT_FIELD(prioritat, 1);  // "1" low to "3" high

  KEY(task_nr);
  ORDER(by_task_nr, task_nr);
  ORDER(by_begindat, begindat);
};
REGISTER_TABLE(Tasks);
