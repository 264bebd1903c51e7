#pragma once

#include "data/session.h"
#include "launcher/dashboards/rules/due.h"

namespace launcher {

/// A notification is due on a day, or in a month ("TM12/26") or week ("TK52/26").
enum class TermKind { Day = 1, MonthOrWeek };

struct DueNotification {
  FIELDS(DueNotification);
  INT_FIELD(kd_nr, 10);
  TEXT_FIELD(name, 50);
  TEXT_FIELD(vorname, 50);
  TEXT_FIELD(titel, 40);
  TEXT_FIELD(termin, 10);
  TEXT_FIELD(via, 10);
  TEXT_FIELD(sortkey, 8);  // the term in a form that sorts by time
};

/// The branch's notifications that are due and have not been sent.
Rows<DueNotification> benachricht(const Session& session, TermKind kind, Due due);

}  // namespace launcher
